#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a signed package must show before anything of the running version is removed. The signature covers
// the package only, so what it says about itself has to come from inside: its "update.ini" states the version
// in a line ";version=1.06". Readers of file lists, older programs among them, skip that line (an old one
// merely fails to copy a file of that name).

// The line that states `version` in a file list.
QString packageVersionLine(const QString& version);

// The version the list states; empty when it states none (every package made before the line existed).
// Throws Error for a list that states more than one.
QString statedPackageVersion(const QByteArray& fileList);

// Throws Error unless the package states a version, newer than `running` and the same as `announced`, the
// version the description offered: an old package the vendor once signed can neither be put back under a
// newer description nor installed again over itself.
void checkPackageVersion(const QString& stated, const QString& announced, const QString& running);

// On Linux the new program is what the package marks executable; on Windows, the ".EXE" files.
bool isProgramToStart(const QString& line, const QStringList& executableFiles);

// Throws Error unless a line of `listed` names a program to start that the package holds (`packaged`):
// installing a package that starts nothing would leave the user without a program.
void checkProgramToStart(const QStringList& listed, const QStringList& packaged,
                         const QStringList& executableFiles);
