#pragma once

// The C entry points of the module that writes a 计算书 as PDF. Qt GUI typesets and prints it, so
// pluvane-calc loads the module only when asked for a PDF: mapping Qt GUI at every start would cost each of
// its runs. The names carry the interface's version, so that a module of another build is refused at loading.
#include <cstddef>

#if defined(__GNUC__)
#define PLUVANE_REPORTPDF_EXPORT __attribute__((visibility("default")))
#else
#define PLUVANE_REPORTPDF_EXPORT
#endif

extern "C" {

// The process's application object, made before any other: a QGuiApplication on the offscreen platform (the
// typesetter needs fonts, not a display). argc must outlive it. Returns the QCoreApplication* the caller
// owns, or null when one exists already.
PLUVANE_REPORTPDF_EXPORT void* pluvane_report_pdf_application_v1(int* argc, char** argv);

// Writes `document`, a ReportDocument (calc/export/reportdocument.h) of this same build, to the file at
// `path` (UTF-8), replacing it whole or leaving the old one. 0 when written; otherwise 1 and the reason
// (UTF-8, terminated, at most messageSize bytes) in `message`. Throws nothing.
PLUVANE_REPORTPDF_EXPORT int pluvane_report_pdf_write_v1(const void* document, const char* path,
                                                         char* message, std::size_t messageSize);
}
