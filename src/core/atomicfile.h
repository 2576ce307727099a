#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;
class QSaveFile;

// Writes the whole file through a temporary file and a rename, so a crash or a full disk leaves the old file
// whole. Throws Error with the file's path and the system's reason when the file cannot be written.
void writeFileAtomically(const QString& path, const QByteArray& content);
// The same for a file written as it is produced (DeviceOutput, JsonStreamWriter): the old file is replaced
// only when everything arrived. When `write` throws, the old file stays whole: a refused write (WriteError)
// becomes an Error naming the file and the reason, any other error passes as it was.
void writeFileStreamed(const QString& path, const std::function<void(QIODevice&)>& write);

// Commits a QSaveFile only when everything written reached the disk: QSaveFile::commit renames even when
// writing out its buffer failed (a small file on a full disk became an empty one). False, with the file's
// error set (the system's reason) and the original untouched, otherwise; the QSaveFile must then go.
bool commitWhole(QSaveFile& file);
