/*
 * Builds an update package in one pass: the request and the secret key are checked, the folder's
 * files are gathered, and a generated list of them is zipped with them. The finished archive is
 * then read back from disk and signed, so the package must be complete before its signature is
 * made. Failures leave as Error, and the caller gets the description line to publish.
 */
#include "packagebuilding.h"

#include "core/error.h"
#include "update/filelist.h"
#include "update/packagecheck.h"
#include "update/packagesignature.h"
#include "update/updatedescription.h"
#include "update/versionnumber.h"
#include "update/zipfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& content) {
    QFile file(path);
    // The flush pushes buffered bytes out here, so that a full disk is reported as an error
    // instead of passing unnoticed when the file closes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size() ||
        !file.flush())
        throw Error(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

QByteArray readSecretKey(const QString& path) {
    // fromHex skips characters that are not hex digits, so a wrong file shows only by its length:
    // 128 digits give the 64 bytes required. Trimming drops the line end that make-update-key
    // writes.
    const QByteArray key = QByteArray::fromHex(readAll(path).trimmed());
    if (key.size() != 64)
        throw Error(QStringLiteral("%1 holds no secret key made by make-update-key").arg(path));
    return key;
}

// Shared by the check and the final result, so the line tested before any writing is the same one
// that is returned.
UpdateDescription publishedDescription(const PackageRequest& request) {
    UpdateDescription description;
    description.version = request.version.trimmed();
    description.packageAddress = request.address.trimmed();
    description.whatsNewLines = request.whatsNew;
    return description;
}

// Everything is refused before the package or its signature is written.
void checkRequest(const PackageRequest& request) {
    compareVersions(request.version, QStringLiteral("0")); // throws for a version that is no number
    for (const QString& line : request.whatsNew) {
        if (line.contains(QStringLiteral("@@@@")) || line.contains(u'\r') || line.contains(u'\n'))
            throw Error(QStringLiteral("a what's-new line may hold neither \"@@@@\" nor a line break"));
    }
    if (request.address.trimmed().isEmpty())
        throw Error(QStringLiteral("the package address is missing"));
    // Called only for its exception; the text is dropped and made again at the end.
    formatUpdateDescription(publishedDescription(request)); // refuses a field the line cannot carry
}
} // namespace

QString buildUpdatePackage(const PackageRequest& request) {
    checkRequest(request);
    const QByteArray secretKey = readSecretKey(request.secretKeyFile);
    QList<ZipEntrySource> entries;
    QStringList listed;
    bool hasProgram = false;
    for (const ZipEntrySource& entry : folderContents(request.folder)) {
        if (entry.name == QStringLiteral("update.ini"))
            continue; // written below from what the folder really holds
        entries << entry;
        listed << entry.name;
        // One executable anywhere in the folder is enough; once set, the flag stays set.
        hasProgram = hasProgram || entry.executable;
    }
    if (!hasProgram)
        throw Error(QStringLiteral("%1 holds no executable file: the update would start nothing")
                        .arg(request.folder));
    // The list names itself too, added once after the loop has left out any copy from the folder.
    listed << QStringLiteral("update.ini");

    // Must outlive writeZipArchive, which is given the path of the list inside this directory; the
    // directory is deleted on return.
    QTemporaryDir work;
    const QString listPath = work.filePath(QStringLiteral("update.ini"));
    // The version goes inside what is signed: the program refuses a package that does not state it.
    writeAll(listPath, formatFileList(listed, {packageVersionLine(request.version)}));
    entries.prepend(ZipEntrySource{QStringLiteral("update.ini"), listPath, false});
    writeZipArchive(request.output, entries);
    writeAll(request.output + QStringLiteral(".sig"), signPackage(readAll(request.output), secretKey));

    return formatUpdateDescription(publishedDescription(request));
}
