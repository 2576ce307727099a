/*
 * Checks and encodes web addresses, and joins fixed paths to a host.
 */
#include "update/webaddress.h"

#include "core/error.h"

namespace {
QString withoutTrailingSlash(QString host) {
    while (host.endsWith(u'/'))
        host.chop(1);
    return host;
}
} // namespace

QUrl encodeWebAddress(const QString& address) {
    // Tolerant parsing accepts a raw blank in the path, which strict parsing would reject.
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")))
        throw Error(QStringLiteral("无效的网址“%1”").arg(address));
    return QUrl::fromEncoded(url.toEncoded(), QUrl::StrictMode);
}

QString updateDescriptionAddress(const QString& vendorHost) {
    return withoutTrailingSlash(vendorHost) + QStringLiteral("/zb_users/upload/nimbrel/update.php");
}

QString shareUploadAddress(const QString& vendorHost) {
    return withoutTrailingSlash(vendorHost) + QStringLiteral("/zb_users/upload/nimbrel/upload.php");
}
