/*
 * Starts detached processes that outlive this one, and throws Error when the start itself fails;
 * how the process fares later is not reported.
 */
#include "update/programstarter.h"

#include "core/error.h"

#include <QProcess>

void SystemProgramStarter::startProgram(const QString& program, const QString& workingFolder) {
    if (!QProcess::startDetached(program, {}, workingFolder))
        throw Error(QStringLiteral("无法启动“%1”").arg(program));
}

void SystemProgramStarter::startHiddenScript(const QString& script, const QString& workingFolder) {
    QProcess process;
    process.setProgram(QStringLiteral("/bin/sh"));
    // The path is an argument of its own, so the shell does not parse its blanks or quotes.
    process.setArguments({script});
    process.setWorkingDirectory(workingFolder);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!process.startDetached())
        throw Error(QStringLiteral("无法启动“%1”").arg(script));
}
