/*
 * Writes table layouts as CSV or XLSX and a chart view as PNG or SVG; the failures raised here go
 * through one helper, which puts the path in the platform's form.
 */
#include "ui/tables/tableexport.h"
#include "core/fileerrortext.h"

#include "core/atomicfile.h"
#include "core/error.h"

#include <QBuffer>
#include <QChartView>
#include <QDir>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace {
Error writeFailure(const QString& path, const QString& reason) {
    return Error(QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(path), reason));
}
} // namespace

void writeTablesCsv(const QString& path, const QList<TableLayout>& layouts) {
    writeFileAtomically(path, layoutsCsv(layouts));
}

void writeTablesXlsx(const QString& path, const QList<TableLayout>& layouts) {
    QList<ExportSheet> sheets;
    for (const TableLayout& layout : layouts)
        sheets << exportSheet(layout);
    writeSheetsXlsx(path, sheets);
}

void writeChartPng(const QString& path, QChartView& view) {
    // The image is encoded in memory first, so a failed encoding throws before the target is
    // touched.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!view.grab().save(&buffer, "PNG"))
        throw writeFailure(path, QStringLiteral("无法生成图片"));
    writeFileAtomically(path, png);
}

void writeChartSvg(const QString& path, QChartView& view) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw writeFailure(path, fileErrorText(file, true));
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    // Size and view box match, so one widget pixel is one SVG unit.
    generator.setSize(view.size());
    generator.setViewBox(view.rect());
    generator.setTitle(view.chart()->title());
    QPainter painter(&generator);
    view.render(&painter);
    // The generator writes its document out when painting ends, so this must come before the
    // commit.
    painter.end();
    if (!commitWhole(file))
        throw writeFailure(path, fileErrorText(file, true));
}
