/*
 * Lists the files below a folder and packs a list of files into a zip through libzip.
 * folderContents yields sorted entries with relative names; writeZipArchive opens the archive and
 * hands each entry to addEntry, which only registers it, as the data is read on closing. A failure
 * after opening releases the handle before the exception leaves.
 */
#include "update/zipfolder.h"

#include "core/error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <zip.h>

namespace {
QString libzipReason(zip_t* archive) {
    return QString::fromUtf8(zip_strerror(archive));
}

void addEntry(zip_t* archive, const ZipEntrySource& entry) {
    const QByteArray path = QFile::encodeName(entry.filePath);
    zip_source_t* source = zip_source_file(archive, path.constData(), 0, -1);
    if (!source)
        throw Error(QStringLiteral("无法打包文件“%1”：%2").arg(entry.filePath, libzipReason(archive)));
    // With ZIP_FL_OVERWRITE a later entry of the same name replaces the earlier one instead of
    // failing.
    const zip_int64_t index =
        zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // libzip takes over the source only when the add succeeds, so here it must still be freed.
        zip_source_free(source);
        throw Error(QStringLiteral("无法打包文件“%1”：%2").arg(entry.filePath, libzipReason(archive)));
    }
    const auto at = static_cast<zip_uint64_t>(index);
    // The Unix mode belongs in the upper 16 bits of the attributes, hence the shift below.
    const zip_uint32_t mode = 0100000u | (entry.executable ? 0755u : 0644u); // regular file
    if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 0) != 0 ||
        zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, mode << 16) != 0)
        throw Error(QStringLiteral("无法打包文件“%1”：%2").arg(entry.filePath, libzipReason(archive)));
}
} // namespace

void writeZipArchive(const QString& archivePath, const QList<ZipEntrySource>& entries) {
    QFile::remove(archivePath);
    int errorCode = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!archive)
        throw Error(QStringLiteral("无法创建压缩文件“%1”").arg(archivePath));
    try {
        for (const ZipEntrySource& entry : entries)
            addEntry(archive, entry);
    } catch (...) {
        zip_discard(archive);
        throw;
    }
    // The files are read here; a failure leaves no archive behind.
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open. Its message is copied first, because
        // zip_discard frees the archive that holds it.
        const QString reason = libzipReason(archive);
        zip_discard(archive);
        throw Error(QStringLiteral("无法写入压缩文件“%1”：%2").arg(archivePath, reason));
    }
}

QList<ZipEntrySource> folderContents(const QString& folder) {
    const QDir root(QDir(folder).absolutePath()); // names relative to it even when `folder` is relative
    QList<ZipEntrySource> entries;
    QDirIterator files(root.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        entries << ZipEntrySource{root.relativeFilePath(path), path, QFileInfo(path).isExecutable()};
    }
    // The iterator promises no order; sorting makes the entry order repeatable.
    std::sort(entries.begin(), entries.end(),
              [](const ZipEntrySource& a, const ZipEntrySource& b) { return a.name < b.name; });
    return entries;
}
