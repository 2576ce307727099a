// The window's 计算书, PDF or Word, through the export every window shares.
#include "ui/tables/tformintensitytable.h"

#include "calc/tables/tabledocument.h"
#include "core/error.h"
#include "ui/common/reportexport.h"
#include "ui/tables/idfchart.h"

#include <QMessageBox>

ReportDocument TFormIntensityTable::reportDocument(const ReportTitleBlock& titleBlock) const {
    requireCurrentTable();
    return tableReportDocument(m_comparison, m_sources, unit(), titleBlock, widgetPng(m_chart));
}

void TFormIntensityTable::ButtonExportReportClick() {
    // Refused before anything is asked: there is nothing for the inputs to print.
    try {
        requireCurrentTable();
    } catch (const Error& error) {
        QMessageBox::warning(this, windowTitle(), error.message());
        return;
    }
    exportReportWithDialog(this, firstLabel(), QStringLiteral("暴雨强度表计算书"),
                           [this](const ReportTitleBlock& block) { return reportDocument(block); });
}
