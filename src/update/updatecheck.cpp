#include "update/updatecheck.h"

#include "core/error.h"
#include "update/blockinghttp.h"
#include "update/versionnumber.h"
#include "update/webaddress.h"

UpdateCheckResult checkForUpdate(BlockingHttp& http, const QString& descriptionAddress,
                                 const QString& ownVersion) {
    const QUrl address = encodeWebAddress(descriptionAddress);
    const QString body =
        QString::fromUtf8(http.get(address, MaxDescriptionBytes, QStringLiteral("升级信息")));
    UpdateCheckResult result;
    // A transfer's failure names the address already; a body that is no description must too, or the
    // user cannot tell which server answered it.
    try {
        result.description = parseUpdateDescription(body);
        result.newer = compareVersions(result.description.version, ownVersion) > 0;
    } catch (const Error& error) {
        throw Error(QStringLiteral("%1 的回答无法使用：%2").arg(address.toDisplayString(), error.message()));
    }
    return result;
}

void checkPackageAddress(const UpdateCheckResult& result, const QString& descriptionAddress) {
    try {
        encodeWebAddress(result.description.packageAddress);
    } catch (const Error&) {
        throw Error(QStringLiteral("%1 的回答无法使用：升级包地址“%2”不是有效的网址")
                        .arg(encodeWebAddress(descriptionAddress).toDisplayString(),
                             result.description.packageAddress));
    }
}
