#include "core/atomicfile.h"
#include "core/fileerrortext.h"

#include "core/error.h"

#include <QSaveFile>

void writeFileAtomically(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("无法写入文件“%1”：%2").arg(path, fileErrorText(file, true)));
    if (file.write(content) != content.size() || !commitWhole(file))
        throw Error(QStringLiteral("无法写入文件“%1”：%2").arg(path, fileErrorText(file, true)));
}

bool commitWhole(QSaveFile& file) {
    // Left open, the temporary file is removed when the QSaveFile goes; cancelWriting would replace the
    // system's reason with its own.
    if (!file.flush())
        return false;
    return file.commit();
}
