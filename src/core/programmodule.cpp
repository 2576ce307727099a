#include "programmodule.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

QStringList programModuleFolders(const QString& programFolder) {
    return {programFolder, QDir(programFolder).filePath(QStringLiteral("../lib/pluvane"))};
}

ProgramModuleEntry loadProgramModuleEntry(const QString& fileName, const char* entryName,
                                          const QStringList& folders) {
    ProgramModuleEntry entry;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFileInfo::exists(path)) {
            entry.tried << QDir::toNativeSeparators(QDir::cleanPath(path));
            continue;
        }
        entry.path = path;
        // Not unloaded when `library` goes: QLibrary unloads only when asked.
        QLibrary library(path);
        if (!library.load()) {
            entry.failure = ProgramModuleEntry::Failure::NotLoaded;
            entry.reason = library.errorString();
            return entry;
        }
        entry.function = library.resolve(entryName);
        if (!entry.function)
            entry.failure = ProgramModuleEntry::Failure::NoEntry;
        return entry;
    }
    entry.failure = ProgramModuleEntry::Failure::NotFound;
    return entry;
}
