#include "atomicfile.h"
#include "fileerrortext.h"

#include "error.h"

#include <QSaveFile>

void writeFileAtomically(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("无法写入文件“%1”：%2").arg(path, fileErrorText(file, true)));
    if (file.write(content) != content.size() || !file.commit())
        throw Error(QStringLiteral("无法写入文件“%1”：%2").arg(path, fileErrorText(file, true)));
}
