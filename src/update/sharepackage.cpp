#include "update/sharepackage.h"

#include "core/atomicfile.h"
#include "core/error.h"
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
    return encodeText(text, TextEncoding::Gbk);
}

namespace {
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
    writeFileAtomically(shareFolder + QStringLiteral("信息.txt"), shareInformationText(request));
    for (const QString& attachment : request.attachmentPaths) {
        const QFileInfo info(attachment);
        if (!info.isFile())
            continue; // a file deleted since it was listed is left out silently
        const QString copy = shareFolder + info.fileName();
        QFile::remove(copy);
        QFile::copy(attachment, copy);
    }
    const QList<ZipEntrySource> contents = folderContents(shareFolder);
    const QString archive = shareFolder + request.phone + QStringLiteral(".zip");
    writeZipArchive(archive, contents);
    return archive;
}
