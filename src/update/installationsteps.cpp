/*
 * Deletes the listed files of one version and moves those of another from the update folder into
 * the program folder, joining folder and line as plain text. Both loops put a line through
 * isContainedRelativePath before they touch the disk.
 */
#include "update/installationsteps.h"

#include "update/filelist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The folders that held the file, innermost first, as far as they are empty; `root` itself stays.
void removeEmptyFolders(const QString& root, const QString& line) {
    QString folder = line;
    while (folder.contains(u'/')) {
        // For "bin/x/a.dll" this tries "bin/x", then "bin"; a line without "/" never enters the
        // loop.
        folder.truncate(folder.lastIndexOf(u'/'));
        // rmdir refuses a folder that still holds something, which ends the climb.
        if (!QDir().rmdir(root + folder))
            break;
    }
}

bool installOne(const QString& programFolder, const QString& updateFolder, const QString& line) {
    const QString source = updateFolder + line;
    const QString target = programFolder + line;
    if (!QFileInfo(source).isFile() || !QDir().mkpath(QFileInfo(target).path()))
        return false;
    // QFile::copy does not overwrite, so an existing target has to go first.
    QFile::remove(target);
    if (!QFile::copy(source, target))
        return false;
    QFile::setPermissions(target, QFile::permissions(source));
    // Only after a successful copy, so a failed line keeps its file in the update folder.
    QFile::remove(source);
    removeEmptyFolders(updateFolder, line);
    return true;
}
} // namespace

void removeOldFiles(const QString& programFolder, const QStringList& oldFiles) {
    for (const QString& line : oldFiles) {
        if (!isContainedRelativePath(line))
            continue;
        QFile::remove(programFolder + line);
        removeEmptyFolders(programFolder, line);
    }
}

QStringList installNewFiles(const QString& programFolder, const QString& updateFolder,
                            const QStringList& newFiles) {
    QStringList installed;
    for (const QString& line : newFiles) {
        if (isContainedRelativePath(line) && installOne(programFolder, updateFolder, line))
            installed << line;
    }
    return installed;
}

void removeFolderIfEmpty(const QString& folder) {
    QDir().rmdir(folder);
}
