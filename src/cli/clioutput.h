#pragma once

#include "cli/cliprogress.h"

class QIODevice;

// Where a command writes as it produces: its output (the standard output, LF line ends), and progress for
// a person watching stderr. A refused write throws WriteError.
struct CliOutput {
    QIODevice& out;
    CliProgress& progress;
};

// "无法写出到标准输出：磁盘已满"
QString standardOutputFailure(const WriteError& error);
