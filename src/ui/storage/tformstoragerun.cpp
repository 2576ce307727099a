/*
 * Reads the form into a StorageWork, runs it, and shows or exports the outcome. calculate()
 * gathers the inputs, with faults thrown as Error by the field readers, then runs the work at once
 * or through runInBackground(), and ignores further calls while m_running is set. Both ways end in
 * finish(), which either stores m_result and calls showResult() or empties the display through
 * clearResult(). Display and exports take their numbers from m_result and not from the fields, so
 * a result must be in place before showResult() runs.
 */
#include "ui/storage/tformstorage.h"

#include "buildsettings.h"
#include "calc/decimaltext.h"
#include "calc/numbertext.h"
#include "calc/storage/storageoutput.h"
#include "core/atomicfile.h"
#include "core/boundedread.h"
#include "core/error.h"
#include "core/memoryfault.h"
#include "ui/common/chartparts.h"
#include "ui/common/periodstext.h"
#include "ui/common/reportexport.h"
#include "ui/storage/storagechart.h"
#include "ui/storage/storagework.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {
QString programVersion() {
    return QString::fromUtf8(BuildSettings::ProgramVersion);
}

// The name a message gives a field: its form label without the unit.
double numberOf(const QLineEdit* edit, const QString& name) {
    const std::optional<double> value = parseDecimal(edit->text().trimmed());
    if (!value)
        throw Error(edit->text().trimmed().isEmpty()
                        ? QStringLiteral("请输入%1").arg(name)
                        : QStringLiteral("%1应为数值：%2%3")
                              .arg(name, shortQuote(edit->text()), numberTextHint(edit->text())));
    return *value;
}

// Blank text gives nullopt, so a value left out stays distinct from a typed 0; text that is not a
// number still throws.
std::optional<double> optionalOf(const QLineEdit* edit, const QString& name) {
    if (edit->text().trimmed().isEmpty())
        return std::nullopt;
    return numberOf(edit, name);
}

// Values keep the order of edits, which the callers rely on when they index them. The first bad
// field throws, named by its box and its accessible name.
QList<double> boxNumbers(const QList<QLineEdit*>& edits, const QString& box) {
    QList<double> values;
    for (const QLineEdit* edit : edits)
        values << numberOf(edit, QStringLiteral("%1的%2").arg(box, edit->accessibleName()));
    return values;
}
} // namespace

// Throws at the first fault, so one message is shown at a time. The design fields are read before
// the storm fields: a blank area is reported ahead of a bad return period.
StorageWork TFormStorage::workOfInputs() const {
    if (!m_chooser->hasFormula())
        throw Error(QStringLiteral("没有选择公式"));
    StorageWork work;
    work.selection = m_chooser->selection();
    work.design = designOfInputs();
    work.rNote = m_rNote;
    StormSettings& settings = work.settings;
    settings.returnPeriods = returnPeriodsOfText(m_periods->text());
    settings.T = numberOf(m_length, QStringLiteral("降雨历时T"));
    settings.dt = numberOf(m_step, QStringLiteral("时间步长Δt"));
    settings.r = numberOf(m_ratio, QStringLiteral("雨峰位置系数r"));
    settings.method = m_method->currentIndex() == 0 ? StormMethod::Chicago : StormMethod::AlternatingBlocks;
    if (const QString fault = stormSettingsFault(settings); !fault.isEmpty())
        throw Error(fault);
    return work;
}

StorageDesign TFormStorage::designOfInputs() const {
    StorageDesign d;
    d.catchment = {numberOf(m_area, QStringLiteral("汇水面积F")),
                   numberOf(m_psi, QStringLiteral("径流系数ψ")),
                   numberOf(m_tc, QStringLiteral("集水时间tc"))};
    d.catchmentNote = m_catchmentText;
    d.outflowLs = numberOf(m_outflow, QStringLiteral("出流限值Q出"));
    d.outflowNote = QStringLiteral("用户给定");
    d.emptyFlowLs = optionalOf(m_emptyFlow, QStringLiteral("放空流量"));
    d.emptying = m_emptying->currentIndex() == 0 ? EmptyingMode::Gravity : EmptyingMode::Pump;
    d.efficiency = optionalOf(m_efficiency, QStringLiteral("排放效率η"));
    d.targetHours = optionalOf(m_target, QStringLiteral("放空时间目标"));
    d.downstreamLs = optionalOf(m_downstream, QStringLiteral("下游管渠排水能力"));
    d.freeboardM = optionalOf(m_freeboard, QStringLiteral("超高"));
    // An unchecked box is not read, so blank or wrong text in it cannot stop the calculation. The
    // edit lists must hold their fields in the order used here, two for this one and five for each
    // of the others.
    if (m_oldSeparate->isChecked()) {
        const QList<double> v = boxNumbers(m_separateEdits, QStringLiteral("分流制估算"));
        d.oldSeparate = OldSeparateInputs{v[0], v[1]};
    }
    if (m_oldCombined->isChecked()) {
        const QList<double> v = boxNumbers(m_combinedEdits, QStringLiteral("合流制估算"));
        d.oldCombined = OldCombinedInputs{v[0], v[1], v[2], v[3], v[4]};
    }
    if (m_oldThrottle->isChecked()) {
        const QList<double> v = boxNumbers(m_throttleEdits, QStringLiteral("脱过系数法"));
        d.oldThrottle = OldThrottleInputs{v[0], v[1], v[2], v[3], v[4]};
    }
    return d;
}

void TFormStorage::calculate() {
    if (m_running)
        return;
    StorageWork work;
    try {
        work = workOfInputs();
    } catch (const Error& error) {
        clearResult(error.message());
        return;
    }
    // A small job finishes before this call returns. Nothing else in the form holds its cancel
    // flag, so it cannot be cancelled, and the empty callback means no progress is shown.
    if (work.blockCount() <= StorageWorkOnWindowThread)
        finish(runStorageWork(work, std::make_shared<std::atomic_bool>(false), {}));
    else
        runInBackground(work);
}

// Many long storms: on a worker thread, with the P done shown and a button that stops after the current one.
void TFormStorage::runInBackground(const StorageWork& work) {
    m_running = true;
    // The last result no longer matches the inputs: nothing is on show until the new one comes.
    clearResult({});
    // A fresh flag for each run, owned jointly by the member, the dialog's handler and the worker,
    // so it lives as long as the last of them needs it.
    m_cancel = std::make_shared<std::atomic_bool>(false);
    // The worker stores its count here and the timer below copies it to the dialog, because
    // widgets may be touched only from the window's thread.
    const auto done = std::make_shared<std::atomic_int>(0);
    const int count = int(work.settings.returnPeriods.size());
    auto* dialog = new QProgressDialog(QStringLiteral("正在计算 %1 个重现期的设计暴雨与调蓄量…").arg(count),
                                       QStringLiteral("取消"), 0, count, this);
    dialog->setObjectName(QStringLiteral("DialogProgress"));
    dialog->setWindowTitle(QStringLiteral("调蓄池计算"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(0);
    // By default the dialog would reset and hide itself on reaching count, which can happen before
    // the result arrives; it is the finished handler that removes it.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    connect(dialog, &QProgressDialog::canceled, this, [cancel = m_cancel] { cancel->store(true); });
    auto* timer = new QTimer(dialog);
    connect(timer, &QTimer::timeout, dialog, [dialog, done] { dialog->setValue(done->load()); });
    timer->start(100);
    auto* watcher = new QFutureWatcher<StorageOutcome>(this);
    // Connected before setFuture(), so that even a very quick run cannot finish unnoticed.
    // deleteLater() keeps the watcher, which is the sender here, alive until control is back in
    // the event loop, so result() can still be read.
    connect(watcher, &QFutureWatcher<StorageOutcome>::finished, this, [this, watcher, dialog] {
        dialog->deleteLater();
        watcher->deleteLater();
        m_running = false;
        finish(watcher->result());
    });
    // The lambda holds copies and shared pointers but not this, so the worker does not reach into
    // the form or its fields.
    watcher->setFuture(QtConcurrent::run([work, cancel = m_cancel, done] {
        return runStorageWork(work, cancel, [done](int value) { done->store(value); });
    }));
    dialog->show();
}

void TFormStorage::finish(const StorageOutcome& outcome) {
    if (outcome.cancelled) {
        clearResult(QStringLiteral("已取消计算"));
        return;
    }
    if (!outcome.result) {
        clearResult(outcome.fault);
        return;
    }
    m_result = outcome.result;
    showResult();
}

// The inputs stay as typed; a result that no longer matches them is not left on show.
void TFormStorage::clearResult(const QString& fault) {
    m_result.reset();
    m_fault->setText(fault);
    m_fault->setVisible(!fault.isEmpty());
    clearChart(m_chart);
    m_results->clear();
    const QSignalBlocker blocker(m_period);
    m_period->clear();
    for (QPushButton* button : m_exports)
        button->setEnabled(false);
}

void TFormStorage::showResult() {
    m_fault->hide();
    m_results->setPlainText(resultText());
    {
        // Items are added in the order of series, so a list index is also a series index. Signals
        // are held back because the first addItem() would already select index 0; showPeriod() is
        // called once by hand afterwards.
        const QSignalBlocker blocker(m_period);
        m_period->clear();
        for (const StorageSeries& series : m_result->series)
            m_period->addItem(QStringLiteral("P = %1 年").arg(shortestText(series.P)));
        // The largest P, the one that sizes the tank, on show first.
        m_period->setCurrentIndex(m_period->count() - 1);
    }
    showPeriod(m_period->currentIndex());
    for (QPushButton* button : m_exports)
        button->setEnabled(true);
}

void TFormStorage::showPeriod(int index) {
    // An empty list has current index -1, which is turned away here along with a missing result.
    if (!m_result || index < 0 || index >= m_result->series.size())
        return;
    showStorageChart(m_chart, m_result->series[index], m_result->design.outflowLs);
}

QString TFormStorage::resultText() const {
    return m_result ? storageText(*m_result) : QString();
}

QString TFormStorage::exportTo(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"csv" || suffix == u"xlsx")
        return exportAs(suffix == u"csv" ? ExportKind::Csv : ExportKind::Xlsx, path);
    if (!m_result)
        return QStringLiteral("没有可导出的计算结果");
    try {
        writeReportFile(path, reportDocument({}));
    } catch (const Error& error) {
        m_fault->setText(error.message());
        m_fault->show();
        return error.message();
    }
    return {};
}

QString TFormStorage::exportAs(ExportKind kind, const QString& path) {
    if (!m_result)
        return QStringLiteral("没有可导出的计算结果");
    try {
        if (kind == ExportKind::Csv)
            writeFileAtomically(path, sheetsCsv(storageSheets(*m_result, programVersion())));
        else
            writeSheetsXlsx(path, storageSheets(*m_result, programVersion()));
    } catch (const Error& error) {
        // The fault is shown here as well as returned, since exportWithDialog() drops the return
        // value. m_result is kept, so the export can be tried again.
        m_fault->setText(error.message());
        m_fault->show();
        return error.message();
    }
    return {};
}

// The engine's 计算书 with the chart on show, when it shows the result.
ReportDocument TFormStorage::reportDocument(const ReportTitleBlock& titleBlock) const {
    if (!m_result)
        throw Error(QStringLiteral("没有可导出的计算结果"));
    ReportDocument document = storageReport(*m_result, titleBlock);
    // The picture is of whichever period is selected, not necessarily the largest, so the caption
    // takes the list's text. With no such view, an empty chart or an empty picture, the report
    // goes out without this figure.
    auto* view = findChild<QChartView*>(QStringLiteral("ChartStorage"));
    if (view && !view->chart()->series().isEmpty()) {
        const QByteArray png = widgetPng(view);
        if (!png.isEmpty())
            document.addFigure(
                {QStringLiteral("进流、出流与存水过程线（%1）").arg(m_period->currentText()), png});
    }
    return document;
}

void TFormStorage::exportWithDialog(ExportKind kind) {
    if (!m_result)
        return;
    const QString suffix = filterSuffix(exportFilter(kind));
    const QString path =
        askExportPath(this, kind, QStringLiteral("导出调蓄池计算"),
                      exportFileName(m_result->storm.label, QStringLiteral("调蓄池"), suffix));
    if (!path.isEmpty())
        exportAs(kind, path);
}

void TFormStorage::exportReport() {
    if (!m_result)
        return;
    exportReportWithDialog(this, m_result->storm.label, QStringLiteral("调蓄池计算书"),
                           [this](const ReportTitleBlock& block) { return reportDocument(block); });
}
