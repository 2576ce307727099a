#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;
struct QMetaObject;
struct WindowCommandContext;

// A window of the menu "计算(&C)". Each is registered once, in calculationwindows.cpp: the menu, the
// formula's context menu and the tests take it from there.
struct CalculationWindow {
    QString command;                   // the menu command's object name, e.g. "Menu_Tables"
    QString caption;                   // its menu text
    const QMetaObject* type = nullptr; // the window's class
    bool inFormulaMenu = false;        // also at the end of the formula's context menu
    // Opens the window over the main window on its selection (shown, deleted when closed).
    std::function<QWidget*(const WindowCommandContext& context)> open;
};

// The calculation windows in menu order.
QList<CalculationWindow> calculationWindows();

// The registered entry of the window class `Window`; an empty entry when it is none.
template <typename Window> CalculationWindow calculationWindowOf() {
    for (const CalculationWindow& window : calculationWindows()) {
        if (window.type == &Window::staticMetaObject)
            return window;
    }
    return {};
}
