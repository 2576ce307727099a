#pragma once

#include <QByteArray>
#include <QString>

// Writes the whole file through a temporary file and a rename, so a crash or a full disk leaves the old file
// whole. Throws Error with the file's path and the system's reason when the file cannot be written.
void writeFileAtomically(const QString& path, const QByteArray& content);
