#pragma once

// The few places the command line meets its platform, so a Windows build needs only this file's other half.

// Whether stderr is a terminal a person watches: progress is shown there and nowhere else (a test, a pipe
// or a log file read the output as it is).
bool stderrIsTerminal();
// The descriptor of the standard output, for a QFile that writes it unbuffered.
int stdoutDescriptor();
