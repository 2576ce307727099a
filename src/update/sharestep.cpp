#include "update/sharestep.h"

#include "core/error.h"
#include "update/shareupload.h"

#include <QDir>
#include <QTemporaryDir>

QString shareFolderTemplate(const QString& temporaryFolder) {
    return QDir(temporaryFolder).absoluteFilePath(QStringLiteral("formula_share-XXXXXX"));
}

void shareFormula(const ShareRequest& request, const ShareSettings& settings,
                  const std::function<void(const QString& reply)>& showReply) {
    // Made anew with mode 0700; its removal deletes links, never what they point to.
    QTemporaryDir folder(shareFolderTemplate(settings.temporaryFolder));
    if (!folder.isValid())
        throw Error(QStringLiteral("无法在文件夹“%1”中创建临时文件夹").arg(settings.temporaryFolder));
    const QString archive = buildSharePackage(folder.path() + u'/', request);
    showReply(UploadSharePackage(archive, settings.uploadAddress, settings.http));
    if (!folder.remove())
        throw Error(QStringLiteral("无法删除文件夹“%1”").arg(folder.path()));
}
