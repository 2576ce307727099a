/*
 * Loads the PDF module at run time and calls its two entry points, one that makes the application
 * object and one that writes a report. The first is needed before any application exists, so the
 * program's folder is worked out here, while the second is given the folder. A module that fails
 * at the start leaves a plain application and a reason; one that fails at writing throws Error.
 */
#include "cli/clipdf.h"

#include "calc/export/pdf/module/reportpdfmodule.h"
#include "core/error.h"
#include "core/programmodule.h"

#include <QFileInfo>
#include <cstring>

namespace {
const QString ModuleFile = QStringLiteral(PLUVANE_REPORTPDF_MODULE_FILE);
const QString ModuleName = QStringLiteral("PDF 模块");

// Before the application exists there is no applicationDirPath(): the program's own file, as Linux links it.
QString programFolderBeforeApplication(const char* argv0) {
    // Where this link cannot be read the target is empty and argv[0] decides; a relative one
    // resolves against the working directory.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString target = self.symLinkTarget();
    return QFileInfo(target.isEmpty() ? QString::fromLocal8Bit(argv0) : target).absolutePath();
}
} // namespace

bool asksForPdf(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        // Only the exact word counts, so --pdf=x does not.
        if (std::strcmp(argv[i], "--pdf") == 0)
            return true;
    }
    return false;
}

std::unique_ptr<QCoreApplication> makeCalculatorApplication(int& argc, char* argv[], bool pdf,
                                                            QString& failure) {
    if (pdf) {
        const ProgramModuleEntry entry =
            loadProgramModuleEntry(ModuleFile, "pluvane_report_pdf_application_v1",
                                   programModuleFolders(programFolderBeforeApplication(argv[0])));
        if (entry.function) {
            const auto make = reinterpret_cast<decltype(&pluvane_report_pdf_application_v1)>(entry.function);
            // The returned pointer is owned by the caller from here on. A null falls through to
            // the failure text and the plain application.
            if (void* application = make(&argc, argv))
                return std::unique_ptr<QCoreApplication>(static_cast<QCoreApplication*>(application));
        }
        failure = programModuleFailureText(entry, ModuleFile, ModuleName);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

void writeReportPdfByModule(const QString& path, const ReportDocument& document,
                            const QString& programFolder) {
    const ProgramModuleEntry entry = loadProgramModuleEntry(ModuleFile, "pluvane_report_pdf_write_v1",
                                                            programModuleFolders(programFolder));
    if (!entry.function)
        throw Error(programModuleFailureText(entry, ModuleFile, ModuleName));
    const auto write = reinterpret_cast<decltype(&pluvane_report_pdf_write_v1)>(entry.function);
    char message[1024] = {};
    // Nonzero counts as failure, and the buffer, read as UTF-8 up to its first zero, becomes the
    // Error.
    if (write(&document, path.toUtf8().constData(), message, sizeof message) != 0)
        throw Error(QString::fromUtf8(message));
}
