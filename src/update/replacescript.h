#pragma once

#include <QString>

// "update.sh": removes the old program once the ending process has let it go, then itself.
// It tries once a second for at most ten minutes, so a file that can never go does not keep it running.
// `oldProgram` empty: nothing to remove (the new version replaced it under the same name).
QString replaceScriptText(const QString& oldProgram, const QString& scriptPath);

// Writes "update.sh" into the program folder, replacing an old one; returns its path. Throws Error.
QString writeReplaceScript(const QString& programFolder, const QString& oldProgram);

// Quotes a text for POSIX sh so that no character in it is interpreted: it's -> 'it'\''s'.
QString shellQuoted(QString text);
