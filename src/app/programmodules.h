#pragma once

#include "ui/side/errorreporter.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The program's modules (the calculation windows, the update and share), each loaded when a command first
// needs it. A module that cannot be used is reported through `reportError` each time it is asked for, with
// what the user can do, and the command does nothing.
class ProgramModules {
public:
    ProgramModules(QStringList folders, ErrorReporter reportError);

    // `what` names the module in the message, e.g. "计算窗口模块".
    template <typename Function> Function* entry(const QString& file, const char* name, const QString& what) {
        return reinterpret_cast<Function*>(load(file, name, what));
    }

private:
    QFunctionPointer load(const QString& file, const char* name, const QString& what);

    QStringList m_folders;
    ErrorReporter m_reportError;
    QHash<QByteArray, QFunctionPointer> m_loaded;
};
