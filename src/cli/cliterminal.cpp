/*
 * Answers two questions about the standard streams, through the C runtime on Windows and through
 * POSIX calls elsewhere.
 */
#include "cli/cliterminal.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>

bool stderrIsTerminal() {
    return _isatty(_fileno(stderr)) != 0;
}

int stdoutDescriptor() {
    return _fileno(stdout);
}
#else
#include <unistd.h>

bool stderrIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

int stdoutDescriptor() {
    return STDOUT_FILENO;
}
#endif
