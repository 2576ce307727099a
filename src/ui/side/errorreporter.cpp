/*
 * Builds a reporter that holds its parent window weakly, so a window destroyed earlier leaves the
 * box parentless, not dangling.
 */
#include "ui/side/errorreporter.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

ErrorReporter standardErrorBox(QWidget* parent) {
    QPointer<QWidget> guardedParent(parent);
    return [guardedParent](const QString& message) {
        QMessageBox::critical(guardedParent, QGuiApplication::applicationDisplayName(), message);
    };
}
