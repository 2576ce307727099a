/*
 * Builds the window for an intensity table and its curves, and turns control events into a
 * recalculation, a new layout or a fresh view. Changes to the formula, the lists or the comparison
 * go to recompute, and a change of unit goes to relayout. A successful run of either stores its
 * result in m_layouts, and recompute's also in m_comparison, then calls refreshView, which feeds
 * the model, the notes and the chart. A fault goes to showInputFault instead, which empties them.
 * Copying and exporting read the same members, so they are refused while a run is going or a fault
 * stands.
 */
#include "ui/tables/tformintensitytable.h"

#include "calc/tables/tabledurations.h"
#include "calc/tables/tablelists.h"
#include "core/error.h"
#include "ui/common/backgroundrun.h"
#include "ui/common/columnresize.h"
#include "ui/common/exportpath.h"
#include "ui/tables/idfchart.h"
#include "ui/tables/tablecopy.h"
#include "ui/tables/tableexport.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// One row describes one export button: its widget name, caption, the parts of the proposed file
// name, and the function that writes the file. The building, connecting and click code all loop
// over the rows, so a further format needs no code of its own there.
struct ExportButton {
    const char* objectName;
    const char* text;
    // Also decides whether the unit goes into the proposed file name: defaultFileName compares it
    // with 强度表.
    const char* what;
    const char* suffix;
    ExportKind kind;
    // The functions pointed to must be public, since the table of buttons stands outside the
    // class.
    void (TFormIntensityTable::*write)(const QString&) const;
};

// Widget names must differ, because ButtonExportClick finds its row by them. Captions hold Chinese
// text and are decoded as UTF-8, while names and suffixes are ASCII and go through Latin-1.
const ExportButton ExportButtons[] = {
    {"ButtonExportCsv", "导出CSV…", "强度表", "csv", ExportKind::Csv, &TFormIntensityTable::exportCsv},
    {"ButtonExportXlsx", "导出XLSX…", "强度表", "xlsx", ExportKind::Xlsx, &TFormIntensityTable::exportXlsx},
    {"ButtonExportPng", "导出PNG…", "IDF曲线", "png", ExportKind::Png, &TFormIntensityTable::exportPng},
    {"ButtonExportSvg", "导出SVG…", "IDF曲线", "svg", ExportKind::Svg, &TFormIntensityTable::exportSvg},
};

// Names a widget and hands it back with its own type, so a widget can be created and named in one
// expression, even in the constructor's initializer list.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Rows measured for the columns' widths: the numbers of a column have the same decimals.
constexpr int MeasuredRows = 200;
} // namespace

// The model is a member and also has this window as its parent. That does not delete it twice:
// members are destroyed before the QWidget base deletes its children, and a destroyed child leaves
// its parent's list.
TFormIntensityTable::TFormIntensityTable(FormulaCatalogue& catalogue, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_chooser(named(new FormulaChooser(catalogue, this), "FormulaChooserMain")),
      m_table(named(new QTableView(this), "TableViewIntensity")),
      m_chart(named(new IdfChartView(this), "ChartViewIdf")), m_model(this) {
    setObjectName(QStringLiteral("TFormIntensityTable"));
    setWindowTitle(QStringLiteral("强度表与曲线"));
    // Must come first: it sets m_run, which the layout below asks for its panel and which the
    // first recompute starts.
    buildRun();
    m_table->setModel(&m_model);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->verticalHeader()->hide();
    // Sized once per table, never by measuring every row: a table may have 144,000 of them.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Widths change only when ComboBoxShownChange asks for it or the user drags a header, not
    // whenever the model changes.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setResizeContentsPrecision(MeasuredRows);
    auto* copyAction = new QAction(QStringLiteral("复制"), m_table);
    copyAction->setShortcut(QKeySequence::Copy);
    // Ctrl+C triggers this action only while the table itself has the focus, so the line edits
    // keep their own copying.
    copyAction->setShortcutContext(Qt::WidgetShortcut);
    m_table->addAction(copyAction);
    connect(copyAction, &QAction::triggered, this, &TFormIntensityTable::ButtonCopyClick);

    auto* splitter = named(new QSplitter(Qt::Horizontal, this), "SplitterTableChart");
    splitter->addWidget(m_table);
    splitter->addWidget(m_chart);
    // The table's size hint would take nearly all the width; the curves need as much as the table.
    m_chart->setMinimumWidth(420);
    splitter->setSizes({560, 600});

    m_notes = named(new QLabel(this), "LabelNotes");
    m_notes->setWordWrap(true);
    m_notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_notesDetail = named(new QPushButton(QStringLiteral("详细…"), this), "ButtonNotesDetail");
    m_notesDetail->setToolTip(QStringLiteral("逐格列出各注所说的格"));
    m_notesDetail->hide();
    auto* notesRow = new QHBoxLayout;
    notesRow->addWidget(m_notes, 1);
    notesRow->addWidget(m_notesDetail, 0, Qt::AlignTop);
    m_hover = named(new QLabel(this), "LabelHover");
    m_error = named(new QLabel(this), "LabelError");
    m_error->setStyleSheet(QStringLiteral("color: #c00000"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildControls());
    layout->addWidget(m_error);
    layout->addWidget(m_run->panel());
    layout->addWidget(splitter, 1);
    layout->addWidget(m_hover);
    layout->addLayout(notesRow);
    layout->addWidget(buildButtons());
    resize(1200, 720);

    // Connected only once the controls are filled, so that filling them, which makes a combo box
    // signal its new index, starts no calculation. The call after it then fills in the durations
    // and computes the first table.
    connectControls();
    FormulaChooserMainChange();
}

QWidget* TFormIntensityTable::buildControls() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    m_addCompare = named(new QPushButton(QStringLiteral("加入对比"), box), "ButtonAddCompare");
    m_removeCompare = named(new QPushButton(QStringLiteral("移出对比"), box), "ButtonRemoveCompare");
    m_compareList = named(new QListWidget(box), "ListCompare");
    m_compareList->setMaximumHeight(64);
    m_compareList->setToolTip(
        QStringLiteral("与上面所选公式对比的公式或城市（最多共 %1 个），相对差以上面所选为准")
            .arg(MaxComparedSelections));
    m_periods = named(new QLineEdit(listText(defaultPeriods()), box), "EditPeriods");
    m_durations = named(new QLineEdit(box), "EditDurations");
    m_defaultDurations = named(new QPushButton(QStringLiteral("默认历时"), box), "ButtonDefaultDurations");
    m_unit = named(new QComboBox(box), "ComboBoxUnit");
    // The key stored with each item is what unit() reads back, so titles and order do not matter
    // to the calculation. The first item is the unit selected at the start.
    for (TableUnit unit : {TableUnit::Q, TableUnit::IPerMinute, TableUnit::IPerHour, TableUnit::Depth})
        m_unit->addItem(unitTitle(unit), unitKey(unit));
    m_shown = named(new QComboBox(box), "ComboBoxShown");
    m_curvePeriod = named(new QComboBox(box), "ComboBoxCurvePeriod");
    m_curvePeriod->setToolTip(QStringLiteral("对比时曲线所用的重现期"));
    m_logAxes = named(new QCheckBox(QStringLiteral("对数坐标"), box), "CheckBoxLogAxes");

    grid->addWidget(new QLabel(QStringLiteral("公式："), box), 0, 0);
    grid->addWidget(m_chooser, 0, 1, 1, 3);
    grid->addWidget(m_addCompare, 0, 4);
    grid->addWidget(m_compareList, 0, 5, 2, 1);
    grid->addWidget(m_removeCompare, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("重现期P（年）："), box), 1, 0);
    grid->addWidget(m_periods, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("历时t（分钟）："), box), 2, 0);
    grid->addWidget(m_durations, 2, 1, 1, 3);
    grid->addWidget(m_defaultDurations, 2, 4);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("单位："), box));
    row->addWidget(m_unit);
    row->addWidget(new QLabel(QStringLiteral("显示："), box));
    row->addWidget(m_shown, 1);
    row->addWidget(new QLabel(QStringLiteral("对比曲线："), box));
    row->addWidget(m_curvePeriod);
    row->addWidget(m_logAxes);
    grid->addLayout(row, 3, 0, 1, 6);
    grid->setColumnStretch(5, 1);
    return box;
}

QWidget* TFormIntensityTable::buildButtons() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    m_copy = named(new QPushButton(QStringLiteral("复制所选"), box), "ButtonCopy");
    m_copy->setToolTip(QStringLiteral("以制表符分隔复制，可直接粘贴到电子表格（Ctrl+C 亦可）"));
    row->addWidget(m_copy);
    row->addStretch(1);
    for (const ExportButton& kind : ExportButtons) {
        auto* button = named(new QPushButton(QString::fromUtf8(kind.text), box), kind.objectName);
        row->addWidget(button);
        // Collected for connectControls, which therefore has to run after buildButtons.
        m_exportButtons << button;
    }
    auto* report = named(new QPushButton(QStringLiteral("导出计算书…"), box), "ButtonExportReport");
    row->addWidget(report);
    connect(report, &QPushButton::clicked, this, &TFormIntensityTable::ButtonExportReportClick);
    return box;
}

void TFormIntensityTable::connectControls() {
    connect(m_chooser, &FormulaChooser::selectionChanged, this,
            &TFormIntensityTable::FormulaChooserMainChange);
    // Sent on Enter or when the field loses the focus, so a half-typed list is not read as input.
    connect(m_periods, &QLineEdit::editingFinished, this, &TFormIntensityTable::EditListsFinished);
    connect(m_durations, &QLineEdit::editingFinished, this, &TFormIntensityTable::EditListsFinished);
    // textEdited comes from the user's typing and not from setText, so the default lists filled in
    // by this class do not count as the user's own.
    connect(m_durations, &QLineEdit::textEdited, this, [this] { m_durationsEdited = true; });
    connect(m_defaultDurations, &QPushButton::clicked, this,
            &TFormIntensityTable::ButtonDefaultDurationsClick);
    connect(m_addCompare, &QPushButton::clicked, this, &TFormIntensityTable::ButtonAddCompareClick);
    connect(m_removeCompare, &QPushButton::clicked, this, &TFormIntensityTable::ButtonRemoveCompareClick);
    connect(m_unit, &QComboBox::currentIndexChanged, this, &TFormIntensityTable::ComboBoxUnitChange);
    connect(m_shown, &QComboBox::currentIndexChanged, this, &TFormIntensityTable::ComboBoxShownChange);
    connect(m_curvePeriod, &QComboBox::currentIndexChanged, this, &TFormIntensityTable::refreshChart);
    connect(m_logAxes, &QCheckBox::toggled, this, &TFormIntensityTable::refreshChart);
    connect(m_copy, &QPushButton::clicked, this, &TFormIntensityTable::ButtonCopyClick);
    for (QPushButton* button : m_exportButtons)
        connect(button, &QPushButton::clicked, this, &TFormIntensityTable::ButtonExportClick);
    connect(m_chart, &IdfChartView::hoverTextChanged, m_hover, &QLabel::setText);
    connect(m_notesDetail, &QPushButton::clicked, this, &TFormIntensityTable::ButtonNotesDetailClick);
}

void TFormIntensityTable::choose(const QString& province, const QString& city, int entry) {
    m_chooser->choose(province, city, entry);
}

// Falls back to Q when the current item holds no key that can be read, for instance when nothing
// is selected.
TableUnit TFormIntensityTable::unit() const {
    return unitFromKey(m_unit->currentData().toString()).value_or(TableUnit::Q);
}

void TFormIntensityTable::FormulaChooserMainChange() {
    // A list the user has typed survives a change of formula until ButtonDefaultDurationsClick
    // clears the flag. Otherwise the field follows the defaults of the newly chosen formula.
    if (!m_durationsEdited)
        m_durations->setText(listText(defaultDurations(IntensitySource(m_chooser->selection()))));
    recompute();
}

void TFormIntensityTable::EditListsFinished() {
    recompute();
}

void TFormIntensityTable::ButtonDefaultDurationsClick() {
    m_durationsEdited = false;
    // The long durations that any compared formula allows, as the command line offers them.
    QList<double> durations = defaultDurations(IntensitySource(m_chooser->selection()));
    for (const IntensitySelection& selection : m_compared) {
        for (double t : defaultDurations(IntensitySource(selection))) {
            if (!durations.contains(t))
                durations << t;
        }
    }
    std::sort(durations.begin(), durations.end());
    m_durations->setText(listText(durations));
    recompute();
}

// Both refusals return before recompute, which clears m_error, so their message stays on show and
// the table is left as it was.
void TFormIntensityTable::ButtonAddCompareClick() {
    if (!m_chooser->hasFormula())
        return;
    const IntensitySelection selection = m_chooser->selection();
    for (const IntensitySelection& compared : m_compared) {
        if (sameSelection(compared, selection)) {
            m_error->setText(QStringLiteral("%1 已在对比中").arg(selection.label));
            return;
        }
    }
    // The chooser's own selection counts towards the limit, so the list holds at most one fewer:
    // with a limit of 4, a list of three refuses the next.
    if (int(m_compared.size()) + 1 >= MaxComparedSelections) {
        m_error->setText(QStringLiteral("最多对比 %1 个公式或城市").arg(MaxComparedSelections));
        return;
    }
    // The new entry is the chooser's present selection, so recompute greys it and leaves it out
    // until another formula is chosen.
    m_compared.push_back(selection);
    m_compareList->addItem(m_compared.back().label);
    recompute();
}

void TFormIntensityTable::ButtonRemoveCompareClick() {
    // With no current row the last entry goes; an empty list gives 0 - 1 = -1 and nothing happens.
    const int row =
        m_compareList->currentRow() >= 0 ? m_compareList->currentRow() : m_compareList->count() - 1;
    if (row < 0)
        return;
    // m_compared and the list widget are matched by row, and recompute indexes one by the other's
    // count, so both must lose the same row before it runs. takeItem gives up ownership of the
    // item, hence the delete.
    m_compared.erase(m_compared.begin() + row);
    delete m_compareList->takeItem(row);
    recompute();
}

// A list that does not read: the typed text stays and the fault is named, but no table, curve or comparison
// of earlier inputs is left on show to be read, copied or exported as if it were theirs.
void TFormIntensityTable::showInputFault(const QString& fault) {
    m_inputFault = fault;
    m_error->setText(fault);
    m_comparison = {};
    m_layouts.clear();
    m_model.setLayout({});
    m_notes->clear();
    m_chart->clearCurves();
    // Clearing a combo box signals an index change; blocking it keeps ComboBoxShownChange and
    // refreshChart from running while the window is being emptied.
    const QSignalBlocker shownBlocker(m_shown);
    m_shown->clear();
    m_shown->setEnabled(false);
    const QSignalBlocker curveBlocker(m_curvePeriod);
    m_curvePeriod->clear();
    m_curvePeriod->setEnabled(false);
}

// The gate before each export and report. A run is tested first because m_layouts still holds the
// previous result until the new one arrives, and that would be written under the new inputs.
void TFormIntensityTable::requireCurrentTable() const {
    if (m_run->isRunning())
        throw Error(QStringLiteral("强度表仍在计算中：计算完成后再导出"));
    if (!m_inputFault.isEmpty())
        throw Error(QStringLiteral("未导出：") + m_inputFault);
    if (m_layouts.isEmpty())
        throw Error(QStringLiteral("没有可导出的表格"));
}

void TFormIntensityTable::refreshView() {
    if (!m_inputFault.isEmpty())
        return;
    // Read before the clear below, which loses it, so a change of unit stays on the same table. If
    // the third table was shown and only one remains, index 2 is out of range and the first is
    // shown.
    const int shown = m_shown->currentIndex();
    {
        // Refilling would signal index changes on the way; they are held back and the slot is
        // called once below, with the list complete. titleLines must not be empty, as its first
        // line becomes the item's text.
        const QSignalBlocker blocker(m_shown);
        m_shown->clear();
        for (const TableLayout& layout : m_layouts)
            m_shown->addItem(layout.titleLines.first());
        m_shown->setCurrentIndex(shown >= 0 && shown < m_shown->count() ? shown : 0);
        m_shown->setEnabled(m_layouts.size() > 1);
    }
    ComboBoxShownChange();
    refreshChart();
}

// Only the layouts are made again from the cells already there, unless a run is going or a fault
// stands, when relayout turns to recompute.
void TFormIntensityTable::ComboBoxUnitChange() {
    relayout();
}

void TFormIntensityTable::ComboBoxShownChange() {
    // An empty combo box reports -1, which becomes 0; with no layouts the next test then returns,
    // leaving the model as it is.
    const int index = std::max(0, m_shown->currentIndex());
    if (index >= m_layouts.size())
        return;
    const TableLayout& layout = m_layouts[index];
    m_model.setLayout(layout);
    resizeColumnsToContentsInTurns(m_table);
    // The first title line is left out because the combo box already shows it.
    QStringList lines = layout.titleLines.mid(1);
    for (const QString& note : layout.shownNotes)
        lines << QStringLiteral("注：") + note;
    m_notes->setText(lines.join(u'\n'));
    m_notesDetail->setVisible(layout.notesShortened);
}

// Without a comparison the chart is left alone, as showInputFault has cleared it already. The
// period is passed by position, so m_curvePeriod must list the periods in the order of the first
// table, as showComputed fills it.
void TFormIntensityTable::refreshChart() {
    if (!m_comparison.tables.isEmpty())
        m_chart->showCurves(m_comparison, unit(), m_logAxes->isChecked(), m_curvePeriod->currentIndex());
}

void TFormIntensityTable::ButtonCopyClick() {
    // While a run is going the table on show may still belong to the earlier inputs, so copying is
    // refused just as exporting is, with its own wording.
    if (m_run->isRunning()) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("未复制：强度表仍在计算中"));
        return;
    }
    if (!m_inputFault.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("未复制：") + m_inputFault);
        return;
    }
    const QString text = selectionTsv(m_model, m_table->selectionModel()->selectedIndexes());
    // With nothing selected the text is empty, and what the clipboard held before is kept.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

// The count includes the first table: three tables give the first one's label followed by 等3个对比.
// Used for both file names and the report.
QString TFormIntensityTable::firstLabel() const {
    if (m_comparison.tables.isEmpty())
        return QStringLiteral("强度表");
    const QString label = m_comparison.tables.front().label;
    return m_comparison.tables.size() == 1
               ? label
               : QStringLiteral("%1 等%2个对比").arg(label).arg(m_comparison.tables.size());
}

QString TFormIntensityTable::defaultFileName(const QString& what, const QString& suffix) const {
    // Table files carry the unit after a space; for other contents, such as the curves, the part
    // stays empty.
    const QString unitPart = what == u"强度表" ? u' ' + unitKey(unit()) : QString();
    return exportFileName(firstLabel(), what + unitPart, suffix);
}

void TFormIntensityTable::ButtonExportClick() {
    // Refused before a file is chosen: there is nothing for the inputs to write.
    try {
        requireCurrentTable();
    } catch (const Error& error) {
        QMessageBox::warning(this, windowTitle(), error.message());
        return;
    }
    // One slot serves all the export buttons, so the sender's object name picks the row. Called
    // other than by a button's signal, it matches no row and writes nothing.
    const auto* button = qobject_cast<QPushButton*>(sender());
    for (const ExportButton& kind : ExportButtons) {
        if (!button || button->objectName() != QLatin1String(kind.objectName))
            continue;
        const QString suffix = QString::fromLatin1(kind.suffix);
        const QString path = askExportPath(this, kind.kind, QString::fromUtf8(kind.text).remove(u'…'),
                                           defaultFileName(QString::fromUtf8(kind.what), suffix));
        // An empty path ends the click without writing or a message.
        if (path.isEmpty())
            return;
        try {
            (this->*kind.write)(path);
        } catch (const Error& error) {
            QMessageBox::warning(this, windowTitle(), error.message());
        }
        return;
    }
}

QString TFormIntensityTable::exportFolder() {
    return ExportFolders::of(this).lastFolder();
}

void TFormIntensityTable::exportCsv(const QString& path) const {
    // Checked here as well as in the click slot, because the export functions are public and can
    // be called with a path directly.
    requireCurrentTable();
    writeTablesCsv(path, m_layouts);
}

void TFormIntensityTable::exportXlsx(const QString& path) const {
    requireCurrentTable();
    writeTablesXlsx(path, m_layouts);
}

void TFormIntensityTable::exportPng(const QString& path) const {
    requireCurrentTable();
    writeChartPng(path, *m_chart);
}

void TFormIntensityTable::exportSvg(const QString& path) const {
    requireCurrentTable();
    writeChartSvg(path, *m_chart);
}
