#include "fileerrortext.h"

#include <QFileDevice>
#include <QFileInfo>

QString fileErrorText(const QFileDevice& file, bool writing) {
    const QFileInfo info(file.fileName());
    const QFileInfo folder(info.absolutePath());
    switch (file.error()) {
    case QFileDevice::NoError:
        return QString();
    case QFileDevice::ResourceError:
        return QStringLiteral("磁盘空间或系统资源不足");
    case QFileDevice::PermissionsError:
        return QStringLiteral("没有权限");
    case QFileDevice::WriteError:
        return QStringLiteral("写入出错，磁盘可能已满");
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
