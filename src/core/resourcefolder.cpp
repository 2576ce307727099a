/*
 * Fills a program folder's "res" by copying the tree under "update/res", and leaves an existing
 * "res" alone. The copy has to succeed as a whole before "update" is deleted, so a failure halfway
 * keeps the source files.
 */
#include "core/resourcefolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
// Copies every file and folder below source into target, replacing files; false at the first failure.
bool copyTree(const QString& source, const QString& target) {
    const QDir sourceDir(source);
    if (!sourceDir.exists())
        return false;
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path below source is kept: "a/b.png" under "update/res" lands at "a/b.png" under
        // "res".
        const QString destination = target + QLatin1Char('/') + sourceDir.relativeFilePath(path);
        const QFileInfo info = it.fileInfo();
        if (info.isDir() && !info.isSymLink()) {
            if (!QDir().mkpath(destination))
                return false;
            continue;
        }
        QDir().mkpath(QFileInfo(destination).absolutePath());
        // QFile::copy does not overwrite, so a file already at the destination has to go first.
        if (QFile::exists(destination) && !QFile::remove(destination))
            return false;
        if (!QFile::copy(path, destination))
            return false;
    }
    return true;
}
} // namespace

void prepareResourceFolder(const QString& programFolder) {
    const QDir program(programFolder);
    const QString res = program.filePath(QStringLiteral("res"));
    if (QFileInfo::exists(res))
        return;
    if (!QDir().mkpath(res))
        return;
    if (!copyTree(program.filePath(QStringLiteral("update/res")), res))
        return;
    QDir(program.filePath(QStringLiteral("update"))).removeRecursively();
}
