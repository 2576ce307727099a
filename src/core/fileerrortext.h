#pragma once

#include <QString>

class QFileDevice;

// Why a file could not be opened, read or written, as a Chinese sentence: the system's own error text is
// English where no Chinese locale is installed, and a Chinese message must not carry English words.
// writing: the file was to be written (its open mode is gone once open failed).
QString fileErrorText(const QFileDevice& file, bool writing);

// The same sentences for a system error number (errno), for writers that report only that; empty for one
// without a sentence.
QString systemErrorText(int error);
