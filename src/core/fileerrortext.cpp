#include "core/fileerrortext.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

QString systemErrorText(int error) {
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("磁盘已满");
    case EROFS:
        return QStringLiteral("磁盘或文件夹是只读的");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有权限");
    case EISDIR:
        return QStringLiteral("这是一个文件夹");
    case EFBIG:
        return QStringLiteral("文件超过系统允许的大小");
    case ENOENT:
        return QStringLiteral("文件夹不存在");
    default:
        return QString();
    }
}

namespace {
// Qt keeps the system's reason only as text (strerror's, in the same locale): matched against the reasons
// that have a Chinese sentence, so a full disk is not called a permission problem or the reverse.
QString systemReasonOf(const QFileDevice& file) {
    const QString reason = file.errorString();
    // ENOENT is left to the checks below: the file or its folder.
    for (int error : {ENOSPC, EROFS, EACCES, EPERM, EISDIR, EFBIG}) {
        if (reason.contains(QString::fromLocal8Bit(std::strerror(error))))
            return systemErrorText(error);
    }
    return QString();
}
} // namespace

QString fileErrorText(const QFileDevice& file, bool writing) {
    const QFileInfo info(file.fileName());
    const QFileInfo folder(info.absolutePath());
    if (file.error() != QFileDevice::NoError) {
        if (const QString reason = systemReasonOf(file); !reason.isEmpty())
            return reason;
    }
    // QSaveFile refuses an existing file it may not write with its own words, no system reason: asked
    // again, the system tells a read-only disk from a missing permission.
    if (writing && info.exists() && !info.isDir() &&
        ::access(QFile::encodeName(info.filePath()).constData(), W_OK) != 0) {
        if (const QString reason = systemErrorText(errno); !reason.isEmpty())
            return reason;
    }
    switch (file.error()) {
    case QFileDevice::NoError:
        // A QSaveFile whose commit failed has cleared its error: the failure still needs a reason.
        return writing ? QStringLiteral("写入出错") : QString();
    case QFileDevice::ResourceError:
        return QStringLiteral("磁盘空间或系统资源不足");
    case QFileDevice::PermissionsError:
        return QStringLiteral("没有权限");
    case QFileDevice::WriteError:
        return QStringLiteral("写入出错");
    case QFileDevice::ReadError:
        return QStringLiteral("读取出错");
    default:
        break;
    }
    if (!folder.exists())
        return QStringLiteral("文件夹不存在");
    if (!info.exists() && !writing)
        return QStringLiteral("文件不存在");
    if (info.isDir())
        return QStringLiteral("这是一个文件夹");
    if (info.exists() && !(writing ? info.isWritable() : info.isReadable()))
        return QStringLiteral("没有权限");
    if (!info.exists() && writing && !folder.isWritable())
        return QStringLiteral("没有权限");
    return QStringLiteral("无法打开");
}
