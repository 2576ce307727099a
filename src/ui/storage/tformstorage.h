#pragma once

#include "calc/export/reportdocument.h"
#include "calc/storage/storagecalc.h"
#include "calc/storms/designstorm.h"
#include "ui/common/exportpath.h"
#include "ui/common/formulachooser.h"
#include "ui/storage/storagework.h"

#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>

class QChart;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "调蓄池计算": the peak-shaving volume of a catchment (or a worksheet segment's outlet) from the chosen
// formula's design storm, with the hydrographs, emptying, the 2021 checks and the old edition's estimates.
// The numbers are those of pluvane-calc storage.
class TFormStorage : public QWidget {
    Q_OBJECT

public:
    explicit TFormStorage(FormulaCatalogue& catalogue, QWidget* parent = nullptr);
    ~TFormStorage() override;

    // Opens on the main window's selection and computes.
    void choose(const QString& province, const QString& city, int entry);
    // The catchment of a worksheet segment: its accumulated F and ψ, its t as tc; the note says whose.
    void setCatchment(double areaHa, double psi, double tcMin, const QString& note);

    const std::optional<StorageResult>& result() const { return m_result; }
    // The result as text, as pluvane-calc storage prints it.
    QString resultText() const;
    // Writes the result; the format follows the suffix (.csv, .xlsx, .docx, else the 计算书 as PDF).
    // Returns the message shown, empty on success.
    QString exportTo(const QString& path);
    // The 计算书 of the result on show, with the chart as it is shown; throws Error when there is none.
    ReportDocument reportDocument(const ReportTitleBlock& titleBlock) const;

private:
    QWidget* stormTab();
    QWidget* outflowTab();
    QWidget* oldTab();
    void calculate();
    StorageWork workOfInputs() const;
    void runInBackground(const StorageWork& work);
    void finish(const StorageOutcome& outcome);
    StorageDesign designOfInputs() const;
    void showResult();
    void showPeriod(int index);
    void clearResult(const QString& fault);
    QString exportAs(ExportKind kind, const QString& path);
    void exportWithDialog(ExportKind kind);
    void exportReport();

    FormulaChooser* m_chooser;
    QLineEdit* m_periods = nullptr;
    QLineEdit* m_length = nullptr;
    QLineEdit* m_step = nullptr;
    QLineEdit* m_ratio = nullptr;
    QComboBox* m_method = nullptr;
    QLineEdit* m_area = nullptr;
    QLineEdit* m_psi = nullptr;
    QLineEdit* m_tc = nullptr;
    QLabel* m_catchmentNote = nullptr;
    QLineEdit* m_outflow = nullptr;
    QLineEdit* m_emptyFlow = nullptr;
    QComboBox* m_emptying = nullptr;
    QLineEdit* m_efficiency = nullptr;
    QLineEdit* m_target = nullptr;
    QLineEdit* m_downstream = nullptr;
    QLineEdit* m_freeboard = nullptr;
    QGroupBox* m_oldSeparate = nullptr;
    QGroupBox* m_oldCombined = nullptr;
    QGroupBox* m_oldThrottle = nullptr;
    QList<QLineEdit*> m_separateEdits;
    QList<QLineEdit*> m_combinedEdits;
    QList<QLineEdit*> m_throttleEdits;
    QLabel* m_fault = nullptr;
    QComboBox* m_period = nullptr;
    QChart* m_chart = nullptr;
    QPlainTextEdit* m_results = nullptr;
    QList<QPushButton*> m_exports;
    QString m_rNote;
    QString m_catchmentText; // the segment a catchment came from, until F, ψ or tc is edited
    std::optional<StorageResult> m_result;
    bool m_running = false;
    std::shared_ptr<std::atomic_bool> m_cancel; // of the calculation on a worker thread
};
