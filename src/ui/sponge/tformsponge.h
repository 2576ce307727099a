#pragma once

#include "calc/export/reportdocument.h"
#include "calc/fit/sheetreader.h"
#include "calc/sponge/spongerun.h"
#include "ui/common/exportpath.h"

#include <QWidget>
#include <functional>
#include <optional>

class BackgroundRun;
class QChart;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// "海绵城市源头控制": a station's daily series read and summarised, its 年径流总量控制率 curve (GB 50014-2021
// 附录 A), the design rainfall of the plan's rate or the rate of a depth, the reference value when asked, the
// surfaces and facilities, and the 容积法 check; exported as CSV, XLSX and a 计算书 (PDF or Word). The
// numbers are those of pluvane-calc sponge: both take them from runSponge and spongeLines.
class TFormSponge : public QWidget {
    Q_OBJECT

public:
    // sheets: how .xlsx and .ods series are read (the spreadsheet module).
    explicit TFormSponge(SheetReader& sheets, QWidget* parent = nullptr);

    // The calculation windows open on the main window's formula; this one uses none.
    void choose(const QString& province, const QString& city, int entry);

    // Reads a file into the window, as its buttons do after their dialogs; false when it was refused (the
    // reason is shown, what was on show stays). A series file larger than InlineSeriesBytes is read, with its
    // curve, off the window's thread (seriesReading()); true then means the reading has started, and a
    // refusal is shown when it ends.
    bool openSeries(const QString& path);
    static constexpr qint64 InlineSeriesBytes = 64 * 1024;
    BackgroundRun& seriesReading() const { return *m_reading; }
    bool openSurfaces(const QString& path);
    bool openFacilities(const QString& path);

    // The run on show, if the inputs give one.
    const std::optional<SpongeRun>& run() const { return m_run; }
    // Writes the run on show; the format follows the suffix (.csv, .xlsx, .docx, else the 计算书 as PDF).
    // Returns the message shown, empty on success.
    QString exportTo(const QString& path);
    // The 计算书 of the run on show, with the curve as it is shown; throws Error when there is none.
    ReportDocument reportDocument(const ReportTitleBlock& titleBlock) const;

private:
    QWidget* buildInputs();
    QWidget* buildSiteTables();
    void calculate();
    void showFault(const QString& message);
    // No run on show, only the fault (none: the hint of what to give).
    void showNothing(const QString& fault);
    SpongeInputs inputsOfFields() const;
    // Reads the series with its curve; `under` a new choice of the gaps box: a refusal leaves no series on
    // show, since the one shown was read under the old choice.
    bool readSeries(const QString& path, bool underNewChoice);
    void keepSeries(const QString& path, DailySeries series, ControlCurve curve);
    void dropSeries(const QString& fault);
    void chooseFileFor(bool (TFormSponge::*open)(const QString&), const QString& title);
    // Reads a surfaces or facilities file and shows it: a refusal names the file and leaves the table as it
    // was.
    bool openSiteTable(const QString& path, const std::function<void(const QString& text)>& show);
    QString exportAs(ExportKind kind, const QString& path);
    void exportWithDialog(ExportKind kind);
    void exportReport();
    QString reportLabel() const;

    SheetReader& m_sheets;
    BackgroundRun* m_reading;
    std::optional<DailySeries> m_series;
    std::optional<ControlCurve> m_curve; // of m_series
    QString m_seriesName;
    QString m_seriesPath; // of the series on show
    QString m_askedPath;  // the file last asked for, read or refused
    QCheckBox* m_acceptGaps = nullptr;
    QLabel* m_seriesLabel = nullptr;
    QLineEdit* m_rate = nullptr;
    QLineEdit* m_depth = nullptr;
    QComboBox* m_between = nullptr;
    QComboBox* m_reference = nullptr;
    QLabel* m_fault = nullptr;
    QLabel* m_verdict = nullptr;
    QChart* m_chart = nullptr;
    QPlainTextEdit* m_result = nullptr;
    QTableWidget* m_surfaces = nullptr;
    QTableWidget* m_facilities = nullptr;
    QList<QPushButton*> m_exports;
    std::optional<SpongeRun> m_run;
};
