#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A program module: a shared library loaded with QLibrary when a command first needs it, so that no start of
// the program pays for loading the libraries only that command uses (GSL for a fit, liborcus for a
// spreadsheet).

// Where modules are looked for: beside the program (as built), then ../lib/pluvane (as installed).
QStringList programModuleFolders(const QString& programFolder);

// The outcome of loading a module's entry point; `function` is null when it failed, and the rest says why.
struct ProgramModuleEntry {
    enum class Failure { None, NotFound, NotLoaded, NoEntry };
    QFunctionPointer function = nullptr;
    Failure failure = Failure::None;
    QString path;      // the file found (NotLoaded, NoEntry) or loaded
    QString reason;    // the loader's reason (NotLoaded)
    QStringList tried; // the paths looked at (NotFound), in native form
};

// Loads `fileName` from the first of `folders` that has it and resolves `entryName`. A loaded module stays
// loaded for the rest of the run (its windows and functions may outlive the call).
ProgramModuleEntry loadProgramModuleEntry(const QString& fileName, const char* entryName,
                                          const QStringList& folders);

// What a failed load is reported as, naming the module by `what` ("拟合模块"): the file and the loader's
// reason, the folders looked in, or a module of another build. Empty when the entry was loaded.
QString programModuleFailureText(const ProgramModuleEntry& entry, const QString& fileName,
                                 const QString& what);

// One module's entry point, loaded when first asked for and then kept. A load that failed is tried again on
// the next call: what was missing may have been installed meanwhile.
class ProgramModule {
public:
    ProgramModule(QString fileName, QByteArray entryName, QStringList folders);

    // The entry point, or why it could not be loaded (see programModuleFailureText).
    const ProgramModuleEntry& load();
    const QString& fileName() const { return m_fileName; }

private:
    QString m_fileName;
    QByteArray m_entryName;
    QStringList m_folders;
    ProgramModuleEntry m_entry;
};
