#include "update/sharestep.h"

#include "core/error.h"
#include "update/shareupload.h"

#include <QDir>

namespace {
void removeFolder(const QString& folder) {
    QDir dir(folder);
    if (dir.exists() && !dir.removeRecursively())
        throw Error(QStringLiteral("无法删除文件夹“%1”").arg(folder));
}
} // namespace

QString shareFolderPath(const QString& temporaryFolder) {
    QString folder = QDir(temporaryFolder).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + QStringLiteral("formula_share/");
}

void shareFormula(const ShareRequest& request, const ShareSettings& settings,
                  const std::function<void(const QString& reply)>& showReply) {
    const QString folder = shareFolderPath(settings.temporaryFolder);
    removeFolder(folder); // left over from a share that did not finish
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("无法创建文件夹“%1”").arg(folder));
    try {
        const QString archive = buildSharePackage(folder, request);
        showReply(UploadSharePackage(archive, settings.uploadAddress, settings.http));
    } catch (...) {
        try {
            removeFolder(folder);
        } catch (const Error&) {
            // the first failure is the one the user sees
        }
        throw;
    }
    removeFolder(folder);
}
