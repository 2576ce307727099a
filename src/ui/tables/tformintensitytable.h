#pragma once

#include "calc/export/reportdocument.h"
#include "ui/common/formulachooser.h"
#include "ui/tables/tablemodel.h"

#include <QWidget>

class BackgroundRun;
class IdfChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;

// "强度表与曲线": the intensity table of a formula or city over P × t, the formulas it is compared with, the
// IDF curves, and their export. Every cell is the main window's run for the same P and t.
class TFormIntensityTable : public QWidget {
    Q_OBJECT

public:
    explicit TFormIntensityTable(FormulaCatalogue& catalogue, QWidget* parent = nullptr);

    // Opens on a selection as the main window holds it (entry 0-based).
    void choose(const QString& province, const QString& city, int entry);

    const TableComparison& comparison() const { return m_comparison; }
    const IntensityTableModel& model() const { return m_model; }
    IdfChartView& chartView() const { return *m_chart; }

    // What is wrong with the typed P or t, while it is shown instead of a table; empty when the table is
    // the inputs'.
    const QString& inputFault() const { return m_inputFault; }
    // The table's calculation, on a worker when it is large.
    BackgroundRun& run() const { return *m_run; }

    // The exports the buttons offer, to a path chosen already. Throw Error naming the file and the reason,
    // or the input fault when there is no table for the inputs.
    void exportCsv(const QString& path) const;
    void exportXlsx(const QString& path) const;
    void exportPng(const QString& path) const;
    void exportSvg(const QString& path) const;
    // The 计算书 of the tables shown, with the IDF curves as drawn; throws Error as the exports do.
    ReportDocument reportDocument(const ReportTitleBlock& titleBlock) const;
    // What the save dialogs propose: the city and formula, what the file holds, the unit.
    QString defaultFileName(const QString& what, const QString& suffix) const;
    // The folder a save dialog starts in when its kind of file has none of its own: the last export's
    // (of any window), else Documents, else home.
    QString exportFolder();

private slots:
    void FormulaChooserMainChange();
    void EditListsFinished();
    void ButtonDefaultDurationsClick();
    void ButtonAddCompareClick();
    void ButtonRemoveCompareClick();
    void ComboBoxUnitChange();
    void ComboBoxShownChange();
    void ButtonCopyClick();
    void ButtonExportClick();
    void ButtonExportReportClick();
    void ButtonNotesDetailClick();

private:
    QWidget* buildControls();
    QWidget* buildButtons();
    void connectControls();
    // The calculation (tformintensitytablerun.cpp).
    void buildRun();
    void recompute();
    // The layouts of m_comparison in another unit, on a worker when large.
    void relayout();
    struct Computed;
    void showComputed(Computed& computed);
    void showInputFault(const QString& fault);
    void requireCurrentTable() const;
    void refreshView();
    void refreshChart();
    TableUnit unit() const;
    QString firstLabel() const;

    FormulaChooser* m_chooser;
    QPushButton* m_addCompare;
    QPushButton* m_removeCompare;
    QListWidget* m_compareList;
    QLineEdit* m_periods;
    QLineEdit* m_durations;
    QPushButton* m_defaultDurations;
    QComboBox* m_unit;
    QComboBox* m_shown;
    QComboBox* m_curvePeriod;
    QCheckBox* m_logAxes;
    QTableView* m_table;
    IdfChartView* m_chart;
    QLabel* m_notes;
    QPushButton* m_notesDetail;
    QLabel* m_hover;
    QLabel* m_error;
    QPushButton* m_copy;
    QList<QPushButton*> m_exportButtons;

    BackgroundRun* m_run;
    IntensityTableModel m_model;
    std::vector<IntensitySelection> m_compared; // compared with the chooser's selection, in order
    TableComparison m_comparison;
    std::vector<IntensitySource> m_sources; // the comparison's, for the 计算书 to state their formulas
    QList<TableLayout> m_layouts;
    QString m_inputFault;           // P or t does not read: nothing is shown, copied or exported
    bool m_durationsEdited = false; // the user's own t list stays when the formula changes
};
