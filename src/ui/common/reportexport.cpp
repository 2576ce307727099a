#include "ui/common/reportexport.h"

#include "calc/export/docxwriter.h"
#include "calc/export/pdf/reportpdf.h"
#include "core/error.h"
#include "core/memoryfault.h"
#include "ui/common/exportpath.h"
#include "ui/common/titleblockdialog.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QMessageBox>

ReportTitleBlocks& ReportTitleBlocks::of(QObject* anchor) {
    QObject* root = anchor;
    while (root->parent())
        root = root->parent();
    if (auto* blocks = root->findChild<ReportTitleBlocks*>(QString(), Qt::FindDirectChildrenOnly))
        return *blocks;
    return *new ReportTitleBlocks(root);
}

QByteArray widgetPng(QWidget* widget) {
    QByteArray png;
    if (!widget || !widget->isVisible() || widget->size().isEmpty())
        return png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    widget->grab().save(&buffer, "PNG");
    return png;
}

void writeReportFile(const QString& path, const ReportDocument& document) {
    if (QFileInfo(path).suffix().compare(u"docx", Qt::CaseInsensitive) == 0)
        writeReportDocx(path, document);
    else
        writeReportPdf(path, document);
}

QString exportReportWithDialog(QWidget* window, const QString& label, const QString& what,
                               const ReportBuilder& build) {
    ReportTitleBlocks& blocks = ReportTitleBlocks::of(window);
    ReportTitleBlock block = blocks.last;
    if (!askTitleBlock(window, block))
        return {};
    blocks.last = block;
    ExportRequest request{ExportKind::Pdf,
                          QStringLiteral("导出计算书"),
                          {exportFilter(ExportKind::Pdf), exportFilter(ExportKind::Docx)},
                          0,
                          exportFileName(label, what, QStringLiteral("pdf"))};
    request.dialogName = QStringLiteral("DialogSave");
    const ExportChoice choice = askExportFile(window, ExportFolders::of(window), request);
    if (choice.path.isEmpty())
        return {};
    QString path = choice.path;
    // A name without either extension gets the chosen type's.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != u"pdf" && suffix != u"docx")
        path += choice.filter == 1 ? QStringLiteral(".docx") : QStringLiteral(".pdf");
    const QString title = QStringLiteral("导出计算书");
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        writeReportFile(path, build(block));
        QApplication::restoreOverrideCursor();
        return path;
    } catch (const Error& error) {
        QApplication::restoreOverrideCursor();
        QMessageBox::warning(window, title, error.message());
    } catch (const std::bad_alloc&) {
        QApplication::restoreOverrideCursor();
        QMessageBox::warning(window, title, outOfMemoryText(title));
    }
    return {};
}
