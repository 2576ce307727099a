/*
 * Finds a shared library in a list of folders, loads it and resolves one function by name.
 * loadProgramModuleEntry does the work and puts the outcome in a ProgramModuleEntry, ProgramModule
 * keeps that outcome between calls, and programModuleFailureText later words a failure from the
 * same fields.
 */
#include "core/programmodule.h"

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
        // The first folder that has the file decides: a file that does not load ends the search,
        // even if a later folder holds another copy.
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

QString programModuleFailureText(const ProgramModuleEntry& entry, const QString& fileName,
                                 const QString& what) {
    switch (entry.failure) {
    case ProgramModuleEntry::Failure::None:
        break;
    case ProgramModuleEntry::Failure::NotLoaded:
        // One arg call fills all three places, so a "%3" inside a path is not taken for a
        // placeholder.
        return QStringLiteral("无法载入%1 %2：%3").arg(what, entry.path, entry.reason);
    case ProgramModuleEntry::Failure::NoEntry:
        return QStringLiteral("%1 %2 不是本程序这一版的模块：请重新安装本程序").arg(what, entry.path);
    case ProgramModuleEntry::Failure::NotFound:
        return QStringLiteral("找不到%1 %2（找过 %3）：请重新安装本程序")
            .arg(what, fileName, entry.tried.join(QStringLiteral("、")));
    }
    return {};
}

ProgramModule::ProgramModule(QString fileName, QByteArray entryName, QStringList folders)
    : m_fileName(std::move(fileName)), m_entryName(std::move(entryName)), m_folders(std::move(folders)) {}

const ProgramModuleEntry& ProgramModule::load() {
    // Only a resolved function stops further attempts. A new attempt overwrites m_entry, so a
    // reference returned earlier then shows the new outcome.
    if (!m_entry.function)
        m_entry = loadProgramModuleEntry(m_fileName, m_entryName.constData(), m_folders);
    return m_entry;
}
