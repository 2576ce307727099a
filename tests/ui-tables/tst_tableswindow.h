#pragma once

#include "fakeformulacatalogue.h"

#include <QLineEdit>
#include <QObject>
#include <QTest>
#include <QWidget>

// The window "强度表与曲线" on a catalogue in memory: the table is the run's, the unit switches without a new
// run, lists are edited, formulas compared, cells copied, and the four exports written and read back.
class TestTablesWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void tableIsTheRunsAndUnitsSwitch();
    void outsideTheConditionIsMarked();
    void outsideTheStatedRangeIsMarked();
    void listsAreEditable();
    void invalidListClearsAndRefuses();
    void listBeyondTheLimitsIsRefused_data();
    void listBeyondTheLimitsIsRefused();
    void refusedMemoryIsReported();
    void comparison();
    void aFormulaIsComparedOnce();
    void longAlikeNamesStayApart();
    void copyAsTabSeparatedText();
    void exports();
    void exportButtonProposesTheFileName();
    // tst_tableswindowrun.cpp: large tables on a worker.
    void longTableShowsProgressAndCancels();
    void olderTableNeverReplacesANewerOne();
    void longNotesAreSummarised();

private:
    FakeFormulaCatalogue m_catalogue;
    template <typename T> static T* child(QWidget& window, const char* name) {
        T* widget = window.findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    static void typeList(QWidget& window, const char* name, const QString& text) {
        auto* edit = child<QLineEdit>(window, name);
        edit->selectAll();
        // keyClicks takes ASCII only; a full-width comma is sent as the text of a key event.
        for (const QChar ch : text) {
            if (ch.unicode() < 0x80)
                QTest::keyClick(edit, char(ch.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        QTest::keyClick(edit, Qt::Key_Return);
    }
};
