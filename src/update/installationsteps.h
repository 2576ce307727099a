#pragma once

#include <QString>
#include <QStringList>

// The steps of an installation on the program folder. Each works line by line; a line that fails (a file in
// use, an unsafe path) is skipped and the next one follows. Folder texts end in "/".

// Deletes each listed file of the running version; for a line in a subfolder, removes its folders when empty.
void removeOldFiles(const QString& programFolder, const QStringList& oldFiles);

// Copies each listed file from `updateFolder` over the same path in the program folder, creating its folder;
// a copied file leaves "update/" (and its folders there, when empty). Returns the lines installed.
QStringList installNewFiles(const QString& programFolder, const QString& updateFolder,
                            const QStringList& newFiles);

// Removes `folder` only when it is empty.
void removeFolderIfEmpty(const QString& folder);
