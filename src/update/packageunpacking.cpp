#include "packageunpacking.h"
#include "fileerrortext.h"

#include "error.h"
#include "filelist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <memory>
#include <sys/stat.h>
#include <zip.h>

namespace {
enum class EntryKind { Folder, File, Link };

struct PackageEntry {
    zip_uint64_t index = 0;
    QString path; // "/" separated, no trailing "/"
    EntryKind kind = EntryKind::File;
    bool executable = false;
    QString linkTarget;
};

using ZipArchive = std::unique_ptr<zip_t, void (*)(zip_t*)>;

ZipArchive openArchive(const QByteArray& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!archive) {
        if (source)
            zip_source_free(source);
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw Error(QStringLiteral("升级包不是有效的ZIP文件：%1").arg(reason));
    }
    zip_error_fini(&error);
    return ZipArchive(archive, zip_discard);
}

// Names from Chinese Windows come in GBK without the UTF-8 flag; UTF-8 names decode as themselves.
QString entryName(zip_t* archive, zip_uint64_t index) {
    const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    if (!raw)
        throw Error(QStringLiteral("升级包的目录无法读取"));
    const QByteArray bytes(raw);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = utf8.decode(bytes);
    if (!utf8.hasError())
        return name;
    return QStringDecoder("GBK", QStringDecoder::Flag::Stateless).decode(bytes);
}

QByteArray readEntry(zip_t* archive, zip_uint64_t index, const QString& path) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file || zip_stat_index(archive, index, 0, &stat) != 0)
        throw Error(QStringLiteral("无法读取升级包中的“%1”").arg(path));
    QByteArray content;
    char buffer[65536];
    zip_int64_t count = 0;
    while ((count = zip_fread(file, buffer, sizeof buffer)) > 0)
        content.append(buffer, static_cast<qsizetype>(count));
    zip_fclose(file);
    if (count < 0)
        throw Error(QStringLiteral("升级包中的“%1”已损坏").arg(path));
    return content;
}

// A link may only point down from its own folder: relative, without "..", so no chain of links can leave.
bool isContainedLinkTarget(const QString& target) {
    return isContainedRelativePath(target) && !target.contains(u'\\');
}

PackageEntry describeEntry(zip_t* archive, zip_uint64_t index) {
    PackageEntry entry;
    entry.index = index;
    const QString name = entryName(archive, index);
    QString path = name;
    path.replace(u'\\', u'/');
    if (!isContainedRelativePath(path))
        throw Error(QStringLiteral("升级包含有不安全的路径“%1”，已拒绝").arg(name));
    entry.kind = path.endsWith(u'/') ? EntryKind::Folder : EntryKind::File;
    while (path.endsWith(u'/'))
        path.chop(1);
    entry.path = QDir::cleanPath(path);
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
        const mode_t mode = attributes >> 16;
        if (S_ISLNK(mode)) {
            entry.kind = EntryKind::Link;
            entry.linkTarget = QString::fromUtf8(readEntry(archive, index, name));
            if (!isContainedLinkTarget(entry.linkTarget))
                throw Error(QStringLiteral("升级包中的链接“%1”指向升级文件夹以外，已拒绝").arg(name));
        } else if (S_ISDIR(mode)) {
            entry.kind = EntryKind::Folder;
        }
        entry.executable = entry.kind == EntryKind::File && (mode & 0111) != 0;
    }
    return entry;
}

void makeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        throw Error(QStringLiteral("无法创建文件夹“%1”").arg(path));
}

void writeEntry(zip_t* archive, const PackageEntry& entry, const QString& target) {
    makeFolder(QFileInfo(target).path());
    // A link left by an earlier attempt must not redirect this write.
    if (QFileInfo(target).isSymLink())
        QFile::remove(target);
    if (entry.kind == EntryKind::Link) {
        QFile::remove(target);
        if (!QFile::link(entry.linkTarget, target))
            throw Error(QStringLiteral("无法创建链接“%1”").arg(target));
        return;
    }
    const QByteArray content = readEntry(archive, entry.index, entry.path);
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw Error(QStringLiteral("无法写入文件“%1”：%2").arg(target, fileErrorText(file, true)));
    file.close();
    const QFileDevice::Permissions readable =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QFileDevice::Permissions runnable =
        QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    file.setPermissions(entry.executable ? readable | runnable : readable);
}
} // namespace

UnpackedPackage unpackPackage(const QByteArray& bytes, const QString& folder) {
    const ZipArchive archive = openArchive(bytes); // reads from `bytes`, which outlive it
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    QList<PackageEntry> entries;
    bool hasFileList = false;
    for (zip_int64_t i = 0; i < count; ++i) {
        entries << describeEntry(archive.get(), static_cast<zip_uint64_t>(i));
        hasFileList = hasFileList || (entries.last().path == QStringLiteral("update.ini") &&
                                      entries.last().kind == EntryKind::File);
    }
    if (!hasFileList)
        throw Error(QStringLiteral("升级包中没有文件清单“update.ini”"));

    UnpackedPackage unpacked;
    const QString base = QDir(folder).absolutePath() + u'/';
    for (const PackageEntry& entry : entries) {
        if (entry.kind == EntryKind::Folder) {
            makeFolder(base + entry.path);
            continue;
        }
        writeEntry(archive.get(), entry, base + entry.path);
        unpacked.files << entry.path;
        if (entry.executable)
            unpacked.executableFiles << entry.path;
    }
    return unpacked;
}
