// The window's 计算书, PDF or Word, through the export every window shares.
#include "ui/fit/tformfit.h"

#include "calc/fit/fitdocument.h"
#include "core/error.h"
#include "ui/common/reportexport.h"
#include "ui/fit/fitchart.h"

#include <QLabel>
#include <QPushButton>

// Call it once while the window is built: it stores the button in m_exportReport, and a second
// call would overwrite that pointer. The button starts disabled because m_report is still empty
// then.
QPushButton* TFormFit::makeReportButton(QWidget* parent) {
    m_exportReport = new QPushButton(QStringLiteral("导出计算书…"), parent);
    m_exportReport->setObjectName(QStringLiteral("ButtonExportReport"));
    m_exportReport->setEnabled(false);
    connect(m_exportReport, &QPushButton::clicked, this, &TFormFit::ButtonExportReportClick);
    return m_exportReport;
}

void TFormFit::keepFitReport(const FitTable& table, const TableFit& fit) {
    // The lambda holds copies of the table, the fit and the file name, so the document matches the
    // result it was kept for even after the window's table or m_tableName changes. Only the title
    // block and the picture come in at export.
    m_report = [table, fit, name = m_tableName](const ReportTitleBlock& block, const QByteArray& png) {
        return fitReportDocument(table, name, fit, block, png);
    };
}

void TFormFit::keepCheckReport(const FitTable& table, const IntensitySelection& selection,
                               const FitFigures& figures) {
    // The source keeps the selection's formulas, and so the one the document states.
    const auto source = std::make_shared<IntensitySource>(selection);
    const FitCheck check{selection.label, figures};
    // std::function copies its target, so the source sits behind a shared_ptr: the copies share
    // one source, and it lives as long as m_report does. That keeps the pointer from
    // chosenFormula() usable during the call.
    m_report = [table, source, check, name = m_tableName](const ReportTitleBlock& block,
                                                          const QByteArray& png) {
        return checkReportDocument(table, name, check,
                                   source->isAutomatic() ? nullptr : source->chosenFormula(), block, png);
    };
}

ReportDocument TFormFit::reportDocument(const ReportTitleBlock& titleBlock) const {
    if (!m_report)
        throw Error(QStringLiteral("没有可导出的结果：请先拟合或校核"));
    // The chart is rendered at this moment, not when the result was kept.
    return m_report(titleBlock, widgetPng(m_chart));
}

void TFormFit::ButtonExportReportClick() {
    if (!m_report)
        return;
    const QString label = m_tableName.isEmpty() ? QStringLiteral("官方表") : m_tableName;
    // A fitted formula can be saved; a checked one is the catalogue's.
    const bool fitted = !m_shown.rows.empty() && m_shown.rows.front().record.has_value();
    exportReportWithDialog(this, label, fitted ? QStringLiteral("拟合计算书") : QStringLiteral("校核计算书"),
                           [this](const ReportTitleBlock& block) { return reportDocument(block); });
}
