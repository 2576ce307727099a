/*
 * Reads a ZIP package from memory, either to report what it holds or to write it into a folder.
 * Both ways open the archive and run checkedEntries, which describes each entry, demands
 * "update.ini" and adds up the declared sizes, so a refused package has written nothing. Content
 * then flows through streamEntry in chunks to a sink, which appends to memory or writes a file.
 * While unpacking, UnpackingTrail records files and new folders and removes them again unless
 * keep() is reached.
 */
#include "update/packageunpacking.h"
#include "core/fileerrortext.h"

#include "core/error.h"
#include "update/filelist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

namespace {
enum class EntryKind { Folder, File, Link };

// One archive entry as describeEntry found it; `index` leads back to its content, and linkTarget
// is filled for links only.
struct PackageEntry {
    zip_uint64_t index = 0;
    QString path; // "/" separated, no trailing "/"
    EntryKind kind = EntryKind::File;
    bool executable = false;
    QString linkTarget;
    zip_uint64_t declaredSize = 0; // uncompressed, as the archive states it
};

// A link's content is its target: a path, never longer than this.
const zip_uint64_t MaxLinkTargetSize = 4096;

using ZipArchive = std::unique_ptr<zip_t, void (*)(zip_t*)>;

ZipArchive openArchive(const QByteArray& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It is not copied either, so `bytes` must stay
    // alive and unchanged as long as the archive is open.
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!archive) {
        // zip_open_from_source takes over the source only on success; after a failure it still has
        // to be freed here.
        if (source)
            zip_source_free(source);
        // Copied before zip_error_fini, which releases the text behind the pointer.
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw Error(QStringLiteral("升级包不是有效的ZIP文件：%1").arg(reason));
    }
    zip_error_fini(&error);
    // zip_discard closes the archive without trying to write changes back.
    return ZipArchive(archive, zip_discard);
}

// Names from Chinese Windows come in GBK without the UTF-8 flag; UTF-8 names decode as themselves.
QString entryName(zip_t* archive, zip_uint64_t index) {
    // ZIP_FL_ENC_RAW returns the stored bytes, so libzip does not convert the name by its own
    // guess first.
    const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    if (!raw)
        throw Error(QStringLiteral("升级包的目录无法读取"));
    const QByteArray bytes(raw);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts only when its result is turned into a QString; storing it here makes
    // hasError() below meaningful.
    const QString name = utf8.decode(bytes);
    if (!utf8.hasError())
        return name;
    return QStringDecoder("GBK", QStringDecoder::Flag::Stateless).decode(bytes);
}

// Reads the entry chunk by chunk into `sink`; an entry that yields other than the size it declares is
// damaged.
template <typename Sink> void streamEntry(zip_t* archive, const PackageEntry& entry, Sink&& sink) {
    zip_file_t* file = zip_fopen_index(archive, entry.index, 0);
    if (!file)
        throw Error(QStringLiteral("无法读取升级包中的“%1”").arg(entry.path));
    std::vector<char> buffer(65536);
    zip_uint64_t total = 0;
    zip_int64_t count = 0;
    bool damaged = false;
    // The sink may throw, as writeEntry's does on a failed write; the entry is closed before the
    // exception travels on.
    try {
        while ((count = zip_fread(file, buffer.data(), buffer.size())) > 0) {
            total += static_cast<zip_uint64_t>(count);
            // Tested before the sink sees the chunk, so no more than the declared size is ever
            // passed on. With 100000 declared, a first chunk of 65536 goes through and a second of
            // 65536 is withheld.
            if (total > entry.declaredSize) {
                damaged = true;
                break;
            }
            sink(buffer.data(), count);
        }
    } catch (...) {
        zip_fclose(file);
        throw;
    }
    zip_fclose(file);
    // Covers too much data, a read error (negative count) and an entry that ends early.
    if (damaged || count < 0 || total != entry.declaredSize)
        throw Error(QStringLiteral("升级包中的“%1”已损坏").arg(entry.path));
}

// A link may only point down from its own folder: relative, without "..", so no chain of links can leave.
bool isContainedLinkTarget(const QString& target) {
    // Unlike entry names, targets keep their backslashes, so one that contains any is refused. An
    // empty target fails the first test.
    return isContainedRelativePath(target) && !target.contains(u'\\');
}

PackageEntry describeEntry(zip_t* archive, zip_uint64_t index) {
    PackageEntry entry;
    entry.index = index;
    const QString name = entryName(archive, index);
    QString path = name;
    path.replace(u'\\', u'/');
    // Judged before cleanPath below, which would fold "a/../b" into "b" and hide the "..".
    if (!isContainedRelativePath(path))
        throw Error(QStringLiteral("升级包含有不安全的路径“%1”，已拒绝").arg(name));
    // The trailing "/" marks a folder and must be read before it is chopped off.
    entry.kind = path.endsWith(u'/') ? EntryKind::Folder : EntryKind::File;
    while (path.endsWith(u'/'))
        path.chop(1);
    // "./a//b" becomes "a/b", so the comparison with "update.ini" and the parent folders work on
    // one spelling.
    entry.path = QDir::cleanPath(path);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size must be known: the total and streamEntry both measure against it.
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        throw Error(QStringLiteral("无法读取升级包中的“%1”").arg(name));
    entry.declaredSize = stat.size;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // The mode bits count only for entries made on a Unix system; others are never links or
    // executable.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
        // The upper 16 bits hold the Unix mode: 0x81ED0000 gives octal 100755, a regular file with
        // execute bits.
        const mode_t mode = attributes >> 16;
        if (S_ISLNK(mode)) {
            entry.kind = EntryKind::Link;
            // Checked before reading, since the target is gathered in memory.
            if (entry.declaredSize > MaxLinkTargetSize)
                throw Error(QStringLiteral("升级包中的链接“%1”已损坏").arg(name));
            QByteArray target;
            streamEntry(archive, entry,
                        [&](const char* data, zip_int64_t size) { target.append(data, size); });
            entry.linkTarget = QString::fromUtf8(target);
            if (!isContainedLinkTarget(entry.linkTarget))
                throw Error(QStringLiteral("升级包中的链接“%1”指向升级文件夹以外，已拒绝").arg(name));
        } else if (S_ISDIR(mode)) {
            entry.kind = EntryKind::Folder;
        }
        // On folders the same bits mean permission to enter, so only files count.
        entry.executable = entry.kind == EntryKind::File && (mode & 0111) != 0;
    }
    return entry;
}

// What one unpacking has written, so that a failure takes it away again.
class UnpackingTrail {
public:
    explicit UnpackingTrail(QString base) : m_base(std::move(base)) {}
    UnpackingTrail(const UnpackingTrail&) = delete;
    UnpackingTrail& operator=(const UnpackingTrail&) = delete;
    // An exception in unpackPackage unwinds through here and so triggers the removal.
    ~UnpackingTrail() {
        if (!m_kept)
            undo();
    }

    void makeFolder(const QString& relative) {
        // Folders that were already there are not recorded. An empty text means the base itself,
        // which undo() never removes.
        if (QFileInfo::exists(m_base + relative))
            return;
        if (!QDir().mkpath(m_base + relative))
            throw Error(QStringLiteral("无法创建文件夹“%1”").arg(m_base + relative));
        m_folders << relative;
    }
    void addFile(const QString& relative) { m_files << relative; }
    void keep() { m_kept = true; }

private:
    void undo() {
        // Files go first, because rmdir only removes empty folders.
        for (const QString& file : std::as_const(m_files))
            QFile::remove(m_base + file);
        // Innermost first, each as far up as it is empty; the unpacking folder itself stays.
        std::sort(m_folders.begin(), m_folders.end(),
                  [](const QString& a, const QString& b) { return a > b; });
        for (QString folder : std::as_const(m_folders)) {
            // "a/b" is tried first, then "a"; the path() of "a" is ".", which ends the climb.
            while (!folder.isEmpty() && folder != u'.' && QDir().rmdir(m_base + folder))
                folder = QFileInfo(folder).path();
        }
    }

    QString m_base; // ends in "/"
    QStringList m_files;
    QStringList m_folders;
    bool m_kept = false;
};

QString parentOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    // "a/b.txt" gives "a"; a name at the top gives an empty text.
    return slash < 0 ? QString() : path.left(slash);
}

void writeEntry(zip_t* archive, const PackageEntry& entry, const QString& base, UnpackingTrail& trail) {
    const QString target = base + entry.path;
    trail.makeFolder(parentOf(entry.path));
    // A link left by an earlier attempt must not redirect this write.
    if (QFileInfo(target).isSymLink())
        QFile::remove(target);
    // Recorded before the file is created, so one that breaks off halfway is removed as well.
    trail.addFile(entry.path);
    if (entry.kind == EntryKind::Link) {
        // QFile::link fails when something of that name exists.
        QFile::remove(target);
        if (!QFile::link(entry.linkTarget, target))
            throw Error(QStringLiteral("无法创建链接“%1”").arg(target));
        return;
    }
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("无法写入文件“%1”：%2").arg(target, fileErrorText(file, true)));
    // Streamed to disk: an entry is never held whole in memory.
    streamEntry(archive, entry, [&](const char* data, zip_int64_t size) {
        // A short write, as on a full disk, ends streamEntry through this exception.
        if (file.write(data, size) != size)
            throw Error(QStringLiteral("无法写入文件“%1”：%2").arg(target, fileErrorText(file, true)));
    });
    // QFile buffers its writes, so the last failure may show only here.
    if (!file.flush())
        throw Error(QStringLiteral("无法写入文件“%1”：%2").arg(target, fileErrorText(file, true)));
    file.close();
    const QFileDevice::Permissions readable =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QFileDevice::Permissions runnable =
        QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    // The archive's mode is reduced to one question: a file with any execute bit gets 0755,
    // another 0644.
    file.setPermissions(entry.executable ? readable | runnable : readable);
}

// Only a regular file at the top counts, with the name in exactly this letter case.
bool isFileList(const PackageEntry& entry) {
    return entry.kind == EntryKind::File && entry.path == QStringLiteral("update.ini");
}

// The sizes the entries declare, added up before anything is written; each entry is then held to its own.
void checkDeclaredSizes(const QList<PackageEntry>& entries, qint64 maxUnpackedBytes) {
    // A cap of 0 or less does not mean "no cap" here: any entry with content is then refused.
    const zip_uint64_t limit = maxUnpackedBytes > 0 ? static_cast<zip_uint64_t>(maxUnpackedBytes) : 0;
    zip_uint64_t total = 0;
    for (const PackageEntry& entry : entries) {
        if (entry.kind == EntryKind::Folder)
            continue;
        // With a limit of 100 and a total of 70, an entry of 40 is refused because only 30 remain.
        if (entry.declaredSize > limit - total) // never overflows: total <= limit here
            throw Error(QStringLiteral("升级包解压后超过%1字节的上限，已拒绝").arg(maxUnpackedBytes));
        total += entry.declaredSize;
    }
}
} // namespace

namespace {
// Every entry described and checked; nothing is written yet.
QList<PackageEntry> checkedEntries(zip_t* archive, qint64 maxUnpackedBytes) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    QList<PackageEntry> entries;
    bool hasFileList = false;
    for (zip_int64_t i = 0; i < count; ++i) {
        entries << describeEntry(archive, static_cast<zip_uint64_t>(i));
        hasFileList = hasFileList || isFileList(entries.last());
    }
    if (!hasFileList)
        throw Error(QStringLiteral("升级包中没有文件清单“update.ini”"));
    checkDeclaredSizes(entries, maxUnpackedBytes);
    return entries;
}
} // namespace

PackageContents inspectPackage(const QByteArray& bytes, qint64 maxUnpackedBytes) {
    const ZipArchive archive = openArchive(bytes); // reads from `bytes`, which outlive it
    PackageContents contents;
    for (const PackageEntry& entry : checkedEntries(archive.get(), maxUnpackedBytes)) {
        if (entry.kind == EntryKind::Folder)
            continue;
        // Links are listed along with files; folders are not.
        contents.files << entry.path;
        if (entry.executable)
            contents.executableFiles << entry.path;
        if (isFileList(entry)) {
            // The last one, as unpacking leaves it on disk. Its size is held to the cap above.
            contents.fileList.clear();
            streamEntry(archive.get(), entry,
                        [&](const char* data, zip_int64_t size) { contents.fileList.append(data, size); });
        }
    }
    return contents;
}

UnpackedPackage unpackPackage(const QByteArray& bytes, const QString& folder, qint64 maxUnpackedBytes) {
    const ZipArchive archive = openArchive(bytes); // reads from `bytes`, which outlive it
    const QList<PackageEntry> entries = checkedEntries(archive.get(), maxUnpackedBytes);

    UnpackedPackage unpacked;
    // The absolute path keeps later writes and the removal independent of the current folder.
    const QString base = QDir(folder).absolutePath() + u'/';
    UnpackingTrail trail(base);
    for (const PackageEntry& entry : entries) {
        if (entry.kind == EntryKind::Folder) {
            trail.makeFolder(entry.path);
            continue;
        }
        // For two entries of the same path the later one overwrites the earlier.
        writeEntry(archive.get(), entry, base, trail);
        unpacked.files << entry.path;
        if (entry.executable)
            unpacked.executableFiles << entry.path;
    }
    // Reached only when every entry is written; from here on the files stay.
    trail.keep();
    return unpacked;
}
