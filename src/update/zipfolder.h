#pragma once

#include <QString>
#include <QStringList>

struct ZipEntrySource {
    QString name;     // name in the archive, "/" separated
    QString filePath; // file on disk
    bool executable = false;
};

// Writes a new archive (replacing one of that name): deflate, UTF-8 names (libzip sets flag bit 11 for
// non-ASCII ones), Unix modes so executables stay executable. Throws Error.
void writeZipArchive(const QString& archivePath, const QList<ZipEntrySource>& entries);

// Every file below `folder` (subfolders included), listed before the archive exists so it never holds itself.
QList<ZipEntrySource> folderContents(const QString& folder);
