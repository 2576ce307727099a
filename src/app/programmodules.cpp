#include "programmodules.h"

#include "programmodule.h"

ProgramModules::ProgramModules(QStringList folders, ErrorReporter reportError)
    : m_folders(std::move(folders)), m_reportError(std::move(reportError)) {}

QFunctionPointer ProgramModules::load(const QString& file, const char* name, const QString& what) {
    const QByteArray key = file.toUtf8() + '/' + name;
    if (const QFunctionPointer loaded = m_loaded.value(key))
        return loaded;
    const ProgramModuleEntry entry = loadProgramModuleEntry(file, name, m_folders);
    switch (entry.failure) {
    case ProgramModuleEntry::Failure::None:
        m_loaded.insert(key, entry.function);
        return entry.function;
    case ProgramModuleEntry::Failure::NotLoaded:
        m_reportError(QStringLiteral("无法载入%1 %2：%3").arg(what, entry.path, entry.reason));
        break;
    case ProgramModuleEntry::Failure::NoEntry:
        m_reportError(QStringLiteral("%1 %2 不是本程序这一版的模块：请重新安装本程序").arg(what, entry.path));
        break;
    case ProgramModuleEntry::Failure::NotFound:
        m_reportError(QStringLiteral("找不到%1 %2（找过 %3）：请重新安装本程序")
                          .arg(what, file, entry.tried.join(QStringLiteral("、"))));
        break;
    }
    return nullptr;
}
