#pragma once

#include "calc/export/reportdocument.h"

#include <QByteArray>
#include <QList>

// The XML parts of a .docx package, apart from its zip.
namespace docx {
// A picture the body refers to as word/media/imageN.png by relationship rIdImageN.
struct Media {
    QByteArray png;
    int number = 0;
};

QByteArray contentTypes(bool hasImages);
QByteArray packageRelationships();
QByteArray coreProperties(const ReportDocument& document);
QByteArray documentRelationships(const QList<Media>& media);
QByteArray styles();
QByteArray header(const ReportDocument& document);
QByteArray footer();
// The body; the figures' pictures in the order their relationships are numbered.
QByteArray body(const ReportDocument& document, QList<Media>& media);
} // namespace docx
