#include "ui/tables/tformintensitytable.h"

#include "calc/tables/tablelists.h"
#include "core/memoryfault.h"
#include "ui/common/backgroundrun.h"
#include "ui/common/mainthreadlookup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

// The window's calculation: the cells and their layouts, on a worker for a large table, and the notes
// behind 详细….

namespace {
// Tables of fewer cells are computed at once on the window's thread (about 10 µs a cell with its layout).
constexpr std::int64_t InlineCells = 5000;
} // namespace

// What a run hands back: the cells and their layouts in the unit, or why there are none.
struct TFormIntensityTable::Computed {
    TableComparison comparison;
    QList<TableLayout> layouts;
    QString fault;
    bool cellsComputed = true; // false: only the layouts of the comparison on show, in another unit
    std::vector<IntensitySelection> selections; // the comparison's, for the 计算书 to state their formulas
};

void TFormIntensityTable::buildRun() {
    m_run = new BackgroundRun(this);
    m_run->setInlineLimit(InlineCells);
    // The table on show is of the inputs before the edit: it goes with the run that was to replace it.
    connect(m_run, &BackgroundRun::cancelled, this, [this] {
        showInputFault(QStringLiteral("已取消计算：改动重现期或历时后按 Enter，或点「默认历时」重新计算"));
    });
    connect(m_run, &BackgroundRun::failed, this, &TFormIntensityTable::showInputFault);
}

void TFormIntensityTable::recompute() {
    const NumberListReading periods =
        readPositiveList(m_periods->text(), returnPeriodRange(), InputLimits::MaxReturnPeriods);
    const NumberListReading durations =
        readPositiveList(m_durations->text(), durationRange(), InputLimits::MaxDurations);
    if (!periods.fault.isEmpty() || !durations.fault.isEmpty()) {
        m_run->cancel();
        showInputFault(!periods.fault.isEmpty() ? periods.fault : durations.fault);
        return;
    }
    m_error->clear();
    const QString what = QStringLiteral("%1 个重现期 × %2 个历时的强度表")
                             .arg(periods.values.size())
                             .arg(durations.values.size());
    std::vector<IntensitySelection> selections;
    try {
        const IntensitySelection reference = m_chooser->selection();
        selections.push_back(reference);
        // The one shown above stays in the list, to be compared once another is chosen; till then the
        // comparison leaves it out, and says so.
        for (int row = 0; row < m_compareList->count(); ++row) {
            IntensitySelection selection = m_compared[std::size_t(row)];
            selection.conversion = m_chooser->conversion(); // as the main window converts now
            const bool isReference = sameSelection(selection, reference);
            QListWidgetItem* item = m_compareList->item(row);
            item->setForeground(isReference ? palette().brush(QPalette::Disabled, QPalette::Text)
                                            : palette().brush(QPalette::Active, QPalette::Text));
            item->setToolTip(isReference ? QStringLiteral("即上面所选公式，不与自身对比") : selection.label);
            if (isReference)
                m_error->setText(QStringLiteral("%1 即上面所选公式，不与自身对比；选另一公式或城市后与之对比")
                                     .arg(selection.label));
            else
                selections.push_back(selection);
        }
    } catch (const std::bad_alloc&) {
        m_run->cancel();
        showInputFault(outOfMemoryText(what));
        return;
    }
    const TableUnit shownUnit = unit();
    m_run->start<Computed>(
        QStringLiteral("强度表"),
        std::int64_t(selections.size()) * periods.values.size() * durations.values.size(),
        [selections, periods = periods.values, durations = durations.values, shownUnit, what,
         context = m_run](CalculationProgress& progress) {
            Computed computed;
            computed.selections = selections;
            try {
                const MainThreadLookup lookup(selections.front().catalogue, context, progress);
                std::vector<IntensitySource> sources;
                for (const IntensitySelection& selection : selections)
                    sources.emplace_back(lookup.redirect(selection));
                computed.comparison = compareSelections(sources, periods, durations, &progress);
                computed.layouts = comparisonLayouts(computed.comparison, shownUnit, &progress);
            } catch (const std::bad_alloc&) {
                computed = {};
                computed.fault = outOfMemoryText(what);
            }
            return computed;
        },
        [this](Computed& computed) { showComputed(computed); });
}

void TFormIntensityTable::relayout() {
    if (m_run->isRunning() || !m_inputFault.isEmpty()) {
        recompute(); // the cells of the inputs are not all there yet
        return;
    }
    const TableComparison comparison = m_comparison; // shared, read on the worker only
    const TableUnit shownUnit = unit();
    std::int64_t cells = 0;
    for (const IntensityTable& table : comparison.tables)
        cells += table.cells.size();
    m_run->start<Computed>(
        QStringLiteral("强度表"), cells,
        [comparison, shownUnit](CalculationProgress& progress) {
            Computed computed;
            computed.cellsComputed = false;
            try {
                computed.layouts = comparisonLayouts(comparison, shownUnit, &progress);
            } catch (const std::bad_alloc&) {
                computed.layouts.clear();
                computed.fault = outOfMemoryText(QStringLiteral("强度表"));
            }
            return computed;
        },
        [this](Computed& computed) { showComputed(computed); });
}

void TFormIntensityTable::showComputed(Computed& computed) {
    if (!computed.fault.isEmpty()) {
        showInputFault(computed.fault);
        return;
    }
    m_inputFault.clear();
    if (computed.cellsComputed) {
        m_comparison = std::move(computed.comparison);
        // Made again on the window's thread: the worker's sources asked the catalogue through the run.
        m_sources.clear();
        for (const IntensitySelection& selection : computed.selections)
            m_sources.emplace_back(selection);
        const QString curve = m_curvePeriod->currentText();
        const QSignalBlocker blocker(m_curvePeriod);
        m_curvePeriod->clear();
        if (!m_comparison.tables.isEmpty()) {
            for (double P : m_comparison.tables.front().periods)
                m_curvePeriod->addItem(periodHeader(P));
        }
        m_curvePeriod->setCurrentIndex(std::max(0, m_curvePeriod->findText(curve)));
        m_curvePeriod->setEnabled(m_comparison.tables.size() > 1);
    }
    m_layouts = std::move(computed.layouts);
    refreshView();
}

// Every cell the notes are about, one note a paragraph, in a view that lays out only what is on screen.
void TFormIntensityTable::ButtonNotesDetailClick() {
    const int index = std::max(0, m_shown->currentIndex());
    if (index >= m_layouts.size())
        return;
    auto* view = new QPlainTextEdit(this);
    view->setObjectName(QStringLiteral("TextNotesDetail"));
    view->setWindowFlag(Qt::Window);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setReadOnly(true);
    view->setWindowTitle(QStringLiteral("注（逐格）：%1").arg(m_layouts[index].titleLines.value(0)));
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A cell a line: one paragraph of 100,000 cells would be laid out whole.
    QStringList lines;
    for (const QString& note : m_layouts[index].notes) {
        const qsizetype colon = note.indexOf(QStringLiteral("："));
        lines << QStringLiteral("注：") + note.left(colon + 1);
        for (const QString& cell : note.mid(colon + 1).split(QStringLiteral("、")))
            lines << QStringLiteral("    ") + cell;
    }
    view->setPlainText(lines.join(u'\n'));
    view->resize(900, 500);
    view->show();
}
