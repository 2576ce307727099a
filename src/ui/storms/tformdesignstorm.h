#pragma once

#include "calc/export/reportdocument.h"
#include "calc/storms/designstorm.h"
#include "calc/storms/stormpatterns.h"
#include "ui/common/exportpath.h"
#include "ui/common/formulachooser.h"

#include <QWidget>
#include <memory>
#include <optional>

class BackgroundRun;
class QChart;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class StormTableModel;

// "设计暴雨雨型": a Chicago or alternating-block storm of the chosen formula for several return periods, with
// its chart, table, self-checks and export to CSV, XLSX and SWMM. The numbers are those of pluvane-calc
// storm.
class TFormDesignStorm : public QWidget {
    Q_OBJECT

public:
    explicit TFormDesignStorm(FormulaCatalogue& catalogue, QWidget* parent = nullptr);

    // Opens on the main window's selection and computes its storm.
    void choose(const QString& province, const QString& city, int entry);
    // Where sourced peak ratios come from; the built-in list unless replaced (e.g. by a catalogue table).
    void setPatternSource(std::unique_ptr<StormPatternSource> patterns);

    // The storm on show, if the last calculation gave one.
    const std::optional<DesignStorm>& storm() const { return m_storm; }
    // Writes the storm on show; the format follows the suffix (.csv, .xlsx, .inp/.txt for SWMM). Returns the
    // message shown, empty on success.
    QString exportTo(const QString& path);
    // The 计算书 of the storm on show, with its chart as drawn; throws Error when there is none, or when the
    // formula chosen is no longer the storm's.
    ReportDocument reportDocument(const ReportTitleBlock& titleBlock) const;
    // The storm's calculation, on a worker when it is large.
    BackgroundRun& run() const { return *m_run; }

private:
    void buildInputs(QWidget* panel);
    void calculate();
    void showOffer();
    void adoptOfferedR();
    void stormLengthChanged();
    // The file a button names (CSV, XLSX or SWMM), whatever the suffix typed.
    QString exportAs(ExportKind kind, const QString& path);
    void exportWithDialog(ExportKind kind);
    void exportReport();
    void showFault(const QString& message);
    // Nothing on show that the inputs no longer give: chart, table, checks, exports.
    void clearStorm(const QString& fault);
    struct Computed;
    void showComputed(Computed& computed);

    FormulaChooser* m_chooser;
    std::unique_ptr<StormPatternSource> m_patterns;
    QLineEdit* m_periods = nullptr;
    QLineEdit* m_length = nullptr;
    QLineEdit* m_step = nullptr;
    QLineEdit* m_ratio = nullptr;
    QComboBox* m_method = nullptr;
    QLabel* m_ratioNote = nullptr;
    QPushButton* m_adoptR = nullptr;
    QLabel* m_fault = nullptr;
    QChart* m_chart = nullptr;
    QTableView* m_table = nullptr;
    StormTableModel* m_tableModel = nullptr;
    BackgroundRun* m_run = nullptr;
    QPlainTextEdit* m_checks = nullptr;
    QList<QPushButton*> m_exports;
    QLineEdit* m_swmmPrefix = nullptr; // empty: the storm's default prefix, shown as the placeholder
    std::optional<DesignStorm> m_storm;
    std::optional<StormPattern> m_offer;
    QString m_rNote;
    std::optional<double> m_adoptedFor; // the storm length of an adopted sourced r
};
