#include "update/updatecheck.h"

#include "update/blockinghttp.h"
#include "update/versionnumber.h"
#include "update/webaddress.h"

UpdateCheckResult checkForUpdate(BlockingHttp& http, const QString& descriptionAddress,
                                 const QString& ownVersion) {
    const QString body = QString::fromUtf8(
        http.get(encodeWebAddress(descriptionAddress), MaxDescriptionBytes, QStringLiteral("升级信息")));
    UpdateCheckResult result;
    result.description = parseUpdateDescription(body);
    result.newer = compareVersions(result.description.version, ownVersion) > 0;
    return result;
}
