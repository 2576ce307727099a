#pragma once

#include "calc/export/reportdocument.h"
#include "catalogue/formulacatalogue.h"
#include "ui/fit/fitshown.h"

#include <QWidget>
#include <functional>

class BackgroundRun;
class FormulaChooser;
class FitChart;
class LeastSquaresSolver;
class QComboBox;
class QFileDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class ResidualHeatTable;
class SheetReader;

// "公式拟合与校核": a designer pastes the official P × t table of a city (or reads it from a CSV, XLSX or ODS
// file), fits the total or the single-return-period formulas (or checks a chosen formula against the table),
// reads the coefficients, the error figures, the residuals and the curves, and saves a fitted formula as a
// user formula. It fits with `solver` and reads .xlsx and .ods files with `sheets`, the program's own, which
// outlive it.
class TFormFit : public QWidget {
    Q_OBJECT

public:
    TFormFit(FormulaCatalogue& catalogue, LeastSquaresSolver& solver, SheetReader& sheets,
             QWidget* parent = nullptr);

    // The formula to check against, as the main window has it chosen.
    void choose(const QString& province, const QString& city, int entry);
    // What is shown now (empty before the first fit or check).
    const FitShown& shown() const { return m_shown; }
    // The 计算书 of the fit or check shown, with the chart as drawn; throws Error when none is shown.
    ReportDocument reportDocument(const ReportTitleBlock& titleBlock) const;
    // The fit or check, on a worker when the table is large.
    BackgroundRun& run() const { return *m_run; }

signals:
    // "保存为自定义公式": the fitted formula of the chosen row, with its type, coefficients, condition and a
    // source text saying from what it was fitted and with which error figures, and the province and city
    // chosen in the window; the receiver opens the add dialog prefilled with them.
    void saveRequested(const TFormulaObject& formula, const QString& province, const QString& city);

private:
    void ButtonPasteClick();
    void ButtonOpenClick();
    void EditTableChange();
    void ComboUnitChange();
    void ButtonFitClick();
    void ButtonCheckClick();
    void ButtonSaveClick();
    void TableFormulasSelectionChanged();
    QPushButton* makeReportButton(QWidget* parent);
    void ButtonExportReportClick();
    // The fit or check shown, kept for its 计算书 (the chart's picture given at export).
    void keepFitReport(const FitTable& table, const TableFit& fit);
    void keepCheckReport(const FitTable& table, const IntensitySelection& selection,
                         const FitFigures& figures);

    FitTable readTable();
    void showResult(FitShown shown, const QString& heading);
    void showError(const QString& message);
    void clearResult(const QString& status, const QString& style);
    void clearOutdatedResult(const QString& status);

    FormulaChooser* m_chooser;
    QPlainTextEdit* m_table;
    QComboBox* m_unit;
    QComboBox* m_form;
    QPushButton* m_save;
    QLabel* m_status;
    QTableWidget* m_formulas;
    QLabel* m_figures;
    ResidualHeatTable* m_residuals;
    FitChart* m_chart;
    QFileDialog* m_openDialog;
    BackgroundRun* m_run;
    FitShown m_shown;
    LeastSquaresSolver& m_solver;
    SheetReader& m_sheets;
    QString m_tableName; // the file the table was read from; empty for a pasted or edited table
    QPushButton* m_exportReport = nullptr;
    std::function<ReportDocument(const ReportTitleBlock&, const QByteArray&)> m_report; // none: nothing shown
};
