#include "core/atomicfile.h"
#include "core/fileerrortext.h"

#include "core/deviceoutput.h"
#include "core/error.h"

#include <QSaveFile>

#include <cerrno>

namespace {
// A failed flush leaves only "Unknown error" on the QSaveFile, and a failed commit no error at all: the
// system's own reason is still in errno (a missing file there may be the removed temporary one, no reason).
QString reasonOf(const QSaveFile& file, int error) {
    const QString system = error == ENOENT ? QString() : systemErrorText(error);
    const QString own = fileErrorText(file, true);
    return own == QStringLiteral("写入出错") && !system.isEmpty() ? system : own;
}

Error writeFailure(const QString& path, const QString& reason) {
    return Error(QStringLiteral("无法写入文件“%1”：%2").arg(path, reason));
}
} // namespace

void writeFileAtomically(const QString& path, const QByteArray& content) {
    writeFileStreamed(path, [&content](QIODevice& file) {
        DeviceOutput out(file);
        out.write(QByteArrayView(content));
        out.flush();
    });
}

void writeFileStreamed(const QString& path, const std::function<void(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw writeFailure(path, fileErrorText(file, true));
    try {
        write(file);
    } catch (const WriteError& error) {
        throw writeFailure(path, error.reason().isEmpty() ? reasonOf(file, errno) : error.reason());
    }
    if (!commitWhole(file)) {
        const int error = errno;
        throw writeFailure(path, reasonOf(file, error));
    }
}

bool commitWhole(QSaveFile& file) {
    // Left open, the temporary file is removed when the QSaveFile goes; cancelWriting would replace the
    // system's reason with its own.
    if (!file.flush())
        return false;
    return file.commit();
}
