#include "ui/pipes/pipesheetpdf.h"

#include "buildsettings.h"
#include "core/atomicfile.h"

#include "calc/pipes/pipeexport.h"
#include "core/error.h"
#include "core/fileerrortext.h"
#include "ui/text/tablegrids.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

void writePipeSheetPdf(const QString& path, const PipeSheetView& view) {
    QTextDocument document;
    // The manual's CJK font, embedded by the PDF; smaller, for the width of the results table.
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPointSizeF(9);
    document.setDefaultFont(font);
    document.setMarkdown(pipeSheetMarkdown(view));
    drawTableGrids(document, 2);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("无法写入文件 %1：%2").arg(path, fileErrorText(file, true)));
    {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("雨水管渠水力计算书"));
        writer.setCreator(QString::fromUtf8(BuildSettings::ProductName));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        document.print(&writer);
    }
    if (!commitWhole(file))
        throw Error(QStringLiteral("无法写入文件 %1：%2").arg(path, fileErrorText(file, true)));
}
