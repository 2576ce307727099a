/*
 * Looks up functions in program modules, remembers those found, and reports a failure to the user.
 */
#include "app/programmodules.h"

#include "core/programmodule.h"

ProgramModules::ProgramModules(QStringList folders, ErrorReporter reportError)
    : m_folders(std::move(folders)), m_reportError(std::move(reportError)) {}

QFunctionPointer ProgramModules::load(const QString& file, const char* name, const QString& what) {
    // One file may supply several functions, so the key joins both names.
    const QByteArray key = file.toUtf8() + '/' + name;
    if (const QFunctionPointer loaded = m_loaded.value(key))
        return loaded;
    const ProgramModuleEntry entry = loadProgramModuleEntry(file, name, m_folders);
    if (entry.failure == ProgramModuleEntry::Failure::None) {
        m_loaded.insert(key, entry.function);
        return entry.function;
    }
    // Failures are not remembered: the next call tries again.
    m_reportError(programModuleFailureText(entry, file, what));
    return nullptr;
}
