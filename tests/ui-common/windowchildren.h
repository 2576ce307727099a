#pragma once

// A window test's hands: the widget of an object name, and typing into an edit as a person would.
#include <QLineEdit>
#include <QTest>
#include <QWidget>

// The window's widget of that object name; a missing one ends the test at once, naming it.
template <typename T> T* child(QWidget& window, const char* name) {
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// Replaces what the edit holds by `text`, key by key.
inline void type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
}
