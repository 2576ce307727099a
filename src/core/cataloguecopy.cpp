#include "cataloguecopy.h"

#include "error.h"
#include "fileerrortext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

CatalogueCopy::CatalogueCopy(const QString& resourcePath) {
    QFile resource(resourcePath);
    if (!resource.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法读取内置数据库：%1").arg(fileErrorText(resource, false)));
    const QByteArray data = resource.readAll();

    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/tmpXXXXXX.tmp"));
    file.setAutoRemove(false);
    if (!file.open())
        throw Error(QStringLiteral("无法创建临时文件：%1").arg(fileErrorText(file, true)));
    m_path = file.fileName();
    if (file.write(data) != data.size() || !file.flush()) {
        const QString reason = fileErrorText(file, true);
        file.remove();
        m_path.clear();
        throw Error(QStringLiteral("无法写入临时文件：%1").arg(reason));
    }
}

CatalogueCopy::~CatalogueCopy() {
    remove();
}

void CatalogueCopy::remove() {
    if (!m_path.isEmpty())
        QFile::remove(m_path);
    m_path.clear();
}
