#include "programfolders.h"

#include <QDir>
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

ProgramFolders resolveProgramFolders(const QString& executableFolder) {
    ProgramFolders folders;
    folders.programFolder = withTrailingSlash(QDir::cleanPath(executableFolder));
    // GenericConfigLocation is ~/.config or $XDG_CONFIG_HOME: the roaming per-user folder on Linux.
    const QString roaming = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    folders.perUserFolder = perUserFolderFor(roaming);
    QDir().mkpath(folders.perUserFolder);
    folders.settingsFile = folders.perUserFolder + QStringLiteral("options.ini");
    folders.userFormulaFile = userFormulaFileIn(folders.programFolder);
    return folders;
}
