#pragma once

#include "core/error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <functional>

class QIODevice;

// How far a long output has come: done of total rows, segments or blocks.
using OutputProgress = std::function<void(qsizetype done, qsizetype total)>;

// A device that refused what was written: message "写出失败：磁盘已满", reason "磁盘已满" (may be empty), for
// a caller that names the device ("无法写出到标准输出：磁盘已满").
class WriteError : public Error {
public:
    explicit WriteError(const QString& reason);
    const QString& reason() const noexcept { return m_reason; }

private:
    QString m_reason;
};

// Text written to a device as it is produced, through a buffer of some tens of kilobytes: a result of
// hundreds of megabytes is never held whole. Throws WriteError with the system's reason
// ("写出失败：磁盘已满") as soon as the device refuses a piece, so a full disk stops the writing instead of
// being found at the end.
class DeviceOutput {
public:
    explicit DeviceOutput(QIODevice& device);
    DeviceOutput(const DeviceOutput&) = delete;
    DeviceOutput& operator=(const DeviceOutput&) = delete;
    ~DeviceOutput(); // what is still buffered is dropped: flush() says whether it arrived

    void write(QByteArrayView bytes);
    void write(QStringView text); // as UTF-8
    void write(char c) { m_buffer.append(c); }
    // Everything buffered to the device, and the device's own buffer to the system.
    void flush();

private:
    void pass();

    QIODevice& m_device;
    QByteArray m_buffer;
};
