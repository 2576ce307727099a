/*
 * Runs the storm sewer worksheet window: it gathers the formula, the design values and the table
 * rows, computes the sheet and shows it in the table, the profile and the checks. Almost every
 * edit leads to compute(), which reads the controls on the window's thread, empties m_view and
 * starts a run over copies; the run's outcome comes back to showComputed(), which fills m_view or
 * passes on to showFailure(). Exports take the sheet through requireView(), so they get a finished
 * one or the reason there is none. Controls are built first, then the runs, then the connections,
 * since a connected control may call compute() at once.
 */
#include "ui/pipes/tformpipes.h"
#include "ui/pipes/pipestoragemenu.h"

#include "calc/decimaltext.h"
#include "calc/numbertext.h"
#include "calc/pipes/pipecsv.h"
#include "calc/pipes/pipereport.h"
#include "core/error.h"
#include "core/memoryfault.h"
#include "ui/common/backgroundrun.h"
#include "ui/common/columnresize.h"
#include "ui/common/formulachooser.h"
#include "ui/common/mainthreadlookup.h"
#include "ui/pipes/pipecheckspanel.h"
#include "ui/pipes/pipeprofilepanel.h"
#include "ui/pipes/pipetablemodel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Networks of fewer segments are computed at once on the window's thread (about 2.5 µs a segment).
constexpr std::int64_t InlineSegments = 10000;
// Rows measured for the columns' widths: 200,000 rows are not measured each keystroke.
constexpr int MeasuredRows = 200;

// Throws Error with the field's name and the text as typed for anything but a number above zero:
// 0, -1 and abc are all refused.
double positiveField(const QLineEdit* edit, const QString& what) {
    const std::optional<double> value = parseDecimal(edit->text());
    if (!value || *value <= 0)
        throw Error(QStringLiteral("%1须为正数：%2").arg(what, edit->text()));
    return *value;
}
} // namespace

// What a run hands back: the sheet with its checks, or why there is none.
struct TFormPipes::Computed {
    // Empty exactly when the run failed, and then failure holds the message; showComputed() tells
    // the two cases apart by this member.
    std::optional<PipeSheetView> view;
    QString failure;
    QString checksNote; // why there are no checks, when there are none
};

TFormPipes::TFormPipes(FormulaCatalogue& catalogue, QWidget* parent)
    : QWidget(parent), m_catalogue(catalogue) {
    setObjectName(QStringLiteral("FormPipes"));
    setWindowTitle(QStringLiteral("雨水管渠计算表"));
    // Comes before the runs because their panels are placed by the position of m_status in the
    // layout built here.
    buildControls();
    m_run = new BackgroundRun(this);
    m_run->setInlineLimit(InlineSegments);
    // A second run of its own, so that an export and a recomputation do not share one run's state
    // or progress panel.
    m_swmmRun = new BackgroundRun(this);
    m_swmmRun->setInlineLimit(InlineSegments);
    m_swmmRun->setPanelText(QStringLiteral("%1…"));
    m_swmmRun->panel()->setObjectName(QStringLiteral("PanelSwmmProgress"));
    // Under the table, beside the status that names the sheet on show; the calculation's and the SWMM
    // export's side by side in the one row kept for them.
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
        auto* panels = new QHBoxLayout;
        panels->addWidget(m_run->panel(), 1);
        panels->addWidget(m_swmmRun->panel(), 1);
        // Inserting at the index of the status label puts the panels just above it.
        box->insertLayout(box->indexOf(m_status), panels);
    }
    m_table->horizontalHeader()->setResizeContentsPrecision(MeasuredRows);
    // A cancelled run brings no sheet, and compute() has already emptied m_view, so the window has
    // to leave the calculating state by way of a failure.
    connect(m_run, &BackgroundRun::cancelled, this,
            [this] { showFailure(QStringLiteral("已取消计算：改动输入或按「计算」重新计算")); });
    connect(m_run, &BackgroundRun::failed, this, &TFormPipes::showFailure);
    // A failed export says nothing about the sheet on show, so it gets a message box and the
    // status and results stay.
    connect(m_swmmRun, &BackgroundRun::failed, this, [this](const QString& message) {
        QMessageBox::warning(this, QStringLiteral("导出SWMM模型"), message);
    });
    // Connected after m_run exists, because the handlers lead to compute(), which uses it.
    connectControls();
    resize(1280, 760);
    // The table is still empty and P blank, so this first call ends in showFailure() and the
    // status line says why there is no result.
    compute();
}

// The object name is how connectControls() finds the button again, so both places must spell it
// alike. The button is also kept in m_buttons.
QPushButton* TFormPipes::addButton(const QString& name, const QString& text) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    m_buttons << button;
    return button;
}

void TFormPipes::buildControls() {
    m_chooser = new FormulaChooser(m_catalogue, this);
    m_chooser->setObjectName(QStringLiteral("ChooserFormula"));
    m_formula = new QLabel(this);
    m_formula->setObjectName(QStringLiteral("LabelFormula"));
    m_formula->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_formula->setWordWrap(true);

    // The window owns the edit from the start; the layout it is added to later only places it.
    const auto edit = [this](const QString& name, const QString& text, int width) {
        auto* line = new QLineEdit(text, this);
        line->setObjectName(name);
        line->setMaximumWidth(width);
        return line;
    };
    // Left blank on purpose with the placeholder marking it as required: designFromControls()
    // refuses a blank P, while K starts at 1.
    m_P = edit(QStringLiteral("EditP"), {}, 80);
    m_P->setPlaceholderText(QStringLiteral("必填"));
    m_K = edit(QStringLiteral("EditK"), QStringLiteral("1"), 80);
    m_series = edit(QStringLiteral("EditSeries"), {}, 400);
    m_series->setMinimumWidth(280);
    m_series->setPlaceholderText(QStringLiteral("自动选径用，用户给定（mm，逗号分隔）"));
    m_legacy = new QCheckBox(QStringLiteral("旧规范 t = t1 + m·t2（不是 GB 50014-2021 的做法）  m ="), this);
    m_legacy->setObjectName(QStringLiteral("CheckLegacyM"));
    m_m = edit(QStringLiteral("EditM"), {}, 60);
    // Matches the unchecked box beside it; from then on the box's toggled signal switches the
    // edit.
    m_m->setEnabled(false);
    m_severalOutlets = new QCheckBox(QStringLiteral("允许多个出水口"), this);
    m_severalOutlets->setObjectName(QStringLiteral("CheckSeveralOutlets"));

    auto* parameters = new QHBoxLayout;
    parameters->addWidget(new QLabel(QStringLiteral("重现期P（年）"), this));
    parameters->addWidget(m_P);
    parameters->addWidget(new QLabel(QStringLiteral("流量校正系数K"), this));
    parameters->addWidget(m_K);
    parameters->addWidget(new QLabel(QStringLiteral("管径系列（mm）"), this));
    parameters->addWidget(m_series, 1);
    parameters->addWidget(m_legacy);
    parameters->addWidget(m_m);
    parameters->addWidget(m_severalOutlets);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton(QStringLiteral("ButtonAddRow"), QStringLiteral("添加行")));
    buttons->addWidget(addButton(QStringLiteral("ButtonDeleteRow"), QStringLiteral("删除行")));
    buttons->addWidget(addButton(QStringLiteral("ButtonRowUp"), QStringLiteral("上移")));
    buttons->addWidget(addButton(QStringLiteral("ButtonRowDown"), QStringLiteral("下移")));
    buttons->addWidget(addButton(QStringLiteral("ButtonPaste"), QStringLiteral("粘贴")));
    buttons->addWidget(addButton(QStringLiteral("ButtonCompute"), QStringLiteral("计算")));
    buttons->addStretch(1);
    // The files on a row of their own, so the window fits a 1920 × 1080 screen at 150 %.
    auto* files = new QHBoxLayout;
    files->addWidget(addButton(QStringLiteral("ButtonOpenNetwork"), QStringLiteral("打开管网CSV…")));
    files->addWidget(addButton(QStringLiteral("ButtonSaveNetwork"), QStringLiteral("保存管网CSV…")));
    files->addWidget(addButton(QStringLiteral("ButtonOpenProject"), QStringLiteral("打开项目…")));
    files->addWidget(addButton(QStringLiteral("ButtonSaveProject"), QStringLiteral("保存项目…")));
    files->addSpacing(16);
    files->addWidget(addButton(QStringLiteral("ButtonExportCsv"), QStringLiteral("导出CSV…")));
    files->addWidget(addButton(QStringLiteral("ButtonExportXlsx"), QStringLiteral("导出XLSX…")));
    files->addWidget(addButton(QStringLiteral("ButtonTitleBlock"), QStringLiteral("标题栏…")));
    files->addWidget(addButton(QStringLiteral("ButtonExportPdf"), QStringLiteral("导出计算书…")));
    files->addWidget(addButton(QStringLiteral("ButtonExportSwmm"), QStringLiteral("导出SWMM模型…")));
    files->addStretch(1);

    m_model = new PipeTableModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("TablePipes"));
    m_table->setModel(m_model);
    m_table->horizontalHeader()->setDefaultSectionSize(86);
    m_table->verticalHeader()->setDefaultSectionSize(24);
    m_table->setWordWrap(false);
    // Needs the table to exist; the menu reads the window's sheet when it is opened, not now.
    addSegmentStorageMenu(*this, m_table);
    m_profile = new PipeProfilePanel(this);
    m_profile->setObjectName(QStringLiteral("PanelProfile"));
    m_checks = new PipeChecksPanel(this);
    m_checks->setObjectName(QStringLiteral("PanelChecks"));
    // The profile and the checks share the lower part, so that the window fits 1366×768.
    auto* lower = new QTabWidget(this);
    lower->setObjectName(QStringLiteral("TabsLower"));
    lower->addTab(m_profile, QStringLiteral("纵断面"));
    lower->addTab(m_checks, QStringLiteral("重现期指引、内涝与改建校核"));
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_table);
    splitter->addWidget(lower);
    // Spare height is shared 3 to 2: of 100 extra pixels the table takes 60 and the tabs 40.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    m_profile->setMinimumHeight(250); // the path row and a chart of 220 px
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LabelStatus"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chooser);
    layout->addWidget(m_formula);
    layout->addLayout(parameters);
    layout->addLayout(buildElevationControls());
    layout->addLayout(buttons);
    layout->addLayout(files);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_status);
}

void TFormPipes::connectControls() {
    connect(m_chooser, &FormulaChooser::selectionChanged, this, [this] {
        // A formula picked by the user takes the place of the one saved in the project, which
        // would otherwise keep winning in currentSelection().
        m_projectFormula.reset();
        markModified();
        compute();
    });
    // Every input a project file holds marks the worksheet changed; a file's values are shown with the
    // signals blocked.
    for (QLineEdit* edit : {m_P, m_K, m_series, m_m}) {
        connect(edit, &QLineEdit::textChanged, this, &TFormPipes::markModified);
        connect(edit, &QLineEdit::textChanged, this, &TFormPipes::compute);
    }
    // Turning the old method on makes its coefficient editable. showDesign() blocks this signal
    // and sets the same state itself.
    connect(m_legacy, &QCheckBox::toggled, m_m, &QLineEdit::setEnabled);
    for (QCheckBox* check : {m_legacy, m_severalOutlets}) {
        connect(check, &QCheckBox::toggled, this, &TFormPipes::markModified);
        connect(check, &QCheckBox::toggled, this, &TFormPipes::compute);
    }
    connectElevationControls();
    connect(m_checks, &PipeChecksPanel::changed, this, &TFormPipes::markModified);
    // Marks the worksheet changed without a recomputation: the path decides what is drawn, not
    // what is calculated.
    connect(m_profile, &PipeProfilePanel::pathPicked, this, &TFormPipes::markModified);
    connect(m_checks, &PipeChecksPanel::changed, this, &TFormPipes::compute);
    connect(m_model, &PipeTableModel::inputsChanged, this, &TFormPipes::markModified);
    connect(m_model, &PipeTableModel::inputsChanged, this, &TFormPipes::compute);
    // Looks the button up by object name. A name that addButton() was not given yields null, and
    // the connection then fails at run time with a warning, not at compile time.
    const auto button = [this](const char* name) { return findChild<QPushButton*>(QLatin1String(name)); };
    connect(button("ButtonAddRow"), &QPushButton::clicked, this, &TFormPipes::ButtonAddRowClick);
    connect(button("ButtonDeleteRow"), &QPushButton::clicked, this, &TFormPipes::ButtonDeleteRowClick);
    // The step is in rows, so up is -1; moveCurrentRow() passes it on to the model unchanged.
    connect(button("ButtonRowUp"), &QPushButton::clicked, this, [this] { moveCurrentRow(-1); });
    connect(button("ButtonRowDown"), &QPushButton::clicked, this, [this] { moveCurrentRow(1); });
    connect(button("ButtonPaste"), &QPushButton::clicked, this, &TFormPipes::pasteClipboard);
    connect(button("ButtonCompute"), &QPushButton::clicked, this, &TFormPipes::compute);
    connect(button("ButtonOpenNetwork"), &QPushButton::clicked, this, &TFormPipes::ButtonOpenNetworkClick);
    connect(button("ButtonSaveNetwork"), &QPushButton::clicked, this, &TFormPipes::ButtonSaveNetworkClick);
    connect(button("ButtonOpenProject"), &QPushButton::clicked, this, &TFormPipes::ButtonOpenProjectClick);
    connect(button("ButtonSaveProject"), &QPushButton::clicked, this, &TFormPipes::ButtonSaveProjectClick);
    connect(button("ButtonExportCsv"), &QPushButton::clicked, this, [this] {
        exportWithDialog(ExportKind::Csv, QStringLiteral("雨水管渠计算表"), &TFormPipes::exportCsv);
    });
    connect(button("ButtonExportXlsx"), &QPushButton::clicked, this, [this] {
        exportWithDialog(ExportKind::Xlsx, QStringLiteral("雨水管渠计算表"), &TFormPipes::exportXlsx);
    });
    connect(button("ButtonTitleBlock"), &QPushButton::clicked, this, &TFormPipes::editTitleBlock);
    connect(button("ButtonExportPdf"), &QPushButton::clicked, this, [this] { exportReportWithDialog(); });
    connect(button("ButtonExportSwmm"), &QPushButton::clicked, this, [this] { exportSwmmWithDialog(); });
    // Ctrl+V in the table pastes cells copied from a spreadsheet at the current cell.
    auto* paste =
        new QShortcut(QKeySequence::Paste, m_table, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    // The shortcut is confined to the table and its children, so Ctrl+V in the P field or another
    // edit still pastes text there.
    connect(paste, &QShortcut::activated, this, &TFormPipes::pasteClipboard);
}

// Sets the starting formula from outside. The chooser's signal may mark the worksheet changed on
// the way, so the flag is put back to what it was, not to false: earlier edits stay unsaved.
void TFormPipes::choose(const QString& province, const QString& city, int entry) {
    // The selection the window opens on is not a change of the worksheet.
    const bool modified = m_modified;
    m_chooser->choose(province, city, entry);
    m_modified = modified;
    // Repeated here although the signal's handler does it too, so that the result does not depend
    // on the chooser emitting one, for instance when it already shows this formula.
    m_projectFormula.reset();
    compute();
}

// The formula to compute with: the one saved in the project while there is one, else the
// chooser's.
IntensitySelection TFormPipes::currentSelection() const {
    if (!m_projectFormula)
        return m_chooser->selection();
    IntensitySelection saved = *m_projectFormula;
    // The conversion is taken from the chooser even for a saved formula, so the user can change it
    // without losing the formula.
    saved.conversion = m_chooser->conversion();
    return saved;
}

// Reads the controls into a design, or throws Error for the first that cannot be used. The order
// is P, K, the sizes, the old coefficient, then the elevation controls, so with both P and K wrong
// the message is about P.
PipeDesign TFormPipes::designFromControls() const {
    PipeDesign design;
    // A blank P is the state the window opens in, so it gets a request to enter one and not a
    // complaint about a bad number.
    if (m_P->text().trimmed().isEmpty())
        throw Error(QStringLiteral("请输入设计重现期P（年）"));
    design.P = positiveField(m_P, QStringLiteral("重现期P"));
    design.K = positiveField(m_K, QStringLiteral("流量校正系数K"));
    // Commas of either width and white space separate, alone or in a run: 300, 400，500 gives three
    // sizes. Empty parts are skipped, so a trailing comma while typing is no error and a blank
    // field gives an empty series.
    const QStringList sizes =
        m_series->text().split(QRegularExpression(QStringLiteral("[,，\\s]+")), Qt::SkipEmptyParts);
    for (const QString& size : sizes) {
        const std::optional<double> value = parseDecimal(size);
        if (!value)
            throw Error(QStringLiteral("管径系列中不是数值：%1").arg(size));
        design.seriesMm << *value;
    }
    // Text left in the edit while the box is unchecked is not read, so it cannot fail the
    // computation.
    if (m_legacy->isChecked())
        design.legacyM = positiveField(m_m, QStringLiteral("折减系数m"));
    // The box says several outlets and the design says single outlet, hence the negation here and
    // in showDesign().
    design.singleOutlet = !m_severalOutlets->isChecked();
    readElevationControls(design);
    return design;
}

// The counterpart of designFromControls(), writing a design into the controls. It neither marks
// the worksheet changed nor computes for the controls blocked here; the caller has to compute.
void TFormPipes::showDesign(const PipeDesign& design) {
    // Without the blockers each setText() would start a computation from a mix of old and new
    // values, and loading a file would count as an edit. They are released when the function
    // returns.
    const QSignalBlocker blockP(m_P), blockK(m_K), blockSeries(m_series), blockM(m_m), blockLegacy(m_legacy),
        blockOutlets(m_severalOutlets);
    m_P->setText(significantText(design.P, 12));
    m_K->setText(significantText(design.K, 12));
    QStringList sizes;
    for (double size : design.seriesMm)
        sizes << significantText(size, 12);
    m_series->setText(sizes.join(u','));
    m_legacy->setChecked(design.legacyM.has_value());
    // The toggled signal that normally does this is blocked above.
    m_m->setEnabled(design.legacyM.has_value());
    m_m->setText(design.legacyM ? significantText(*design.legacyM, 12) : QString());
    m_severalOutlets->setChecked(!design.singleOutlet);
    showElevationControls(design);
}

// Shows the formula's label and lines, with a remark while the project's saved formula is the one
// in use.
void TFormPipes::showFormula(const IntensitySource& source) {
    QStringList lines{source.selection().label};
    lines << formulaLinesOf(source);
    if (m_projectFormula)
        lines << QStringLiteral("（项目文件中保存的公式，与当前数据库中的不同或已不在数据库中）");
    m_formula->setText(lines.join(u'\n'));
}

// Starts a computation from the controls as they are now. Faults that show while reading them end
// in showFailure() without a run; the heavy part works on copies, so further typing does not
// change its inputs.
void TFormPipes::compute() {
    // Until the run for these inputs is back there is nothing to export: the sheet on show is older.
    m_view.reset();
    // This is what requireView() quotes as the reason if an export is tried before the run is
    // back.
    m_failure = QStringLiteral("正在计算，完成后再导出");
    IntensitySelection selection;
    PipeSheetView view;
    std::optional<PipeCheckDesign> checkDesign;
    QString checksNote;
    const QString what = QStringLiteral("%1 个管段的计算").arg(m_model->rows().size());
    try {
        selection = currentSelection();
        const IntensitySource source(selection);
        // Shown before the rows and the design are looked at, so the formula is up to date even
        // when the table is empty or P is missing.
        showFormula(source);
        if (m_model->rows().isEmpty())
            throw Error(QStringLiteral("没有管段：添加行，或粘贴、打开管网"));
        view.design = designFromControls();
        view.formulaLabel = source.selection().label;
        view.formulaLines = formulaLinesOf(source);
        // Has its own handler because a bad entry in the checks must not cost the worksheet:
        // checkDesign stays empty and the note tells why.
        try {
            checkDesign = m_checks->design();
        } catch (const Error& error) {
            checksNote = QStringLiteral("未校核：%1").arg(error.message());
        }
    } catch (const Error& error) {
        // A run for earlier inputs may still be going; its sheet must not arrive after this
        // failure and stand beside inputs it was not made from.
        m_run->cancel();
        showFailure(error.message());
        return;
    } catch (const std::bad_alloc&) {
        m_run->cancel();
        showFailure(outOfMemoryText(what));
        return;
    }
    // The first function does the computation and may run on a worker, so it takes copies of all
    // it needs and touches no widget. The second receives its outcome and updates the window.
    m_run->start<Computed>(
        QStringLiteral("管渠计算表"), m_model->rows().size(),
        [selection, view, rows = m_model->rows(), checkDesign, checksNote, what,
         context = m_run](CalculationProgress& progress) mutable {
            Computed computed;
            computed.checksNote = checksNote;
            try {
                // Declared before the source that is built from its redirected selection, so it is
                // destroyed after that source.
                const MainThreadLookup lookup(selection.catalogue, context, progress);
                const IntensitySource source(lookup.redirect(selection));
                // Parsing the typed texts belongs to the run too, as a network may have many rows.
                // A text that cannot be read throws Error and becomes the failure.
                view.inputs = segmentsFromTexts(rows);
                view.sheet = computePipeWorksheet(view.inputs, view.design, source, &progress);
                // Three outcomes: nothing to check replaces the note, a usable design runs the
                // checks, and without a design neither branch is taken, so the note about the
                // panel's bad entry stays.
                if (checkDesign && !wantsPipeChecks(*checkDesign, view.inputs))
                    computed.checksNote =
                        QStringLiteral("未选城镇类型、内涝防治重现期或改建前径流系数：不做校核。");
                else if (checkDesign) {
                    // Checks that fail leave view.checks empty and a note, while the sheet
                    // computed above is still handed back.
                    try {
                        view.checks =
                            computePipeChecks(view.inputs, view.sheet, view.design, *checkDesign, source);
                    } catch (const Error& error) {
                        computed.checksNote = QStringLiteral("未校核：%1").arg(error.message());
                    }
                }
                view.usedFormulas = usedFormulasOf(source, view.sheet);
                // The last step, so an Error thrown earlier leaves the view empty, which is how
                // showComputed() recognises a failure.
                computed.view = std::move(view);
            } catch (const Error& error) {
                computed.failure = error.message();
            } catch (const std::bad_alloc&) {
                computed.view.reset();
                computed.failure = outOfMemoryText(what);
            }
            return computed;
        },
        [this](Computed& computed) { showComputed(computed); });
    // On a worker: the status names the run, not the sheet of the inputs before the edit.
    if (m_run->isRunning()) {
        // Below the inline limit the run is already over here and showComputed() has written the
        // status, which must not be overwritten; hence the test whether it is still running.
        m_status->setStyleSheet({});
        m_status->setText(QStringLiteral("正在计算…（%1）").arg(what));
    }
}

// Takes the outcome of a run into the window. The sheet is moved into m_view first, and the table,
// checks and profile are then filled from there, since computed.view no longer holds it.
void TFormPipes::showComputed(Computed& computed) {
    if (!computed.view) {
        showFailure(computed.failure);
        return;
    }
    m_view = std::move(computed.view);
    if (m_view->checks)
        m_checks->showChecks(*m_view->checks, m_view->inputs, m_view->sheet);
    else
        m_checks->showNothing(computed.checksNote);
    // There is a sheet now, so the text about a calculation in progress no longer applies.
    m_failure.clear();
    // Set before the columns are measured, so that the widths fit the new results.
    m_model->setResults(m_view->sheet);
    resizeColumnsToContentsInTurns(m_table);
    m_profile->showSheet(*m_view);
    int warnings = 0;
    // The total covers both sources: segments with 2, 0 and 1 warnings and 2 from the checks are
    // reported as 5.
    for (const PipeSegmentResult& result : m_view->sheet.segments)
        warnings += int(result.warnings.size());
    // Removes the red that an earlier failure left on the label.
    m_status->setStyleSheet({});
    if (m_view->checks)
        warnings += int(m_view->checks->warnings.size());
    m_status->setText(
        QStringLiteral("已计算 %1 个管段，%2 条警告（警告单元格以红色标出，悬停可见条文）。%3%4")
            .arg(m_view->sheet.segments.size())
            .arg(warnings)
            .arg(m_view->design.legacyM ? QStringLiteral("注意：t = t1 + m·t2 不是 GB 50014-2021 的做法。")
                                        : QString())
            .arg(m_view->checks ? QStringLiteral("校核警告见“重现期指引、内涝与改建校核”。") : QString()));
}

// Clears the table's results, the checks and the profile, so nothing on show belongs to other
// inputs, and keeps the message for requireView(). It does not touch m_view: compute() empties it
// before a run starts and before it reports a fault of its own.
void TFormPipes::showFailure(const QString& message) {
    m_failure = message;
    m_checks->showNothing(QStringLiteral("未计算：%1").arg(message));
    m_model->clearResults();
    m_profile->clear();
    m_status->setStyleSheet(QStringLiteral("color: #b00020;"));
    m_status->setText(QStringLiteral("未计算：%1").arg(message));
}

// Serves both the button and Ctrl+V. The model decides from the text whether the cells go in at
// the current cell or are appended as rows.
void TFormPipes::pasteClipboard() {
    try {
        m_model->paste(QApplication::clipboard()->text(), m_table->currentIndex());
    } catch (const Error& error) {
        QMessageBox::warning(this, QStringLiteral("粘贴"), error.message());
    } catch (const std::bad_alloc&) {
        QMessageBox::warning(this, QStringLiteral("粘贴"), outOfMemoryText(QStringLiteral("粘贴的表格")));
    }
}

void TFormPipes::ButtonAddRowClick() {
    const QModelIndex current = m_table->currentIndex();
    // Below the current row, or at the end when there is none, which for an empty table is row 0.
    const int row = current.isValid() ? current.row() + 1 : m_model->rowCount();
    m_model->insertRows(row, 1);
    // Makes the new row current, so the next click adds below it.
    m_table->setCurrentIndex(m_model->index(row, 0));
}

void TFormPipes::ButtonDeleteRowClick() {
    QList<int> rows;
    // The selection lists cells, so a row with three selected cells comes up three times and is
    // taken once.
    for (const QModelIndex& index : m_table->selectionModel()->selectedIndexes()) {
        if (!rows.contains(index.row()))
            rows << index.row();
    }
    // With nothing selected the row of the current cell is meant; without that either, nothing is
    // deleted.
    if (rows.isEmpty() && m_table->currentIndex().isValid())
        rows << m_table->currentIndex().row();
    // From the bottom up, since a removal shifts the rows below it. For rows 1 and 4, removing 1
    // first would turn 4 into 3 and the wrong row would go.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (int row : rows)
        m_model->removeRows(row, 1);
}

void TFormPipes::moveCurrentRow(int step) {
    const QModelIndex current = m_table->currentIndex();
    // The model refuses a move past either end, and the current cell then stays. Otherwise it
    // follows the moved row in the same column, so repeated clicks carry the row on.
    if (current.isValid() && m_model->moveRowBy(current.row(), step))
        m_table->setCurrentIndex(m_model->index(current.row() + step, current.column()));
}

// Gives the sheet on show or throws Error with the reason kept in m_failure, such as a run not yet
// finished. The reference is good until the next compute(), which empties m_view; work that
// outlasts this must copy the sheet.
const PipeSheetView& TFormPipes::requireView() const {
    if (!m_view)
        throw Error(QStringLiteral("没有计算结果：%1").arg(m_failure));
    return *m_view;
}
