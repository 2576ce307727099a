/*
 * Reads a list of return periods, a storm length, a time step and a peak ratio, has a design storm
 * computed from them and shows it as chart, table and check text with export buttons. Control runs
 * from calculate, which validates the inputs on the window's thread, through a BackgroundRun that
 * builds a Computed, to showComputed or clearStorm. Both end in m_storm, the state the exports
 * depend on: without it they refuse. Beside this runs the origin of r: showOffer, adoptOfferedR
 * and stormLengthChanged keep m_rNote, m_offer and m_adoptedFor in step, and the note goes into
 * the table made with the storm.
 */
#include "ui/storms/tformdesignstorm.h"

#include "buildsettings.h"
#include "calc/decimaltext.h"
#include "calc/numbertext.h"
#include "calc/storms/swmmtext.h"
#include "core/atomicfile.h"
#include "core/boundedread.h"
#include "core/error.h"
#include "core/memoryfault.h"
#include "ui/common/backgroundrun.h"
#include "ui/common/chartparts.h"
#include "ui/common/columnresize.h"
#include "ui/common/exportbuttons.h"
#include "ui/common/mainthreadlookup.h"
#include "ui/common/periodstext.h"
#include "ui/common/stormsettingsfields.h"
#include "ui/storms/stormtablemodel.h"
#include "ui/storms/stormviews.h"

#include <QChartView>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The note r starts with; it gives way to another once the user types an r or adopts an offered
// one.
const QString AssumedR = QStringLiteral("假定值，请按工程取用");
// Storms of fewer blocks (over all return periods) are computed at once on the window's thread.
constexpr std::int64_t InlineBlocks = 20000;
// Rows measured for the table's column widths: a column's numbers have the same decimals.
constexpr int MeasuredRows = 200;

QString programVersion() {
    return QString::fromUtf8(BuildSettings::ProgramVersion);
}

// Turns a field's text into a number or throws an Error that names the field and quotes what was
// typed. calculate catches it and shows that message, so no default value stands in for bad text.
double numberOf(const QLineEdit* edit, const QString& name) {
    const std::optional<double> value = parseDecimal(edit->text());
    if (!value)
        throw Error(QStringLiteral("%1应为数值：%2").arg(name, edit->text()));
    return *value;
}

} // namespace

// A run's storm with its table and check lines, made on the worker; or why there is none.
struct TFormDesignStorm::Computed {
    // showComputed tests only fault before it dereferences this, so a path that leaves it empty
    // has to fill fault.
    std::optional<DesignStorm> storm;
    StormTable table;
    QString checks;
    QString fault;
};

// The order of construction matters: buildInputs creates the fields and labels that showOffer
// reads, and showOffer runs last, once they all exist. The chooser comes first, in the initializer
// list, because its selection is part of every offer.
TFormDesignStorm::TFormDesignStorm(FormulaCatalogue& catalogue, QWidget* parent)
    : QWidget(parent), m_chooser(new FormulaChooser(catalogue, this)) {
    setObjectName(QStringLiteral("FormDesignStorm"));
    setWindowTitle(QStringLiteral("设计暴雨雨型"));
    m_patterns = std::make_unique<CatalogueStormPatterns>(catalogue);
    auto* layout = new QVBoxLayout(this);
    m_chooser->setObjectName(QStringLiteral("StormFormulaChooser"));
    layout->addWidget(m_chooser);
    auto* inputs = new QWidget(this);
    buildInputs(inputs);
    layout->addWidget(inputs);

    m_fault = new QLabel(this);
    m_fault->setObjectName(QStringLiteral("LabelFault"));
    m_fault->setStyleSheet(QStringLiteral("color: #b00020"));
    m_fault->setWordWrap(true);
    m_fault->hide();
    layout->addWidget(m_fault);
    m_run = new BackgroundRun(this);
    m_run->setInlineLimit(InlineBlocks);
    layout->addWidget(m_run->panel());
    // A cancelled run leaves the window empty with a hint on how to start again, rather than
    // showing the storm of an earlier calculation. A failed run takes the same way out, with its
    // own message.
    connect(m_run, &BackgroundRun::cancelled, this,
            [this] { clearStorm(QStringLiteral("已取消计算：按「计算」或在输入框中按 Enter 重新计算")); });
    connect(m_run, &BackgroundRun::failed, this, &TFormDesignStorm::clearStorm);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    m_chart = new QChart();
    // Beside the bars, one entry under another: a row below cuts two entries per P to "P=…".
    m_chart->legend()->setAlignment(Qt::AlignRight);
    m_chart->legend()->setShowToolTips(true);
    auto* chartView = new QChartView(m_chart, splitter);
    chartView->setObjectName(QStringLiteral("ChartStorm"));
    chartView->setRenderHint(QPainter::Antialiasing);
    // Tall enough for a legend that names nine return periods; the window still fits 1920 × 1080 at 150 %.
    chartView->setMinimumHeight(320);
    auto* lower = new QSplitter(Qt::Horizontal, splitter);
    m_table = new QTableView(lower);
    m_table->setObjectName(QStringLiteral("TableStorm"));
    m_tableModel = new StormTableModel(m_table);
    m_table->setModel(m_tableModel);
    m_table->verticalHeader()->hide(); // the first column numbers the blocks
    // Sized once per storm, never by measuring each of 10,000 rows.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setResizeContentsPrecision(MeasuredRows);
    m_checks = new QPlainTextEdit(lower);
    m_checks->setObjectName(QStringLiteral("MemoChecks"));
    m_checks->setReadOnly(true);
    // A widget built with a splitter as its parent joins it in order of construction. Index 0 is
    // therefore the table and 1 the check text here, and in the outer splitter 0 is the chart and
    // 1 this lower pair; building them in another order would swap the shares.
    lower->setStretchFactor(0, 3);
    lower->setStretchFactor(1, 2);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);

    auto* exports = new QHBoxLayout;
    exports->addStretch();
    // The names the SWMM export gives its gages and series; another storm in the same model needs others.
    auto* prefixLabel = new QLabel(QStringLiteral("SWMM名称前缀"), this);
    m_swmmPrefix = inputLineEdit(QStringLiteral("EditSwmmPrefix"), QString(), this);
    m_swmmPrefix->setToolTip(QStringLiteral("雨量计与时间序列名为 RG_前缀_P2、TS_前缀_P2；留空用默认前缀"
                                            "（雨型与公式、T、Δt、r 的摘要）。只用英文字母、数字、_ - ."));
    prefixLabel->setBuddy(m_swmmPrefix);
    exports->addWidget(prefixLabel);
    exports->addWidget(m_swmmPrefix);
    // The buttons returned are kept as one group, which calculate and clearStorm disable and
    // showComputed enables again.
    m_exports = addExportButtons(
        exports, this,
        {{"ButtonExportCsv", "导出CSV…", ExportKind::Csv},
         {"ButtonExportXlsx", "导出XLSX…", ExportKind::Xlsx},
         {"ButtonExportSwmm", "导出SWMM…", ExportKind::SwmmInput}},
        [this](ExportKind kind) { exportWithDialog(kind); }, [this] { exportReport(); });
    layout->addLayout(exports);

    // Another formula only refreshes the offer for r. The storm on show stays that of the formula
    // it was computed with until the next calculation, which is why reportDocument compares the
    // labels.
    connect(m_chooser, &FormulaChooser::selectionChanged, this, &TFormDesignStorm::showOffer);
    resize(980, 760);
    showOffer();
}

// Fills the panel with the settings fields, the button and the note on r, then wires them up. The
// connections come last because stormLengthChanged ends in showOffer, which writes to the note
// label and the adopt button.
void TFormDesignStorm::buildInputs(QWidget* panel) {
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    auto* second = new QFormLayout;
    const StormSettingsFields fields = addStormSettingsFields(*form, *second, panel);
    m_periods = fields.periods;
    m_length = fields.length;
    m_step = fields.step;
    m_ratio = fields.ratio;
    m_method = fields.method;
    row->addLayout(form);

    auto* calculate = new QPushButton(QStringLiteral("计算"), panel);
    calculate->setObjectName(QStringLiteral("ButtonCalculate"));
    calculate->setDefault(true);
    second->addRow(QString(), calculate);
    row->addLayout(second);

    auto* notes = new QVBoxLayout;
    m_ratioNote = new QLabel(panel);
    m_ratioNote->setObjectName(QStringLiteral("LabelPeakRatio"));
    m_ratioNote->setWordWrap(true);
    m_ratioNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_adoptR = new QPushButton(panel);
    m_adoptR->setObjectName(QStringLiteral("ButtonAdoptPeakRatio"));
    m_adoptR->hide();
    notes->addWidget(m_ratioNote);
    notes->addWidget(m_adoptR, 0, Qt::AlignLeft);
    notes->addStretch();
    row->addLayout(notes, 1);

    connect(calculate, &QPushButton::clicked, this, &TFormDesignStorm::calculate);
    for (QLineEdit* edit : {m_periods, m_length, m_step, m_ratio})
        connect(edit, &QLineEdit::returnPressed, this, &TFormDesignStorm::calculate);
    // textChanged also fires when code sets the text, so the offer and the note on r follow the
    // storm length however it came to change.
    connect(m_length, &QLineEdit::textChanged, this, &TFormDesignStorm::stormLengthChanged);
    // This window computes on Enter: an edit stops a run of the inputs as they were, so its storm never
    // shows beside inputs it was not built from; Enter starts the run of the new ones.
    for (QLineEdit* edit : {m_periods, m_length, m_step, m_ratio})
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (m_run->isRunning())
                m_run->cancel();
        });
    // textEdited fires for typing only. The setText in adoptOfferedR therefore doesn't pass
    // through here, and an adopted r isn't at once relabelled as the user's own. With textChanged
    // in its place the two cases could not be told apart.
    connect(m_ratio, &QLineEdit::textEdited, this, [this] {
        m_rNote = QStringLiteral("用户给定");
        m_adoptedFor.reset();
    });
    connect(m_adoptR, &QPushButton::clicked, this, &TFormDesignStorm::adoptOfferedR);
    m_rNote = AssumedR;
}

// Computes with whatever the fields hold at the moment; only the formula is taken from the
// arguments.
void TFormDesignStorm::choose(const QString& province, const QString& city, int entry) {
    m_chooser->choose(province, city, entry);
    showOffer();
    calculate();
}

// Takes ownership and destroys the source used before. The r in its field stays as it is and only
// the offer is looked up again; a null source means that nothing is offered.
void TFormDesignStorm::setPatternSource(std::unique_ptr<StormPatternSource> patterns) {
    m_patterns = std::move(patterns);
    showOffer();
}

// The sourced r for the chosen city and storm length, offered with its citation; otherwise the assumption.
void TFormDesignStorm::showOffer() {
    // Cleared first, so that an unreadable length, a missing province, no matching pattern or an
    // Error from the source all end the same way: no offer and a hidden button.
    m_offer.reset();
    const IntensitySelection selection = m_chooser->selection();
    const std::optional<double> T = parseDecimal(m_length->text());
    if (m_patterns && T && !selection.province.isEmpty()) {
        try {
            // The list lives only inside this block, so the pattern found is copied into m_offer
            // instead of being kept as a pointer.
            const QList<StormPattern> patterns = m_patterns->patterns(selection.province, selection.city);
            if (const StormPattern* pattern = patternForDuration(patterns, *T))
                m_offer = *pattern;
        } catch (const Error&) {
            // no offer: the storm itself does not need one
        }
    }
    // Shows the r text as it stands in the field, even if it isn't a number, followed by its
    // origin. A sourced value is appended as a proposal and changes nothing until the button is
    // pressed.
    QString text = QStringLiteral("r = %1：%2。").arg(m_ratio->text(), m_rNote);
    if (m_offer) {
        text += QStringLiteral("来源给出 %1 %2 历时 %3 分钟 r = %4（%5）：%6")
                    .arg(m_offer->city, m_offer->area, shortestText(m_offer->stormDuration),
                         shortestText(m_offer->r), m_offer->method, m_offer->citation);
        m_adoptR->setText(QStringLiteral("采用 r = %1").arg(shortestText(m_offer->r)));
    }
    m_adoptR->setVisible(m_offer.has_value());
    m_ratioNote->setText(text);
}

// Puts the offered r in its field and records where it came from. m_adoptedFor remembers the storm
// length the source gave it for, so that stormLengthChanged can withdraw the claim later. The
// closing calculate also redraws the note, through showOffer.
void TFormDesignStorm::adoptOfferedR() {
    if (!m_offer)
        return;
    m_ratio->setText(shortestText(m_offer->r));
    m_rNote = QStringLiteral("采用来源值：%1 %2 历时 %3 分钟")
                  .arg(m_offer->city, m_offer->area, shortestText(m_offer->stormDuration));
    m_adoptedFor = m_offer->stormDuration;
    calculate();
}

// A sourced r belongs to its storm length: for another T it is only the user's number.
void TFormDesignStorm::stormLengthChanged() {
    const std::optional<double> T = parseDecimal(m_length->text());
    // Text that is no number counts as a different length. With an r adopted for 120 minutes,
    // deleting the last digit leaves 12, so the note turns into a user's value at that keystroke.
    // Typing the 0 again doesn't bring the source back, because m_adoptedFor has been reset; the
    // offer has to be adopted once more.
    if (m_adoptedFor && (!T || *T != *m_adoptedFor)) {
        m_rNote = QStringLiteral("用户给定（来源值对应历时 %1 分钟，与当前T不同）")
                      .arg(shortestText(*m_adoptedFor));
        m_adoptedFor.reset();
    }
    showOffer();
}

// An empty message hides the label, so the same call both reports a fault and clears it.
void TFormDesignStorm::showFault(const QString& message) {
    m_fault->setText(message);
    m_fault->setVisible(!message.isEmpty());
}

// Collects and checks the inputs, then starts the run. A fault in the inputs never reaches the
// worker: it is caught here, and the storm on show is removed along with it.
void TFormDesignStorm::calculate() {
    std::optional<QString> fault;
    StormSettings settings;
    IntensitySelection selection;
    try {
        // Typing an r changes m_rNote without redrawing the label, so the label is brought up to
        // date here.
        showOffer();
        if (!m_chooser->hasFormula())
            throw Error(QStringLiteral("没有选择公式"));
        settings.returnPeriods = returnPeriodsOfText(m_periods->text());
        settings.T = numberOf(m_length, QStringLiteral("降雨历时T"));
        settings.dt = numberOf(m_step, QStringLiteral("时间步长Δt"));
        settings.r = numberOf(m_ratio, QStringLiteral("雨峰位置系数r"));
        // Relies on the order of the combo box: its first item must be the Chicago method, and
        // whatever else is chosen counts as alternating blocks.
        settings.method =
            m_method->currentIndex() == 0 ? StormMethod::Chicago : StormMethod::AlternatingBlocks;
        // Checked before the blocks are counted, so T / dt is formed only from settings that
        // passed.
        const QString settingsFault = stormSettingsFault(settings);
        if (!settingsFault.isEmpty())
            throw Error(settingsFault);
        selection = m_chooser->selection();
    } catch (const Error& error) {
        fault = error.message();
    } catch (const std::bad_alloc&) {
        fault = outOfMemoryText(QStringLiteral("设计暴雨雨型"));
    }
    if (fault) {
        // Cancelled before the fault is shown, so that the message left in the window is the fault
        // and not the text of the cancelled handler.
        m_run->cancel();
        clearStorm(*fault);
        return;
    }
    // The exports wait for the storm of these inputs.
    for (QPushButton* button : m_exports)
        button->setEnabled(false);
    // The size of the job, which decides between computing at once and using the worker. Three
    // return periods with T = 120 and dt = 5 give 3 × 24 = 72 blocks, far below InlineBlocks. The
    // quotient is rounded because a division such as 0.3 / 0.1 comes out just under 3 in binary
    // and truncation would lose a block.
    const std::int64_t blocks =
        std::int64_t(settings.returnPeriods.size()) * std::llround(settings.T / settings.dt);
    // The job may run off the window's thread, so it gets copies of the selection, the settings
    // and the note on r and touches no widget. What it makes goes back as a Computed to the second
    // function, which updates the window.
    m_run->start<Computed>(
        QStringLiteral("设计暴雨"), blocks,
        [selection, settings, rNote = m_rNote, context = m_run](CalculationProgress& progress) {
            Computed computed;
            try {
                const MainThreadLookup lookup(selection.catalogue, context, progress);
                computed.storm =
                    buildDesignStorm(IntensitySource(lookup.redirect(selection)), settings, &progress);
                computed.table = stormTable(*computed.storm, rNote, programVersion());
                computed.checks = stormCheckText(*computed.storm);
            } catch (const Error& error) {
                // Drops whatever was finished before the exception, such as a storm whose table
                // failed, so a result with a fault carries nothing else. Errors travel back as
                // text in the result instead of leaving the job as exceptions.
                computed = {};
                computed.fault = error.message();
            } catch (const std::bad_alloc&) {
                computed = {};
                computed.fault = outOfMemoryText(QStringLiteral("设计暴雨雨型"));
            }
            return computed;
        },
        [this](Computed& computed) { showComputed(computed); });
}

// Puts a finished result on show, or clears the window if the result holds a fault. The storm and
// the table are moved out, so computed is used up afterwards.
void TFormDesignStorm::showComputed(Computed& computed) {
    if (!computed.fault.isEmpty()) {
        clearStorm(computed.fault);
        return;
    }
    m_storm = std::move(computed.storm);
    showFault({});
    showStormChart(m_chart, *m_storm);
    // The method is read from the storm's own settings, not from the combo box, which may have
    // been changed since the run began.
    m_chart->setTitle(QStringLiteral("%1，%2").arg(m_storm->label, methodName(m_storm->settings.method)));
    m_tableModel->setTable(std::move(computed.table));
    // Comes after setTable, because the widths are measured from the rows now in the model.
    resizeColumnsToContentsInTurns(m_table);
    m_checks->setPlainText(computed.checks);
    // Shows the prefix an export will use if the field is left empty; it is derived from the storm
    // and so changes with it.
    m_swmmPrefix->setPlaceholderText(swmmDefaultPrefix(*m_storm));
    for (QPushButton* button : m_exports)
        button->setEnabled(true);
}

// The inputs stay as typed; a storm that no longer matches them is not left on show.
void TFormDesignStorm::clearStorm(const QString& fault) {
    // With the storm gone, exportAs returns a message, exportWithDialog does nothing and
    // reportDocument throws, even if they are called without the buttons.
    m_storm.reset();
    showFault(fault);
    clearChart(m_chart);
    m_tableModel->setTable({});
    m_checks->clear();
    for (QPushButton* button : m_exports)
        button->setEnabled(false);
}

QString TFormDesignStorm::exportTo(const QString& path) {
    // Only the last suffix counts, in any case: "a.b.CSV" is written as CSV. Anything other than
    // csv and xlsx, including no suffix at all, is written as SWMM input.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return exportAs(suffix == u"csv"    ? ExportKind::Csv
                    : suffix == u"xlsx" ? ExportKind::Xlsx
                                        : ExportKind::SwmmInput,
                    path);
}

// Writes the storm in the given format and returns the message, empty on success. An Error while
// writing is also shown in the window; the two refusals at the top are only returned.
QString TFormDesignStorm::exportAs(ExportKind kind, const QString& path) {
    // During a run m_storm still holds the storm of the calculation before, so an export now would
    // write numbers that are about to be replaced.
    if (m_run->isRunning())
        return QStringLiteral("雨型仍在计算中：计算完成后再导出");
    if (!m_storm)
        return QStringLiteral("没有可导出的雨型");
    try {
        // The table is built again from the storm, because the one made by the worker was moved
        // into the table model.
        if (kind == ExportKind::Csv)
            writeSheetCsv(path, stormSheet(stormTable(*m_storm, m_rNote, programVersion())));
        else if (kind == ExportKind::Xlsx)
            writeSheetsXlsx(path, {stormSheet(stormTable(*m_storm, m_rNote, programVersion()))});
        else
            writeSwmmRainfall(path, swmmRainfall(*m_storm, programVersion(), m_swmmPrefix->text().trimmed()));
    } catch (const Error& error) {
        showFault(error.message());
        return error.message();
    }
    return {};
}

void TFormDesignStorm::exportWithDialog(ExportKind kind) {
    if (!m_storm || m_run->isRunning())
        return;
    const QString suffix = filterSuffix(exportFilter(kind));
    const QString path = askExportPath(this, kind, QStringLiteral("导出设计暴雨"),
                                       exportFileName(m_storm->label, QStringLiteral("设计暴雨"), suffix));
    // An empty path means that no file was chosen. The message from exportAs can be ignored here,
    // since it shows a writing error itself.
    if (!path.isEmpty())
        exportAs(kind, path);
}
