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
        // A failed flush leaves only "Unknown error" on the QSaveFile, and a failed commit no error at all:
        // the system's own reason is still in errno (a missing file there may be the removed temporary
        // one, no reason).
        const int error = errno;
        const QString system = error == ENOENT ? QString() : systemErrorText(error);
        const QString own = fileErrorText(file, true);
        const QString reason = own == QStringLiteral("写入出错") && !system.isEmpty() ? system : own;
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
