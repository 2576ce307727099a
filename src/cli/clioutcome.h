#pragma once

#include <QString>

// What one command prints and how the program ends: 0 success, 1 evaluation or catalogue error,
// 2 bad parameter or usage.
struct CliOutcome {
    int exitCode = 0;
    QString out; // to stdout, LF line ends
    QString err; // to stderr, LF line ends
};

namespace CliExit {
inline constexpr int Success = 0;
inline constexpr int Failure = 1;
inline constexpr int Usage = 2;
} // namespace CliExit

// A bad command line: the message goes to stderr with exit code 2.
struct UsageError {
    QString message;
};
