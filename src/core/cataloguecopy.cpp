/*
 * Puts a resource into a temporary file and deletes that file again. The path is the only state:
 * it is set once the file exists, and an empty path means there is nothing to delete.
 */
#include "core/cataloguecopy.h"

#include "core/error.h"
#include "core/fileerrortext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

CatalogueCopy::CatalogueCopy(const QString& resourcePath) {
    QFile resource(resourcePath);
    if (!resource.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法读取内置数据库：%1").arg(fileErrorText(resource, false)));
    // A resource stored uncompressed (or a file) is written from where it lies, without a copy in memory.
    qint64 size = resource.size();
    const uchar* mapped = size > 0 ? resource.map(0, size) : nullptr;
    QByteArray read;
    if (!mapped) {
        read = resource.readAll();
        size = read.size();
    }
    const char* data = mapped ? reinterpret_cast<const char*>(mapped) : read.constData();

    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/tmpXXXXXX.tmp"));
    // The file must outlive this local object, which would otherwise delete it at the end of the
    // constructor.
    file.setAutoRemove(false);
    if (!file.open())
        throw Error(QStringLiteral("无法创建临时文件：%1").arg(fileErrorText(file, true)));
    m_path = file.fileName();
    if (file.write(data, size) != size || !file.flush()) {
        const QString reason = fileErrorText(file, true);
        // A constructor that throws gets no destructor call, so the partial file is removed here,
        // after its error has been read.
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
    // Makes a second call, such as the destructor's after an explicit remove(), do nothing.
    m_path.clear();
}
