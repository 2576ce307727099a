#pragma once

#include <QString>

// Folders and files of one program run, resolved once at start-up. Folder texts end in "/".
struct ProgramFolders {
    QString programFolder;   // folder of the running executable
    QString perUserFolder;   // roaming config folder + "orvane/Nimbrel/"
    QString settingsFile;    // perUserFolder + "options.ini"
    QString userFormulaFile; // programFolder + "自定义暴雨强度公式.txt"
};

// perUserFolder for a roaming folder given with or without a trailing separator.
QString perUserFolderFor(const QString& roamingFolder);

// "自定义暴雨强度公式.txt" in the program folder, given with or without a trailing separator.
QString userFormulaFileIn(const QString& programFolder);
// Resolves the folders from the executable's folder and the platform's config location
// (honours XDG_CONFIG_HOME) and creates the per-user folder with its parents.
ProgramFolders resolveProgramFolders(const QString& executableFolder);
