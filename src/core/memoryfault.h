#pragma once

#include <QString>

// What a command or a window says when the system refused memory for what was asked (a std::bad_alloc):
// the work is dropped, the program goes on and the user learns what was too large.
inline QString outOfMemoryText(const QString& asked) {
    return QStringLiteral("内存不足：%1").arg(asked);
}
