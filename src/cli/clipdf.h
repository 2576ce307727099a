#pragma once

#include "calc/export/reportdocument.h"

#include <QCoreApplication>
#include <memory>

// pluvane-calc writes PDF through the PDF module (calc/export/pdf/module), which brings Qt GUI with it: only
// a run asked for a PDF loads it, and it must be loaded before the application object, which it makes.

// Whether the command line asks for a PDF ("--pdf FILE").
bool asksForPdf(int argc, char* argv[]);

// The application object: for a PDF the module's QGuiApplication on the offscreen platform, else a
// QCoreApplication. When the module cannot be loaded, a QCoreApplication and the reason in `failure`.
std::unique_ptr<QCoreApplication> makeCalculatorApplication(int& argc, char* argv[], bool pdf,
                                                            QString& failure);

// Writes the document through the module loaded at start. Throws Error naming the file or the module.
void writeReportPdfByModule(const QString& path, const ReportDocument& document,
                            const QString& programFolder);
