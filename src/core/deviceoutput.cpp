#include "core/deviceoutput.h"

#include "core/fileerrortext.h"

#include <QFileDevice>
#include <QIODevice>

#include <cerrno>

namespace {
constexpr qsizetype BufferBytes = 64 * 1024;

// Qt's file error may be only "写入出错" while the system's own reason is still in errno (a missing file
// there may be a removed temporary one, no reason).
QString failureReason(const QIODevice& device, int error) {
    const QString system = error == ENOENT ? QString() : systemErrorText(error);
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    const QString own = file ? fileErrorText(*file, true) : QString();
    return (own.isEmpty() || own == QStringLiteral("写入出错")) && !system.isEmpty() ? system : own;
}
} // namespace

WriteError::WriteError(const QString& reason)
    : Error(reason.isEmpty() ? QStringLiteral("写出失败") : QStringLiteral("写出失败：%1").arg(reason)),
      m_reason(reason) {}

DeviceOutput::DeviceOutput(QIODevice& device) : m_device(device) {
    m_buffer.reserve(BufferBytes + 4096);
}

DeviceOutput::~DeviceOutput() = default;

void DeviceOutput::write(QByteArrayView bytes) {
    m_buffer.append(bytes);
    if (m_buffer.size() >= BufferBytes)
        pass();
}

void DeviceOutput::write(QStringView text) {
    write(QByteArrayView(text.toUtf8()));
}

void DeviceOutput::pass() {
    errno = 0;
    if (!m_buffer.isEmpty() && m_device.write(m_buffer) != m_buffer.size())
        throw WriteError(failureReason(m_device, errno));
    m_buffer.resize(0); // keeps the buffer's memory, unlike clear()
}

void DeviceOutput::flush() {
    pass();
    errno = 0;
    if (auto* file = qobject_cast<QFileDevice*>(&m_device); file && !file->flush())
        throw WriteError(failureReason(m_device, errno));
}
