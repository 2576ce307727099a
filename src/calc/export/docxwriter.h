#pragma once

#include "calc/export/reportdocument.h"

#include <QByteArray>
#include <QString>

// The 计算书 as a Word document (WordprocessingML), for designers who file their submissions from the
// institute's Word or WPS template. No Debian library writes .docx from C++, so the package is written
// here: the parts with QXmlStreamWriter, the zip with zlib.

// The whole .docx package.
QByteArray reportDocxBytes(const ReportDocument& document);
// Replaces the file whole or leaves the old one; throws Error naming the file when it cannot be written.
void writeReportDocx(const QString& path, const ReportDocument& document);
