/*
 * Judges from a package's file list and contents whether it may be installed: one function
 * extracts the stated version, one compares it with the running and the announced version, one
 * looks for a program to start. A check that returns has passed; a refusal is an Error.
 */
#include "update/packagecheck.h"

#include "core/error.h"
#include "core/textencoding.h"
#include "update/versionnumber.h"

namespace {
const QString VersionKey = QStringLiteral(";version=");
}

QString packageVersionLine(const QString& version) {
    return VersionKey + version.trimmed();
}

QString statedPackageVersion(const QByteArray& fileList) {
    QString stated;
    for (const QString& line : splitTextLines(decodeText(fileList).text)) {
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith(VersionKey, Qt::CaseInsensitive))
            continue;
        // Null means no version line has been met yet. A second one is refused even if it repeats
        // the same version.
        if (!stated.isNull())
            throw Error(QStringLiteral("升级包的文件清单“update.ini”标明了不止一个版本，不予安装"));
        // ";Version= 1.06" gives "1.06".
        stated = trimmed.mid(VersionKey.size()).trimmed();
    }
    return stated;
}

void checkPackageVersion(const QString& stated, const QString& announced, const QString& running) {
    if (stated.isEmpty())
        throw Error(
            QStringLiteral("升级包没有标明版本（“update.ini”中没有“%1”一行），可能是旧的升级包，不予安装")
                .arg(VersionKey));
    // With 1.06 running, a package stating 1.06 is refused like an older one.
    if (compareVersions(stated, running) <= 0)
        throw Error(QStringLiteral("升级包的版本（%1）不比当前版本（%2）新，不予安装").arg(stated, running));
    if (compareVersions(stated, announced) != 0)
        throw Error(QStringLiteral("升级包的版本（%1）与升级信息所说的版本（%2）不符，不予安装")
                        .arg(stated, announced));
}

bool isProgramToStart(const QString& line, const QStringList& executableFiles) {
#ifdef Q_OS_WIN
    Q_UNUSED(executableFiles);
    return line.toUpper().endsWith(QStringLiteral(".EXE"));
#else
    return executableFiles.contains(line);
#endif
}

void checkProgramToStart(const QStringList& listed, const QStringList& packaged,
                         const QStringList& executableFiles) {
    for (const QString& line : listed) {
        // The paths must match exactly, letter case included, even where ".exe" counts in either
        // case.
        if (packaged.contains(line) && isProgramToStart(line, executableFiles))
            return;
    }
    throw Error(QStringLiteral("升级包中没有可启动的程序，不予安装"));
}
