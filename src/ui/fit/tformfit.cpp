/*
 * Runs the window that fits formulas to a P×t table or checks an existing formula against it. The
 * text box is the one input: clipboard and file both fill it, and it is parsed afresh for each
 * run. A run hands back a Computed, and the finishing step, back on the window, shows either its
 * result or its fault. m_shown holds what is on screen, and the selection handler and the save
 * button read from it. Changing the table or its unit cancels the run and clears what was shown.
 * The report is kept before the result is shown, because showing it ends by deciding whether
 * export is enabled.
 */
#include "ui/fit/tformfit.h"

#include "calc/fit/spreadsheetcells.h"
#include "core/error.h"
#include "core/memoryfault.h"
#include "ui/common/backgroundrun.h"
#include "ui/common/formulachooser.h"
#include "ui/common/mainthreadlookup.h"
#include "ui/fit/fitchart.h"
#include "ui/fit/residualheattable.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace {
// The status line names this many P and t at most; a table of 99 P × 999 t is counted, not listed.
constexpr std::size_t StatusNamedValues = 12;
QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(name);
    return pushButton;
}

// Tables of fewer points are fitted at once on the window's thread (about 13 µs a point).
constexpr std::int64_t InlinePoints = 2000;

// A fit's or check's result as it comes back from the worker, or why there is none.
struct Computed {
    FitShown shown;
    FitFigures figures; // of a check, whose curves are drawn from the selection on the window's thread
    std::shared_ptr<const TableFit> fit; // of a fit, for its 计算书
    // Filled by a fit alone; a check composes its heading before the run starts.
    QString heading;
    // Not empty when the run failed; the finishing step then shows this text and ignores the other
    // members.
    QString fault;
};

// Takes away the edit flag alone, so the cell can still be selected and its row can drive the
// figures and the save button.
QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}
} // namespace

TFormFit::TFormFit(FormulaCatalogue& catalogue, LeastSquaresSolver& solver, SheetReader& sheets,
                   QWidget* parent)
    : QWidget(parent), m_chooser(new FormulaChooser(catalogue, this)), m_table(new QPlainTextEdit(this)),
      m_unit(new QComboBox(this)), m_form(new QComboBox(this)),
      m_save(button(QStringLiteral("保存为自定义公式"), QStringLiteral("ButtonSave"), this)),
      m_status(new QLabel(this)), m_formulas(new QTableWidget(0, 8, this)), m_figures(new QLabel(this)),
      m_residuals(new ResidualHeatTable(this)), m_chart(new FitChart(this)),
      m_openDialog(new QFileDialog(this, QStringLiteral("读入 P×t 表"), QString(),
                                   QStringLiteral("表格 (*.csv *.tsv *.txt *.xlsx *.ods);;所有文件 (*)"))),
      m_run(new BackgroundRun(this)), m_solver(solver), m_sheets(sheets) {
    m_run->setInlineLimit(InlinePoints);
    setObjectName(QStringLiteral("FormFit"));
    setWindowTitle(QStringLiteral("公式拟合与校核"));
    m_chooser->setObjectName(QStringLiteral("Chooser"));
    m_table->setObjectName(QStringLiteral("EditTable"));
    m_table->setPlaceholderText(
        QStringLiteral("从表格程序复制官方查算表粘贴到这里，或读入 CSV、XLSX、ODS 文件：\n"
                       "首行为各历时t（分钟），首列为重现期P（年）；\n"
                       "或 P、t、数值 三列，首行为表头。"));
    m_table->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_unit->setObjectName(QStringLiteral("ComboUnit"));
    // The unit itself is stored as the entry's data and readTable casts it back, so the order of
    // the entries carries no meaning.
    for (FitUnit unit : {FitUnit::Depth, FitUnit::MillimetrePerMinute, FitUnit::MillimetrePerHour,
                         FitUnit::LitrePerSecondHectare})
        m_unit->addItem(fitUnitText(unit), int(unit));
    m_form->setObjectName(QStringLiteral("ComboForm"));
    // Stored by value as the units are; ButtonFitClick reads it back through currentData().
    m_form->addItem(fitFormText(FitForm::Total), int(FitForm::Total));
    m_form->addItem(fitFormText(FitForm::Single), int(FitForm::Single));
    m_status->setObjectName(QStringLiteral("LabelStatus"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_figures->setObjectName(QStringLiteral("LabelFigures"));
    m_figures->setWordWrap(true);
    m_figures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_formulas->setObjectName(QStringLiteral("TableFormulas"));
    m_formulas->setHorizontalHeaderLabels({QStringLiteral("a1"), QStringLiteral("c"), QStringLiteral("b"),
                                           QStringLiteral("n"), QStringLiteral("均方根误差 (mm/min)"),
                                           QStringLiteral("相对均方根误差 (%)"),
                                           QStringLiteral("最大偏差 (%)"), QStringLiteral("公式")});
    m_formulas->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_formulas->setSelectionMode(QAbstractItemView::SingleSelection);
    m_formulas->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_residuals->setObjectName(QStringLiteral("TableResiduals"));
    m_chart->setObjectName(QStringLiteral("ChartFit"));
    // Stays off until a row with a record that can be saved is selected.
    m_save->setEnabled(false);
    m_openDialog->setObjectName(QStringLiteral("OpenDialogTable"));
    m_openDialog->setFileMode(QFileDialog::ExistingFile);
    m_openDialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialog, as the add dialog's: the same on every desktop.
    m_openDialog->setOption(QFileDialog::DontUseNativeDialog);

    QPushButton* paste = button(QStringLiteral("从剪贴板粘贴"), QStringLiteral("ButtonPaste"), this);
    QPushButton* open = button(QStringLiteral("读入表格..."), QStringLiteral("ButtonOpen"), this);
    QPushButton* fit = button(QStringLiteral("拟合"), QStringLiteral("ButtonFit"), this);
    QPushButton* check = button(QStringLiteral("校核所选公式"), QStringLiteral("ButtonCheck"), this);

    auto* input = new QWidget(this);
    auto* inputLayout = new QVBoxLayout(input);
    inputLayout->addWidget(new QLabel(QStringLiteral("官方 P×t 表："), input));
    inputLayout->addWidget(m_table, 1);
    auto* sources = new QHBoxLayout;
    sources->addWidget(paste);
    sources->addWidget(open);
    inputLayout->addLayout(sources);
    auto* options = new QFormLayout;
    options->addRow(QStringLiteral("表中数值："), m_unit);
    options->addRow(QStringLiteral("拟合公式："), m_form);
    inputLayout->addLayout(options);
    inputLayout->addWidget(fit);
    auto* checkBox = new QGroupBox(QStringLiteral("校核已有公式"), input);
    auto* checkLayout = new QVBoxLayout(checkBox);
    checkLayout->addWidget(m_chooser);
    checkLayout->addWidget(check);
    inputLayout->addWidget(checkBox);

    auto* results = new QSplitter(Qt::Vertical, this);
    auto* top = new QWidget(results);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(m_run->panel());
    topLayout->addWidget(m_status);
    topLayout->addWidget(m_formulas, 1);
    topLayout->addWidget(m_figures);
    topLayout->addWidget(m_save, 0, Qt::AlignLeft);
    topLayout->addWidget(makeReportButton(top), 0, Qt::AlignLeft);
    results->addWidget(top);
    results->addWidget(m_residuals);
    results->addWidget(m_chart);
    results->setStretchFactor(0, 2);
    results->setStretchFactor(1, 3);
    results->setStretchFactor(2, 4);
    m_chart->setMinimumHeight(
        260); // its legend names every P whole; the window still fits 1920 × 1080 at 150 %

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(input);
    splitter->addWidget(results);
    // The results side has the only stretch factor here, so it takes the extra width when the
    // window grows.
    splitter->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    resize(1200, 800);

    // The signals are connected after the widgets are filled: adding the first unit already
    // changes the combo box's index, and ComboUnitChange would otherwise run on a half-built
    // window.
    connect(paste, &QPushButton::clicked, this, &TFormFit::ButtonPasteClick);
    connect(open, &QPushButton::clicked, this, &TFormFit::ButtonOpenClick);
    connect(m_table, &QPlainTextEdit::textChanged, this, &TFormFit::EditTableChange);
    connect(m_unit, &QComboBox::currentIndexChanged, this, &TFormFit::ComboUnitChange);
    connect(fit, &QPushButton::clicked, this, &TFormFit::ButtonFitClick);
    connect(check, &QPushButton::clicked, this, &TFormFit::ButtonCheckClick);
    connect(m_save, &QPushButton::clicked, this, &TFormFit::ButtonSaveClick);
    connect(m_formulas, &QTableWidget::itemSelectionChanged, this, &TFormFit::TableFormulasSelectionChanged);
    // A cancelled run leaves no result on screen, not even the one from before it started.
    connect(m_run, &BackgroundRun::cancelled, this, [this] {
        clearResult(QStringLiteral("已取消：按「拟合」或「校核所选公式」重新计算"), QString());
    });
    connect(m_run, &BackgroundRun::failed, this, &TFormFit::showError);
}

void TFormFit::choose(const QString& province, const QString& city, int entry) {
    m_chooser->choose(province, city, entry);
}

void TFormFit::ButtonPasteClick() {
    // Setting the text fires textChanged, so EditTableChange also cancels a run, forgets the file
    // name and clears outdated results.
    m_table->setPlainText(QApplication::clipboard()->text());
}

// The file's cells go into the box as text: what is fitted is what the designer sees and may correct.
void TFormFit::ButtonOpenClick() {
    if (m_openDialog->exec() != QDialog::Accepted || m_openDialog->selectedFiles().isEmpty())
        return;
    const QString path = m_openDialog->selectedFiles().constFirst();
    try {
        // Read completely before the box is touched: if this throws, the box keeps its former text
        // and the error replaces the results.
        const QString text = readFitTableText(path, m_sheets);
        m_table->setPlainText(text);
        // Must follow setPlainText, whose change signal runs EditTableChange and clears the name.
        // Set earlier, the name would be lost before the fit could use it.
        m_tableName = QFileInfo(path).fileName();
        clearResult(QStringLiteral("已读入 %1").arg(m_tableName), QString());
    } catch (const Error& error) {
        showError(error.message());
    } catch (const std::bad_alloc&) {
        showError(outOfMemoryText(QStringLiteral("读入表格 %1").arg(path)));
    }
}

// An edited table is no longer the file's, nor the one the results shown were computed from.
void TFormFit::EditTableChange() {
    m_run->cancel(); // its result would be the old table's
    m_tableName.clear();
    clearOutdatedResult(QStringLiteral("表已改动：请重新拟合或校核"));
}

// The running calculation has read the numbers in the old unit. The file name stays, since the
// text itself is unchanged.
void TFormFit::ComboUnitChange() {
    m_run->cancel();
    clearOutdatedResult(QStringLiteral("表中数值的单位已改动：请重新拟合或校核"));
}

// Parses the box with the chosen unit on each call. Errors pass through to the callers, which
// catch them and show them. The conversion comes from the chooser and travels with the table, so
// the fit and its curves use the same one.
FitTable TFormFit::readTable() {
    FitTable table = parseFitTable(m_table->toPlainText(), FitUnit(m_unit->currentData().toInt()));
    table.conversion = m_chooser->conversion();
    return table;
}

// Parses on the window's thread, so a faulty table is reported before a run starts; the fitting
// itself goes to m_run.
void TFormFit::ButtonFitClick() {
    FitTable table;
    try {
        table = readTable();
    } catch (const Error& error) {
        // An earlier run may still be going; without this its result would later replace the error
        // message shown here.
        m_run->cancel();
        showError(error.message());
        return;
    } catch (const std::bad_alloc&) {
        m_run->cancel();
        showError(outOfMemoryText(QStringLiteral("拟合表格")));
        return;
    }
    const FitForm form = FitForm(m_form->currentData().toInt());
    // Table, form and file name are captured as copies, so edits in the window cannot change them
    // during the calculation. The solver is passed by address and must outlive the run.
    m_run->start<Computed>(
        QStringLiteral("拟合"), std::int64_t(table.points.size()),
        [table, form, name = m_tableName, solver = &m_solver](CalculationProgress& progress) {
            Computed computed;
            try {
                // The drawable result is built here as well, so the finishing step has little left
                // to do on the window's thread.
                const TableFit fit = fitTable(table, form, name, *solver, &progress);
                computed.fit = std::make_shared<const TableFit>(fit);
                computed.shown = shownOfFit(table, fit);
                computed.heading = tableSummary(table, name, StatusNamedValues) + u'\n' +
                                   table.conversion.noteText() + u'\n' + QStringLiteral("拟合 ") +
                                   fitFormText(fit.form);
            } catch (const Error& error) {
                // Faults travel back as text, because widgets may be touched on the window's
                // thread only.
                computed.fault = error.message();
            } catch (const std::bad_alloc&) {
                // Dropping the partly built result first frees its memory before the message is
                // composed.
                computed = {};
                computed.fault = outOfMemoryText(QStringLiteral("拟合表格"));
            }
            return computed;
        },
        [this, table](Computed& computed) {
            // This check must come before the fit is dereferenced: a failed run can leave that
            // pointer null.
            if (!computed.fault.isEmpty()) {
                showError(computed.fault);
                return;
            }
            // Kept before showResult, whose last step enables the export button according to
            // m_report.
            keepFitReport(table, *computed.fit);
            showResult(std::move(computed.shown), computed.heading);
        });
}

// Needs both a chosen formula and a readable table. The figures are computed in the run, the
// curves afterwards in the finishing step.
void TFormFit::ButtonCheckClick() {
    if (!m_chooser->hasFormula()) {
        showError(QStringLiteral("没有可校核的公式：请先选择城市与公式"));
        return;
    }
    FitTable table;
    IntensitySelection selection;
    try {
        table = readTable();
        selection = m_chooser->selection();
    } catch (const Error& error) {
        // As for a fit, a run still going must not overwrite this error with its result.
        m_run->cancel();
        showError(error.message());
        return;
    } catch (const std::bad_alloc&) {
        m_run->cancel();
        showError(outOfMemoryText(QStringLiteral("校核表格")));
        return;
    }
    // Composed now from the file name and formula that the run starts with, and captured, so a
    // later choice in the window does not alter it.
    const QString heading = tableSummary(table, m_tableName, StatusNamedValues) + u'\n' +
                            table.conversion.noteText() + u'\n' + QStringLiteral("校核 ") + selection.label;
    m_run->start<Computed>(
        QStringLiteral("校核"), std::int64_t(table.points.size()),
        [table, selection, context = m_run](CalculationProgress& progress) {
            Computed computed;
            try {
                // The calculation uses a source made from the redirected selection; the finishing
                // step below uses the selection as it was captured.
                const MainThreadLookup lookup(selection.catalogue, context, progress);
                computed.figures = checkTable(table, IntensitySource(lookup.redirect(selection)), &progress);
            } catch (const Error& error) {
                computed.fault = error.message();
            } catch (const std::bad_alloc&) {
                computed = {};
                computed.fault = outOfMemoryText(QStringLiteral("校核表格"));
            }
            return computed;
        },
        [this, table, selection, heading](Computed& computed) {
            if (!computed.fault.isEmpty()) {
                showError(computed.fault);
                return;
            }
            try {
                // Building the curves' source can throw here too, hence the second try. It comes
                // before the report is kept and the result shown, so a failure leads straight to
                // the error.
                FitShown shown = shownOfCheck(table, selection, computed.figures);
                keepCheckReport(table, selection, computed.figures);
                showResult(std::move(shown), heading);
            } catch (const Error& error) {
                showError(error.message());
            }
        });
}

// Passes on the selected row's record by signal and does nothing for a check, whose row has none.
// The province and city are those the chooser holds at the moment of the click.
void TFormFit::ButtonSaveClick() {
    const int row = m_formulas->currentRow();
    if (row >= 0 && std::size_t(row) < m_shown.rows.size() && m_shown.rows[std::size_t(row)].record) {
        const IntensitySelection chosen = m_chooser->selection();
        emit saveRequested(*m_shown.rows[std::size_t(row)].record, chosen.province, chosen.city);
    }
}

// Derives the figures text and the state of both buttons from m_shown and the current row. Besides
// answering the signal it is called directly at the end of showResult and clearResult.
void TFormFit::TableFormulasSelectionChanged() {
    const int row = m_formulas->currentRow();
    // The current row is -1 in an empty table, and while a result is being replaced the widget can
    // still have more rows than m_shown; both cases count as no selection.
    const bool valid = row >= 0 && std::size_t(row) < m_shown.rows.size();
    m_figures->setText(valid ? m_shown.rows[std::size_t(row)].title + QStringLiteral("：") +
                                   figuresSummary(m_shown.rows[std::size_t(row)].figures)
                             : QString());
    m_save->setEnabled(valid && m_shown.rows[std::size_t(row)].record.has_value());
    // Export depends on a report and on there being rows, not on which row is selected.
    m_exportReport->setEnabled(m_report && !m_shown.rows.empty());
}

void TFormFit::showResult(FitShown shown, const QString& heading) {
    // Replaced first, since the steps below, and selection signals they set off, read from it.
    m_shown = std::move(shown);
    // Removes the error colour; clearOutdatedResult also takes a style sheet left here as the sign
    // of an error.
    m_status->setStyleSheet(QString());
    m_status->setText(heading);
    m_formulas->setRowCount(int(m_shown.rows.size()));
    for (int i = 0; i < int(m_shown.rows.size()); ++i) {
        const FitShown::Row& row = m_shown.rows[std::size_t(i)];
        const FitResidual& largest = row.figures.largestResidual();
        // A formula picked by P and t has no coefficients. Four empty texts stand in for them, so
        // the four texts added next still land in columns 4 to 7.
        QStringList texts = row.coefficients.isEmpty() ? QStringList{{}, {}, {}, {}} : row.coefficients;
        texts << fixedText(row.figures.rmsI, 4) << fixedText(row.figures.rmsRelativePercent, 2)
              << QStringLiteral("%1（P=%2，t=%3）")
                     .arg(fixedText(largest.relativePercent, 2))
                     .arg(largest.point.P)
                     .arg(largest.point.t)
              << row.display;
        for (int column = 0; column < texts.size(); ++column)
            m_formulas->setItem(i, column, cell(texts[column]));
        // A header item left by an earlier result is reused and renamed; a row without one gets a
        // new item first.
        m_formulas->verticalHeaderItem(i) ? void() : m_formulas->setVerticalHeaderItem(i, cell(row.title));
        m_formulas->verticalHeaderItem(i)->setText(row.title);
    }
    m_residuals->showResiduals(m_shown.residuals);
    m_chart->showFit(m_shown);
    m_formulas->selectRow(0);
    // Called directly because selecting row 0 sends no signal if it was already selected, and the
    // figures of the previous result would then stay.
    TableFormulasSelectionChanged();
}

// An error takes the place of the results, so old figures do not remain beside it.
void TFormFit::showError(const QString& message) {
    clearResult(message, QStringLiteral("color: #b00020"));
}

// Results (or an error) about the table as it was would be read as the new table's: they go, and with them
// "保存为自定义公式", until the table is fitted or checked again.
void TFormFit::clearOutdatedResult(const QString& status) {
    // With results on screen they are replaced by the given status. Without them, a style sheet on
    // the label marks an error, which is simply wiped; a plain status text is left as it is.
    if (!m_shown.rows.empty())
        clearResult(status, QString());
    else if (!m_status->styleSheet().isEmpty())
        clearResult(QString(), QString());
}

// Empties all result views together with the data behind them. An empty style means a plain
// message, any other an error.
void TFormFit::clearResult(const QString& status, const QString& style) {
    // Data and report go before the widgets: removing the rows can fire the selection handler,
    // which must already find nothing to show.
    m_shown = {};
    m_report = nullptr;
    m_status->setStyleSheet(style);
    m_status->setText(status);
    m_formulas->setRowCount(0);
    m_residuals->showResiduals({});
    // With no residuals and no curves the chart is replaced by one with bare axes.
    m_chart->showFit(m_shown);
    // Called directly, as an empty table may send no selection signal; this clears the figures and
    // disables saving and export.
    TableFormulasSelectionChanged();
}
