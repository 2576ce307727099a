#include "update/shareupload.h"
#include "core/fileerrortext.h"

#include "core/error.h"
#include "update/blockinghttp.h"
#include "update/webaddress.h"

#include <QFile>
#include <QFileInfo>

QString UploadSharePackage(const QString& archivePath, const QString& uploadAddress,
                           const HttpSettings& settings) {
    QFile archive(archivePath);
    if (!archive.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法读取“%1”：%2").arg(archivePath, fileErrorText(archive, false)));
    const QByteArray content = archive.readAll();
    BlockingHttp http(settings);
    // The server receives the bare file name, without the local folder. The address is
    // percent-encoded first, as it may hold characters a URL cannot carry.
    const QByteArray reply = http.postFile(encodeWebAddress(uploadAddress), QStringLiteral("file"),
                                           QFileInfo(archivePath).fileName(), "application/zip", content);
    return QString::fromUtf8(reply);
}
