#pragma once

#include <QString>

// Folders and files of one program run, resolved once at start-up. Folder texts end in "/".
struct ProgramFolders {
    QString programFolder; // folder of the running executable
    // Read-only files (area pictures in "res/", the manual): the program folder of a portable copy, or
    // "../share/pluvane/" beside "bin/" of an installed one.
    QString dataFolder;
    bool installed = false;  // installed under a prefix: the system's package manager owns the program folder
    QString perUserFolder;   // roaming config folder + "orvane/Nimbrel/"
    QString settingsFile;    // perUserFolder + "options.ini"
    QString userFormulaFile; // see userFormulaFileFor
};

// perUserFolder for a roaming folder given with or without a trailing separator.
QString perUserFolderFor(const QString& roamingFolder);

// "自定义暴雨强度公式.txt" in the program folder, given with or without a trailing separator.
QString userFormulaFileIn(const QString& programFolder);
// Whether the program runs installed under a prefix: its folder holds no "res/" of its own and
// "../share/pluvane/" exists beside it.
bool isInstalledProgram(const QString& programFolder);

// The read-only files' folder of a program folder (ends in "/"): itself when portable, else
// ../share/pluvane/.
QString dataFolderFor(const QString& programFolder);

// The user-formula file: beside the program in a portable folder that can be written, as always; otherwise
// in the per-user data folder ($XDG_DATA_HOME/pluvane, i.e. ~/.local/share/pluvane), whose folder is made
// on first save. The window and pluvane-calc both use this rule.
QString userFormulaFileFor(const QString& programFolder);

// Resolves the folders from the executable's folder and the platform's config location
// (honours XDG_CONFIG_HOME) and creates the per-user folder with its parents.
ProgramFolders resolveProgramFolders(const QString& executableFolder);
