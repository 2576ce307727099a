#include "update/sharepackage.h"

#include "core/error.h"
#include "core/fileerrortext.h"
#include "core/textencoding.h"
#include "update/zipfolder.h"

#include <QFile>
#include <QFileInfo>

QByteArray shareInformationText(const ShareRequest& request) {
    QStringList lines{QStringLiteral("手机=") + request.phone, QStringLiteral("留言=") + request.memo,
                      QStringLiteral("出处=") + request.source};
    lines += request.userFormulaLines;
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    // Encoded as a whole, so one character without a GBK form fails the entire text.
    return encodeText(text, TextEncoding::Gbk);
}

namespace {
// The phone number, the memo and every user formula are the user's own: readable by the owner only, from the
// moment each file exists.
const QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void writePrivateFile(const QString& path, const QByteArray& content) {
    QFile::remove(path); // a later attachment of the same name replaces an earlier one
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly) ||
        file.write(content) != content.size() || !file.flush())
        throw Error(QStringLiteral("无法写入文件“%1”：%2").arg(path, fileErrorText(file, true)));
}

// An attachment that cannot be read is left out, as one deleted since it was listed.
void copyPrivately(const QString& source, const QString& copy) {
    QFile file(source);
    if (file.open(QIODevice::ReadOnly))
        writePrivateFile(copy, file.readAll());
}

// The phone number names the archive; a separator in it would put the archive somewhere else.
void checkPhoneUsableAsFileName(const QString& phone) {
    for (const QChar c : phone) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            throw Error(QStringLiteral("手机号码“%1”含有不能用于文件名的字符").arg(phone));
    }
}
} // namespace

QString buildSharePackage(const QString& shareFolder, const ShareRequest& request) {
    checkPhoneUsableAsFileName(request.phone);
    writePrivateFile(shareFolder + QStringLiteral("信息.txt"), shareInformationText(request));
    for (const QString& attachment : request.attachmentPaths) {
        const QFileInfo info(attachment);
        if (!info.isFile())
            continue; // a file deleted since it was listed is left out silently
        copyPrivately(attachment, shareFolder + info.fileName());
    }
    const QList<ZipEntrySource> contents = folderContents(shareFolder);
    const QString archive = shareFolder + request.phone + QStringLiteral(".zip");
    writeZipArchive(archive, contents);
    // libzip gives a new archive the usual mode; the folder is private meanwhile.
    if (!QFile::setPermissions(archive, OwnerOnly))
        throw Error(QStringLiteral("无法设置文件“%1”的权限").arg(archive));
    return archive;
}
