#include "installationsteps.h"

#include "filelist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
void removeParentIfEmpty(const QString& root, const QString& line) {
    if (line.contains(u'/'))
        removeFolderIfEmpty(QFileInfo(root + line).path());
}

bool installOne(const QString& programFolder, const QString& updateFolder, const QString& line) {
    const QString source = updateFolder + line;
    const QString target = programFolder + line;
    if (!QFileInfo(source).isFile() || !QDir().mkpath(QFileInfo(target).path()))
        return false;
    QFile::remove(target);
    if (!QFile::copy(source, target))
        return false;
    QFile::setPermissions(target, QFile::permissions(source));
    QFile::remove(source);
    removeParentIfEmpty(updateFolder, line);
    return true;
}
} // namespace

void removeOldFiles(const QString& programFolder, const QStringList& oldFiles) {
    for (const QString& line : oldFiles) {
        if (!isContainedRelativePath(line))
            continue;
        QFile::remove(programFolder + line);
        removeParentIfEmpty(programFolder, line);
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
