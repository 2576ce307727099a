/*
 * Prints a report's blocks to a PDF: the figures go into a text document as image resources, the
 * HTML made from the same report is set over them, and the pages are written through a save file.
 * Failing to open or commit that file throws Error with the path in its text.
 */
#include "ui/pipes/pipesheetpdf.h"

#include "buildsettings.h"
#include "core/atomicfile.h"

#include "calc/export/reporthtml.h"
#include "core/error.h"
#include "core/fileerrortext.h"
#include "ui/text/tablegrids.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

void writeReportPdf(const QString& path, const ReportDocument& report) {
    QTextDocument document;
    // The manual's CJK font, embedded by the PDF; smaller, for the width of the results table.
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPointSizeF(9);
    document.setDefaultFont(font);
    // Counts the figures alone, from 1 in block order: the blocks text, figure, text, figure
    // register figure1.png and figure2.png. The HTML must name its images by the same numbers to
    // find them.
    int figure = 0;
    for (const ReportBlock& block : report.blocks) {
        if (block.kind == ReportBlock::Kind::Figure)
            document.addResource(QTextDocument::ImageResource,
                                 QUrl(QStringLiteral("figure%1.png").arg(++figure)),
                                 QImage::fromData(block.figure.png, "PNG"));
    }
    document.setHtml(reportHtml(report));
    drawTableGrids(document, 2);

    // The text goes to a temporary file until the commit, so a throw before it leaves an existing
    // PDF as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("无法写入文件 %1：%2").arg(path, fileErrorText(file, true)));
    {
        // Scoped so that the writer is done with the file before the commit.
        QPdfWriter writer(&file);
        writer.setTitle(report.title);
        writer.setCreator(QString::fromUtf8(BuildSettings::ProductName));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(report.a3 ? QPageSize::A3 : QPageSize::A4),
                                         report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        // Not paginated beforehand: print() breaks the pages itself and numbers each at its foot.
        document.print(&writer);
    }
    if (!commitWhole(file))
        throw Error(QStringLiteral("无法写入文件 %1：%2").arg(path, fileErrorText(file, true)));
}
