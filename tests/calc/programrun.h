#pragma once

// A command-line program run to its end, as the tests of pluvane-calc's commands run it.
#include <QProcess>
#include <QString>
#include <QStringList>

struct ProgramOutcome {
    int exitCode = -1; // -1: crashed or did not end in time
    QString out;
    QString err;
};

inline ProgramOutcome runProgram(const QString& program, const QStringList& arguments, int seconds = 60) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(seconds * 1000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
