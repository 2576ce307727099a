/*
 * Builds and writes a shell script that deletes one file and then itself. Paths enter the script
 * through shellQuoted only.
 */
#include "update/replacescript.h"

#include "core/atomicfile.h"

#include <QFile>

QString shellQuoted(QString text) {
    return u'\'' + text.replace(QStringLiteral("'"), QStringLiteral("'\\''")) + u'\'';
}

QString replaceScriptText(const QString& oldProgram, const QString& scriptPath) {
    // The "-L" test catches a link whose target is gone, for which "-e" is false. Both paths go in
    // through one arg() call, so a "%2" inside the first path is not replaced by the second.
    return QStringLiteral("#!/bin/sh\n"
                          "old=%1\n"
                          "self=%2\n"
                          "tries=0\n"
                          "while [ -n \"$old\" ] && { [ -e \"$old\" ] || [ -L \"$old\" ]; } && [ \"$tries\" "
                          "-lt 600 ]; do\n"
                          "    rm -f -- \"$old\" 2>/dev/null && break\n"
                          "    tries=$((tries + 1))\n"
                          "    sleep 1\n"
                          "done\n"
                          "rm -f -- \"$self\"\n")
        .arg(shellQuoted(oldProgram), shellQuoted(scriptPath));
}

QString writeReplaceScript(const QString& programFolder, const QString& oldProgram) {
    const QString path = programFolder + QStringLiteral("update.sh");
    writeFileAtomically(path, replaceScriptText(oldProgram, path).toUtf8());
    // Only the owner may read, change or run the script.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}
