#include "core/atomicfile.h"
#include "core/fileerrortext.h"

#include "core/error.h"

#include <QSaveFile>

#include <cerrno>

void writeFileAtomically(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("无法写入文件“%1”：%2").arg(path, fileErrorText(file, true)));
    if (file.write(content) != content.size() || !commitWhole(file)) {
        // A failed commit leaves no error on the QSaveFile: the system's own is still in errno (a missing
        // file there may be the removed temporary one, no reason).
        const int error = errno;
        const QString system = error == ENOENT ? QString() : systemErrorText(error);
        const QString reason =
            file.error() == QFileDevice::NoError && !system.isEmpty() ? system : fileErrorText(file, true);
        throw Error(QStringLiteral("无法写入文件“%1”：%2").arg(path, reason));
    }
}

bool commitWhole(QSaveFile& file) {
    // Left open, the temporary file is removed when the QSaveFile goes; cancelWriting would replace the
    // system's reason with its own.
    if (!file.flush())
        return false;
    return file.commit();
}
