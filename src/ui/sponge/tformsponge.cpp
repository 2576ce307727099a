/*
 * Builds the window that turns a daily rainfall series, a target rate or depth and two site tables
 * into one run, then shows and exports that run. Edits of the fields and tables lead to
 * calculate(), which gathers them through inputsOfFields(), hands them to runSponge and keeps the
 * result in m_run. Chart, text, verdict and exports are all taken from m_run, so they agree with
 * one another; when the inputs give no run, showNothing() empties them together. A series arrives
 * by way of m_reading, at once or later, and only a completed reading replaces the one in use.
 */
#include "ui/sponge/tformsponge.h"

#include "calc/decimaltext.h"
#include "calc/export/sheetexport.h"
#include "calc/fit/spreadsheetcells.h"
#include "calc/numbertext.h"
#include "calc/sponge/spongereport.h"
#include "calc/sponge/spongetable.h"
#include "core/atomicfile.h"
#include "core/boundedread.h"
#include "core/error.h"
#include "core/memoryfault.h"
#include "ui/common/backgroundrun.h"
#include "ui/common/chartparts.h"
#include "ui/common/exportbuttons.h"
#include "ui/common/reportexport.h"
#include "ui/sponge/spongechart.h"
#include "ui/sponge/spongesitetables.h"

#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString TableFilter = QStringLiteral("表格 (*.csv *.tsv *.txt *.xlsx *.ods);;所有文件 (*)");
// Stands in the empty result box while nothing has been asked. showNothing() takes it away when
// there is a fault, so that the hint and the fault are not shown together.
const QString Nothing =
    QStringLiteral("读入日雨量序列并给出目标控制率（或降雨量）；容积法另需下垫面，校核另需设施。");
// Without .xlsx and .ods: the site tables are read as text through readSiteText, and the
// SheetReader serves the series alone.
const QString SiteFilter = QStringLiteral("表格 (*.csv *.tsv *.txt);;所有文件 (*)");

QLineEdit* lineEdit(const QString& name, const QString& placeholder, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    edit->setMinimumWidth(220);
    return edit;
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    return made;
}

// A typed number, nothing for an empty field; throws Error naming the field for another text.
std::optional<double> optionalNumber(const QLineEdit* edit, const QString& name) {
    const QString text = edit->text().trimmed();
    // Blanks alone count as an empty field. " 75 " reaches parseDecimal as "75", while "  " gives
    // nothing rather than a fault.
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<double> value = parseDecimal(text);
    if (!value)
        throw Error(QStringLiteral("%1应为数：%2%3").arg(name, shortQuote(text), numberTextHint(text)));
    return value;
}

// Makes a table with one blank row, so that there is a cell to type in or paste at from the start.
// The stretched columns share the width between them.
QTableWidget* siteTable(const QString& name, const QString& accessible, const QStringList& columns,
                        QWidget* parent) {
    auto* table = new QTableWidget(1, int(columns.size()), parent);
    table->setObjectName(name);
    table->setAccessibleName(accessible);
    table->setHorizontalHeaderLabels(columns);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return table;
}
} // namespace

// Builds the window from top to bottom: inputs, reading progress, fault line, results over site
// tables, export buttons. m_reading is made in the initialiser list because its panel goes into
// the layout here. The order matters at the end: calculate() touches nearly every widget, so it
// may run only once they all exist.
TFormSponge::TFormSponge(SheetReader& sheets, QWidget* parent)
    : QWidget(parent), m_sheets(sheets), m_reading(new BackgroundRun(this)) {
    // A file of up to 64 * 1024 = 65,536 bytes is read before openSeries() returns; a larger one
    // goes to a worker and its outcome comes through the callbacks.
    m_reading->setInlineLimit(InlineSeriesBytes);
    // Cancelling leaves m_series, m_curve and m_run as they were, so the results stay and only the
    // message is added.
    connect(m_reading, &BackgroundRun::cancelled, this,
            [this] { showFault(QStringLiteral("已取消读入日雨量：显示的仍是读入前的结果")); });
    connect(m_reading, &BackgroundRun::failed, this, &TFormSponge::showFault);
    setObjectName(QStringLiteral("FormSponge"));
    setWindowTitle(QStringLiteral("海绵城市源头控制"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildInputs());
    layout->addWidget(m_reading->panel());

    m_fault = new QLabel(this);
    m_fault->setObjectName(QStringLiteral("LabelFault"));
    m_fault->setStyleSheet(QStringLiteral("color: #b00020"));
    m_fault->setWordWrap(true);
    m_fault->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_fault->hide();
    layout->addWidget(m_fault);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    auto* upper = new QSplitter(Qt::Horizontal, splitter);
    m_chart = new QChart();
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    auto* chartView = new QChartView(m_chart, upper);
    // reportDocument() finds the view by this name to take its picture, so the two strings must
    // change together.
    chartView->setObjectName(QStringLiteral("ChartControlRate"));
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setMinimumSize(360, 220);
    auto* resultPanel = new QWidget(upper);
    auto* resultLayout = new QVBoxLayout(resultPanel);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    m_verdict = new QLabel(resultPanel);
    m_verdict->setObjectName(QStringLiteral("LabelVerdict"));
    m_verdict->setWordWrap(true);
    m_verdict->hide();
    m_result = new QPlainTextEdit(resultPanel);
    m_result->setObjectName(QStringLiteral("MemoResult"));
    m_result->setReadOnly(true);
    m_result->setPlaceholderText(Nothing);
    resultLayout->addWidget(m_verdict);
    resultLayout->addWidget(m_result, 1);
    upper->setStretchFactor(0, 1);
    upper->setStretchFactor(1, 1);
    upper->setSizes({500, 600});
    splitter->addWidget(buildSiteTables());
    // The upper splitter became the first pane when it was made with this one as its parent; the
    // site tables are the second. Extra height is shared 3 to 2 between them.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);

    auto* exports = new QHBoxLayout;
    exports->addStretch();
    m_exports = addExportButtons(
        exports, this,
        {{"ButtonExportCsv", "导出CSV…", ExportKind::Csv},
         {"ButtonExportXlsx", "导出XLSX…", ExportKind::Xlsx}},
        [this](ExportKind kind) { exportWithDialog(kind); }, [this] { exportReport(); });
    // Meant for the report button, which is taken to be the last in the list, after the CSV and
    // XLSX buttons.
    m_exports.back()->setToolTip(QStringLiteral("PDF 或 Word（.docx），在保存对话框中选择；首页带标题栏"));
    layout->addLayout(exports);
    resize(1100, 720);
    // Brings the window to its starting state: with no input given this ends in showNothing(),
    // which shows the hint and disables the export buttons.
    calculate();
}

// Makes the top row: the series box on the left and the form of targets and choices beside it. The
// widgets are filled first and connected last, because their change signals run calculate().
QWidget* TFormSponge::buildInputs() {
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);

    auto* seriesBox = new QGroupBox(QStringLiteral("日雨量序列（GB 50014-2021 附录 A）"), panel);
    auto* seriesLayout = new QVBoxLayout(seriesBox);
    QPushButton* open = button(QStringLiteral("读入日雨量…"), QStringLiteral("ButtonOpenSeries"), seriesBox);
    open->setToolTip(
        QStringLiteral("CSV/TSV（UTF-8、GBK 或 UTF-16）、XLSX 或 ODS：首行表头；日期、日雨量 (mm)，"
                       "可加第三列降雪标记（1/是/雪）。至少 30 年的逐日资料。"));
    m_acceptGaps = new QCheckBox(QStringLiteral("接受缺测（日期不连续时照算）"), seriesBox);
    m_acceptGaps->setObjectName(QStringLiteral("CheckAcceptGaps"));
    m_seriesLabel = new QLabel(QStringLiteral("未读入日雨量"), seriesBox);
    m_seriesLabel->setObjectName(QStringLiteral("LabelSeries"));
    m_seriesLabel->setWordWrap(true);
    seriesLayout->addWidget(open);
    seriesLayout->addWidget(m_acceptGaps);
    seriesLayout->addWidget(m_seriesLabel);
    row->addWidget(seriesBox);

    auto* form = new QFormLayout;
    m_rate = lineEdit(QStringLiteral("EditRate"), QStringLiteral("按当地规划，如 75"), panel);
    m_depth = lineEdit(QStringLiteral("EditDepth"), QStringLiteral("求其控制率，或作容积法H"), panel);
    m_between = new QComboBox(panel);
    m_between->setObjectName(QStringLiteral("ComboBetween"));
    // Each item carries its Between value as data, and inputsOfFields() casts that back. The texts
    // and their order can therefore change without altering what a choice means; the first item is
    // the one selected at the start.
    for (Between between : {Between::Linear, Between::Upper, Between::Lower})
        m_between->addItem(betweenName(between), int(between));
    m_between->setToolTip(
        QStringLiteral("目标落在两个序列点之间时如何取值：标准未规定，由用户选择，写入结果"));
    m_reference = new QComboBox(panel);
    m_reference->setObjectName(QStringLiteral("ComboReference"));
    // Index 0 means no reference city. inputsOfFields() passes a city only for an index above 0,
    // so this item has to stay first; it is also what remains selected if the table cannot be
    // loaded.
    m_reference->addItem(QStringLiteral("不显示"));
    try {
        m_reference->addItems(referenceCities(referenceRainfall()));
    } catch (const Error&) {
        m_reference->setEnabled(
            false); // the built-in table is tested; without it only the reference is missing
    }
    m_reference->setToolTip(referenceLabel());
    form->addRow(QStringLiteral("目标年径流总量控制率 (%)"), m_rate);
    form->addRow(QStringLiteral("降雨量 (mm)"), m_depth);
    form->addRow(QStringLiteral("序列点之间"), m_between);
    form->addRow(QStringLiteral("城市参考值"), m_reference);
    row->addLayout(form);
    row->addStretch(1);

    connect(open, &QPushButton::clicked, this,
            [this] { chooseFileFor(&TFormSponge::openSeries, QStringLiteral("读入日雨量")); });
    // The file last asked for is read again under the new choice ("请…选择接受缺测" names this box); a series
    // read under the old one is not left on show.
    connect(m_acceptGaps, &QCheckBox::toggled, this, [this] {
        if (!m_askedPath.isEmpty())
            readSeries(m_askedPath, true);
    });
    // Connected only now: adding the first item to a combo box moves its index from -1 to 0, and
    // calculate() would then run before the chart and the result box exist.
    for (QLineEdit* edit : {m_rate, m_depth})
        connect(edit, &QLineEdit::textChanged, this, &TFormSponge::calculate);
    for (QComboBox* combo : {m_between, m_reference})
        connect(combo, &QComboBox::currentIndexChanged, this, &TFormSponge::calculate);
    return panel;
}

// Makes the two site tables side by side, each in a box with its own read, add and remove buttons.
// One loop wires both, so a change to the buttons or to pasting applies to surfaces and facilities
// alike.
QWidget* TFormSponge::buildSiteTables() {
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    m_surfaces =
        siteTable(QStringLiteral("TableSurfaces"), QStringLiteral("下垫面表"), surfaceColumns(), panel);
    m_facilities =
        siteTable(QStringLiteral("TableFacilities"), QStringLiteral("设施表"), facilityColumns(), panel);
    // One entry per table: the widget, the box title, the ending of the buttons' object names and
    // the method that reads its file. "Surfaces" gives ButtonOpenSurfaces, ButtonAddSurfaces and
    // ButtonRemoveSurfaces.
    const QList<std::tuple<QTableWidget*, QString, QString, bool (TFormSponge::*)(const QString&)>> tables{
        {m_surfaces, QStringLiteral("下垫面（φ 为用户给定）"), QStringLiteral("Surfaces"),
         &TFormSponge::openSurfaces},
        {m_facilities, QStringLiteral("源头减排设施"), QStringLiteral("Facilities"),
         &TFormSponge::openFacilities}};
    for (const auto& [table, title, name, open] : tables) {
        auto* box = new QGroupBox(title, panel);
        auto* boxLayout = new QVBoxLayout(box);
        auto* buttons = new QHBoxLayout;
        QPushButton* read = button(QStringLiteral("读入…"), QStringLiteral("ButtonOpen") + name, box);
        QPushButton* add = button(QStringLiteral("添加行"), QStringLiteral("ButtonAdd") + name, box);
        QPushButton* remove = button(QStringLiteral("删除行"), QStringLiteral("ButtonRemove") + name, box);
        buttons->addWidget(read);
        buttons->addWidget(add);
        buttons->addWidget(remove);
        buttons->addStretch();
        boxLayout->addLayout(buttons);
        table->setParent(box);
        boxLayout->addWidget(table);
        row->addWidget(box);
        // C++17 lambdas cannot capture a structured binding by name, so the pointer is copied here
        // and the others in the capture list. The copies also outlive `tables`, which is gone once
        // this method returns.
        QTableWidget* shown = table;
        connect(read, &QPushButton::clicked, this,
                [this, open = open, title = title] { chooseFileFor(open, QStringLiteral("读入") + title); });
        // A new row holds no items and sends no itemChanged, so nothing is computed until a cell
        // in it is filled.
        connect(add, &QPushButton::clicked, this, [shown] { shown->insertRow(shown->rowCount()); });
        connect(remove, &QPushButton::clicked, this, [this, shown] {
            // currentRow() is -1 when no cell is current, and then no row is removed. Removing a
            // row does not send itemChanged either, which is why calculate() is called by hand
            // below.
            if (shown->currentRow() >= 0)
                shown->removeRow(shown->currentRow());
            calculate();
        });
        connect(table, &QTableWidget::itemChanged, this, &TFormSponge::calculate);
        // A table copied from a spreadsheet pastes as it was copied.
        auto* paste =
            new QShortcut(QKeySequence::Paste, table, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        // The shortcut works only while the focus is in this table or a child of it, so each table
        // receives its own paste.
        connect(paste, &QShortcut::activated, this, [this, shown] {
            pasteInto(*shown, QGuiApplication::clipboard()->text());
            calculate();
        });
    }
    return panel;
}

void TFormSponge::choose(const QString&, const QString&, int) {}

// Asks for an existing file and passes it to `open`. The member pointer also decides the filter:
// openSeries offers spreadsheets, the two site tables only text formats.
void TFormSponge::chooseFileFor(bool (TFormSponge::*open)(const QString&), const QString& title) {
    QFileDialog dialog(this, title, ExportFolders::of(this).lastFolder(),
                       open == &TFormSponge::openSeries ? TableFilter : SiteFilter);
    dialog.setObjectName(QStringLiteral("DialogOpen"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontUseNativeDialog); // Qt's own, as the other windows' dialogs
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // Done before the file is read, so the choice is remembered even if the file is then refused.
    ExportFolders::of(this).remember(ExportKind::Csv, path);
    (this->*open)(path);
}

// Common path of both site tables: read the text, let `show` parse and display it, then compute.
// An Error from reading or parsing ends here as a message, without a new calculation, so the run
// on show stays.
bool TFormSponge::openSiteTable(const QString& path, const std::function<void(const QString& text)>& show) {
    try {
        show(readSiteText(path));
    } catch (const Error& error) {
        // The path is put in front only when the message does not hold it already, so that it is
        // not named twice.
        showFault(error.message().contains(path) ? error.message()
                                                 : path + QStringLiteral("：") + error.message());
        return false;
    }
    // Also clears a fault left by an earlier refusal, if the inputs now compute. The true that
    // follows says that the file was read; a fault of the calculation itself is shown but not
    // returned.
    calculate();
    return true;
}

// parseSurfaces runs before showSurfaces is entered, as its argument, so a file that does not
// parse throws before the table is touched. openFacilities() rests on the same order.
bool TFormSponge::openSurfaces(const QString& path) {
    return openSiteTable(path,
                         [this](const QString& text) { showSurfaces(*m_surfaces, parseSurfaces(text)); });
}

bool TFormSponge::openFacilities(const QString& path) {
    return openSiteTable(
        path, [this](const QString& text) { showFacilities(*m_facilities, parseFacilities(text)); });
}

// Brings everything that depends on a run to its empty state at once. An empty `fault` means that
// nothing has been asked yet: the fault line is hidden and the hint comes back.
void TFormSponge::showNothing(const QString& fault) {
    m_run.reset();
    showFault(fault);
    m_result->setPlaceholderText(fault.isEmpty() ? Nothing : QString());
    clearChart(m_chart);
    m_result->clear();
    m_verdict->hide();
    for (QPushButton* made : m_exports)
        made->setEnabled(false);
}

// Touches the fault line alone, so a message can stand above results that are still valid. An
// empty message hides the line.
void TFormSponge::showFault(const QString& message) {
    m_fault->setText(message);
    m_fault->setVisible(!message.isEmpty());
}

// Collects fields, tables and series into one value for runSponge. It throws Error at the first
// field that is not a number, so calculate() gets either complete inputs or none. The curve
// computed when the series was read goes along with it.
SpongeInputs TFormSponge::inputsOfFields() const {
    SpongeInputs inputs;
    inputs.seriesName = m_seriesName;
    inputs.series = m_series;
    inputs.curve = m_curve;
    inputs.ratePercent = optionalNumber(m_rate, QStringLiteral("目标年径流总量控制率"));
    inputs.depthMm = optionalNumber(m_depth, QStringLiteral("降雨量"));
    inputs.between = Between(m_between->currentData().toInt());
    if (m_reference->currentIndex() > 0)
        inputs.referenceCity = m_reference->currentText();
    inputs.surfaces = surfacesOf(*m_surfaces);
    inputs.facilities = facilitiesOf(*m_facilities);
    return inputs;
}

// Every edit computes anew (a 60-year series takes milliseconds): what is on show is always what the fields
// give.
void TFormSponge::calculate() {
    // Has three states: no value when a run was computed, an empty text when nothing has been
    // asked, and a message when the inputs were refused or memory ran out.
    std::optional<QString> fault;
    try {
        const SpongeInputs inputs = inputsOfFields();
        // Nothing asked yet: the placeholder says what to give, no fault is shown.
        if (!inputs.series && !inputs.ratePercent && inputs.surfaces.empty() && !inputs.depthMm &&
            inputs.referenceCity.isEmpty() && inputs.facilities.empty())
            fault = QString();
        else
            m_run = runSponge(inputs);
    } catch (const Error& error) {
        fault = error.message();
    } catch (const std::bad_alloc&) {
        fault = outOfMemoryText(QStringLiteral("海绵城市源头控制"));
    }
    // If runSponge threw, m_run still holds the previous run; showNothing() drops it, so that old
    // numbers are neither shown nor exported beside a fault.
    if (fault) {
        showNothing(*fault);
        return;
    }
    // From here m_run holds a value, since the paths without one have set `fault` and returned.
    showFault({});
    showSpongeChart(m_chart, *m_run);
    m_result->setPlainText(spongeLines(*m_run).join(u'\n'));
    const std::optional<VolumeCheck>& volume = m_run->volume;
    // Without facilities there is no storage to compare with V, so no verdict is given, and one
    // left from the previous run is hidden.
    m_verdict->setVisible(volume && volume->hasFacilities);
    if (volume && volume->hasFacilities) {
        m_verdict->setText(volume->passes() ? QStringLiteral("满足：设施有效调蓄容积不小于容积法 V")
                                            : QStringLiteral("不满足：缺口 %1 m³")
                                                  .arg(decimalsText(volume->shortfallM3(), VolumeDecimals)));
        m_verdict->setStyleSheet(volume->passes() ? QStringLiteral("color: #1b5e20; font-weight: bold")
                                                  : QStringLiteral("color: #b00020; font-weight: bold"));
    }
    for (QPushButton* made : m_exports)
        made->setEnabled(true);
}

// Chooses the format by the suffix in lower case, so "A.CSV" is written as CSV. Any suffix other
// than csv and xlsx goes to the report writer.
QString TFormSponge::exportTo(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"csv" || suffix == u"xlsx")
        return exportAs(suffix == u"csv" ? ExportKind::Csv : ExportKind::Xlsx, path);
    if (!m_run)
        return QStringLiteral("没有可导出的结果");
    try {
        // The title block is left empty, as no dialog asks for it on this path.
        writeReportFile(path, reportDocument({}));
    } catch (const Error& error) {
        showFault(error.message());
        return error.message();
    }
    return {};
}

// Both formats are written from spongeSheets of the same run, so their tables agree. A failure is
// shown in the window and also returned, for callers that need the text.
QString TFormSponge::exportAs(ExportKind kind, const QString& path) {
    if (!m_run)
        return QStringLiteral("没有可导出的结果");
    try {
        if (kind == ExportKind::Csv)
            writeFileAtomically(path, sheetsCsv(spongeSheets(*m_run)));
        else
            writeSheetsXlsx(path, spongeSheets(*m_run));
    } catch (const Error& error) {
        showFault(error.message());
        return error.message();
    }
    return {};
}

ReportDocument TFormSponge::reportDocument(const ReportTitleBlock& titleBlock) const {
    if (!m_run)
        throw Error(QStringLiteral("没有可导出的结果"));
    // Stays empty for a run without a series, for which there is no curve to picture.
    QByteArray png;
    if (m_run->series)
        png = widgetPng(findChild<QChartView*>(QStringLiteral("ChartControlRate")));
    return spongeReportDocument(*m_run, titleBlock, png);
}

// Names exports after the series file without its last suffix: "rain.2020.csv" gives "rain.2020".
// A run without a series is named after the volume method.
QString TFormSponge::reportLabel() const {
    return m_seriesName.isEmpty() ? QStringLiteral("容积法") : QFileInfo(m_seriesName).completeBaseName();
}

void TFormSponge::exportWithDialog(ExportKind kind) {
    if (!m_run)
        return;
    const QString suffix = filterSuffix(exportFilter(kind));
    const QString path =
        askExportPath(this, kind, QStringLiteral("导出海绵城市源头控制"),
                      exportFileName(reportLabel(), QStringLiteral("年径流总量控制率"), suffix));
    // An empty path means that the dialog was cancelled. The message exportAs() returns can be
    // dropped here because it has already shown it.
    if (!path.isEmpty())
        exportAs(kind, path);
}

void TFormSponge::exportReport() {
    if (!m_run)
        return;
    exportReportWithDialog(this, reportLabel(), QStringLiteral("海绵城市源头控制计算书"),
                           [this](const ReportTitleBlock& block) { return reportDocument(block); });
}
