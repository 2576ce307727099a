/*
 * Words a failed write to standard output, with its reason if known.
 */
#include "cli/clioutput.h"

QString standardOutputFailure(const WriteError& error) {
    return error.reason().isEmpty() ? QStringLiteral("无法写出到标准输出")
                                    : QStringLiteral("无法写出到标准输出：%1").arg(error.reason());
}
