#include "core/programfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString withTrailingSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
} // namespace

QString perUserFolderFor(const QString& roamingFolder) {
    return withTrailingSlash(roamingFolder) + QStringLiteral("orvane/Nimbrel/");
}

QString userFormulaFileIn(const QString& programFolder) {
    return withTrailingSlash(QDir::cleanPath(programFolder)) + QStringLiteral("自定义暴雨强度公式.txt");
}

bool isInstalledProgram(const QString& programFolder) {
    const QDir folder(programFolder);
    return !folder.exists(QStringLiteral("res")) && folder.exists(QStringLiteral("../share/pluvane"));
}

QString dataFolderFor(const QString& programFolder) {
    if (!isInstalledProgram(programFolder))
        return withTrailingSlash(QDir::cleanPath(programFolder));
    return withTrailingSlash(QDir::cleanPath(programFolder + QStringLiteral("/../share/pluvane")));
}

QString userFormulaFileFor(const QString& programFolder) {
    if (!isInstalledProgram(programFolder) && QFileInfo(programFolder).isWritable())
        return userFormulaFileIn(programFolder);
    // The same folder QStandardPaths::AppDataLocation names for "pluvane", for both executables alike.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return userFormulaFileIn(withTrailingSlash(data) + QStringLiteral("pluvane"));
}

ProgramFolders resolveProgramFolders(const QString& executableFolder) {
    ProgramFolders folders;
    folders.programFolder = withTrailingSlash(QDir::cleanPath(executableFolder));
    // GenericConfigLocation is ~/.config or $XDG_CONFIG_HOME: the roaming per-user folder on Linux.
    const QString roaming = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    folders.perUserFolder = perUserFolderFor(roaming);
    QDir().mkpath(folders.perUserFolder);
    folders.settingsFile = folders.perUserFolder + QStringLiteral("options.ini");
    folders.installed = isInstalledProgram(folders.programFolder);
    folders.dataFolder = dataFolderFor(folders.programFolder);
    folders.userFormulaFile = userFormulaFileFor(folders.programFolder);
    // The per-user data folder, so that the first save can make the file there; a program folder that
    // disappears is not made again (its save fails and says so).
    if (!folders.userFormulaFile.startsWith(folders.programFolder))
        QDir().mkpath(QFileInfo(folders.userFormulaFile).absolutePath());
    return folders;
}
