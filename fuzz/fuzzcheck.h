/*
 * Gives the fuzz targets a check that stops the process when a condition is false, and a way to
 * turn the fuzzer's raw buffer into a QByteArray.
 */
#pragma once

#include <QByteArray>
#include <QDebug>
#include <QString>
#include <cstdlib>

// A property that failed: print what disagreed and abort, which libFuzzer reports as a crash with the input.
#define FUZZ_CHECK(condition, what)                                                                          \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            qCritical().noquote() << "fuzz check failed:" << #condition << "\n" << (what);                   \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

// This constructor copies the bytes, so the result can be kept or changed without touching the
// fuzzer's buffer. Zero bytes inside the input stay.
inline QByteArray fuzzBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
