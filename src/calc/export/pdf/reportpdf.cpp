#include "calc/export/pdf/reportpdf.h"

#include "buildsettings.h"
#include "core/atomicfile.h"

#include "calc/export/pdf/tablegrids.h"
#include "calc/export/reporthtml.h"
#include "core/error.h"
#include "core/fileerrortext.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

namespace {
// Laid out for the writer's resolution within its margins, a strip at the foot kept for "第 1 页 共 3 页":
// QTextDocument::print() numbers pages with a bare digit and adds 2 cm margins of its own.
// False when `cancelled` was set before the last page.
bool printPages(QTextDocument& document, QPdfWriter& writer, const std::atomic<bool>* cancelled) {
    QPainter painter(&writer);
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    layout->setPaintDevice(&writer);
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    // In the typesetter's 96-dpi pixels; the layout scales them to the writer's.
    constexpr qreal FooterPixels = 28;
    frame.setMargin(0);
    frame.setBottomMargin(FooterPixels);
    document.rootFrame()->setFrameFormat(frame);
    const QSizeF page(writer.width(), writer.height());
    document.setPageSize(page);
    const int pages = document.pageCount();
    const QFont footerFont = document.defaultFont();
    for (int index = 0; index < pages; ++index) {
        if (cancelled && cancelled->load())
            return false;
        if (index > 0)
            writer.newPage();
        painter.save();
        painter.translate(0, -index * page.height());
        const QRectF view(0, index * page.height(), page.width(), page.height());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        painter.restore();
        painter.setFont(footerFont);
        painter.setPen(Qt::black);
        const qreal strip = FooterPixels * writer.logicalDpiY() / 96.0;
        painter.drawText(QRectF(0, page.height() - strip, page.width(), strip),
                         Qt::AlignHCenter | Qt::AlignBottom,
                         QStringLiteral("第 %1 页 共 %2 页").arg(index + 1).arg(pages));
    }
    return true;
}
} // namespace

bool writeReportPdf(const QString& path, const ReportDocument& report, const std::atomic<bool>* cancelled) {
    requireReportSize(report);
    QTextDocument document;
    // The manual's CJK font, embedded by the PDF; smaller, for the width of the results table.
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPointSizeF(9);
    document.setDefaultFont(font);
    int figure = 0;
    for (const ReportBlock& block : report.blocks) {
        if (block.kind == ReportBlock::Kind::Figure)
            document.addResource(QTextDocument::ImageResource,
                                 QUrl(QStringLiteral("figure%1.png").arg(++figure)),
                                 QImage::fromData(block.figure.png, "PNG"));
    }
    document.setHtml(reportHtml(report));
    drawTableGrids(document, 2);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("无法写入文件 %1：%2").arg(path, fileErrorText(file, true)));
    {
        QPdfWriter writer(&file);
        writer.setTitle(report.title);
        writer.setCreator(QString::fromUtf8(BuildSettings::ProductName));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(report.a3 ? QPageSize::A3 : QPageSize::A4),
                                         report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        if (!printPages(document, writer, cancelled)) {
            file.cancelWriting(); // the old file stays
            return false;
        }
    }
    if (!commitWhole(file))
        throw Error(QStringLiteral("无法写入文件 %1：%2").arg(path, fileErrorText(file, true)));
    return true;
}
