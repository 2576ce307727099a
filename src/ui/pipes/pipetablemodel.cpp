/*
 * Holds the rows as typed texts and, beside them, the results of the last computation, and serves
 * both as one flat table. Edits, pastes and row changes end in inputsChanged, on which the owner
 * is expected to recompute and come back with setResults() or clearResults(). Results are kept by
 * row position, so an operation that shifts rows drops them before its change ends. Texts are
 * stored unchecked; turning them into numbers is left to the computation.
 */
#include "ui/pipes/pipetablemodel.h"

#include "calc/pipes/pipecsv.h"
#include "calc/pipes/piperesulttable.h"

#include <QBrush>
#include <QColor>

namespace {
constexpr int FirstResult = int(PipeResultColumn::AreaHa); // the ids are the input columns
// The result columns on show, without those that would repeat the input columns.
constexpr int ResultColumns = PipeResultColumnCount - FirstResult;

// Maps a table column to its result column: the first one after the inputs gives FirstResult, the
// next one FirstResult + 1. Valid for columns from PipeInputColumnCount on.
PipeResultColumn resultColumn(int column) {
    return PipeResultColumn(column - PipeInputColumnCount + FirstResult);
}

// The input cell a warning about an input marks.
std::optional<PipeInputColumn> inputColumnOf(PipeField field) {
    // Warnings about other fields have no input cell to mark and yield nothing.
    switch (field) {
    case PipeField::T1:
        return PipeInputColumn::T1Min;
    case PipeField::N:
        return PipeInputColumn::N;
    default:
        return std::nullopt;
    }
}

const QColor WarnedFill(0xFF, 0xC7, 0xCE);
const QColor ResultFill(0xF2, 0xF4, 0xF7);
} // namespace

PipeTableModel::PipeTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// A valid parent means a cell, and cells have no children: a flat table must answer 0 there.
int PipeTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PipeTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : PipeInputColumnCount + ResultColumns;
}

QVariant PipeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return isInputColumn(section) ? pipeColumnTitle(PipeInputColumn(section))
                                  : pipeResultTitle(resultColumn(section));
}

Qt::ItemFlags PipeTableModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return isInputColumn(index.column()) ? base | Qt::ItemIsEditable : base;
}

// Null for a row out of range, one the sheet has no segment for, and every row after the results
// were dropped, when the lists are empty although rows exist. The pointer is good until the
// results are next set or cleared.
const PipeSegmentResult* PipeTableModel::resultOfRow(int row) const {
    return row >= 0 && row < m_hasResult.size() && m_hasResult[row] ? &m_results[row] : nullptr;
}

QVariant PipeTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    return isInputColumn(index.column()) ? inputData(index.row(), index.column(), role)
                                         : resultData(index.row(), index.column(), role);
}

// The text is served with or without results; the fill and the tooltip need a warning whose field
// maps to this column.
QVariant PipeTableModel::inputData(int row, int column, int role) const {
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_rows[row].value(column);
    const PipeSegmentResult* result = resultOfRow(row);
    if (!result || (role != Qt::BackgroundRole && role != Qt::ToolTipRole))
        return {};
    QStringList tips;
    for (const PipeWarning& warning : result->warnings) {
        // A field without an input column is an empty optional, which equals no column.
        if (inputColumnOf(warning.field) == PipeInputColumn(column))
            tips << warning.fullText();
    }
    if (tips.isEmpty())
        return {};
    return role == Qt::ToolTipRole ? QVariant(tips.join(u'\n')) : QVariant(QBrush(WarnedFill));
}

QVariant PipeTableModel::resultData(int row, int column, int role) const {
    const PipeSegmentResult* result = resultOfRow(row);
    const PipeResultColumn which = resultColumn(column);
    // Answered before the result is looked for, so cells are aligned alike with and without
    // results. Only the warnings column, being prose, keeps the default.
    if (role == Qt::TextAlignmentRole && which != PipeResultColumn::Warnings)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (!result)
        return role == Qt::BackgroundRole ? QVariant(QBrush(ResultFill)) : QVariant();
    // The text of a result cell also needs the segment's names, which are taken from the typed
    // row; the other members stay at their defaults.
    PipeSegmentInput input;
    input.id = m_rows[row].value(int(PipeInputColumn::Id));
    input.to = m_rows[row].value(int(PipeInputColumn::To));
    QStringList tips;
    for (const PipeWarning& warning : result->warnings) {
        // A warning shows at the column of its field, and the warnings column gathers all of the
        // row's.
        if (resultColumnOf(warning.field) == which || which == PipeResultColumn::Warnings)
            tips << warning.fullText();
    }
    switch (role) {
    case Qt::DisplayRole:
        return pipeResultText(*result, input, which);
    case Qt::ToolTipRole:
        // Goes above the warnings and does not count as one: this branch alone adds it, so the
        // fill below is not affected.
        if (which == PipeResultColumn::Intensity && !result->formulaTitle.isEmpty())
            tips.prepend(QStringLiteral("所用公式：%1").arg(result->formulaTitle));
        return tips.isEmpty() ? QVariant() : QVariant(tips.join(u'\n'));
    case Qt::BackgroundRole:
        return QBrush(!tips.isEmpty() && which != PipeResultColumn::Warnings ? WarnedFill : ResultFill);
    default:
        return {};
    }
}

bool PipeTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !isInputColumn(index.column()))
        return false;
    QString& cell = m_rows[index.row()][index.column()];
    // An editor closed without a change must not set off a recomputation or mark the inputs
    // changed.
    if (cell == value.toString())
        return false;
    cell = value.toString();
    // No row moves, so the old results stay beside the edited text until the owner sets or clears
    // them.
    emit dataChanged(index, index);
    emit inputsChanged();
    return true;
}

// Accepts a row equal to the row count, which appends. The new rows hold empty texts, one per
// input column, as inputData() relies on.
bool PipeTableModel::insertRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || row > m_rows.size() || count < 1)
        return false;
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        m_rows.insert(row, PipeRowTexts(PipeInputColumnCount));
    }
    // Done before endInsertRows(), after which views read the model again and would find results
    // beside the wrong rows.
    dropResults();
    endInsertRows();
    emit inputsChanged();
    return true;
}

bool PipeTableModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_rows.remove(row, count);
    dropResults();
    endRemoveRows();
    emit inputsChanged();
    return true;
}

bool PipeTableModel::moveRowBy(int row, int step) {
    // The index the row has after the move. For row 2 and step +1 that is 3, while beginMoveRows()
    // is told 4, the row it lands before; for step -1 both are 1.
    const int target = row + step;
    if (row < 0 || row >= m_rows.size() || target < 0 || target >= m_rows.size())
        return false;
    // beginMoveRows names the row before which the moved row lands.
    beginMoveRows({}, row, row, {}, step > 0 ? target + 1 : target);
    m_rows.move(row, target);
    dropResults();
    endMoveRows();
    emit inputsChanged();
    return true;
}

void PipeTableModel::setRows(const QList<PipeRowTexts>& rows) {
    beginResetModel();
    m_rows = rows;
    // Rows from outside may be shorter or longer; inputData() and setData() index them by column
    // without a check.
    for (PipeRowTexts& row : m_rows)
        row.resize(PipeInputColumnCount);
    dropResults();
    endResetModel();
    emit inputsChanged();
}

void PipeTableModel::paste(const QString& text, const QModelIndex& at) {
    const QList<QStringList> cells = splitDelimited(text, separatorOf(text));
    if (cells.isEmpty())
        return;
    // A paste with a header is a network of its own, so it goes to the end whatever cell is
    // current. The rows are collected in a copy, and a header that is refused leaves the table as
    // it was.
    if (isHeaderRow(cells.first())) {
        QList<PipeRowTexts> rows = m_rows;
        rows << networkRows(cells, true);
        setRows(rows);
        return;
    }
    // Without a current cell the paste starts a new row. A current cell among the results gives
    // its row but starts at column 0.
    const int firstRow = at.isValid() ? at.row() : int(m_rows.size());
    const int firstColumn = at.isValid() && isInputColumn(at.column()) ? at.column() : 0;
    QList<PipeRowTexts> rows = m_rows;
    for (qsizetype r = 0; r < cells.size(); ++r) {
        const qsizetype target = firstRow + r;
        // Two lines pasted at row 4 of a table of 5 rows fill rows 4 and 5, so one row is added
        // here.
        while (rows.size() <= target)
            rows << PipeRowTexts(PipeInputColumnCount);
        // Cells that would run past the last input column are dropped, so a paste never reaches
        // the results.
        for (qsizetype c = 0; c < cells[r].size() && firstColumn + c < PipeInputColumnCount; ++c)
            rows[target][firstColumn + c] = cells[r][c].trimmed();
    }
    // One reset and one inputsChanged for the whole block, not one for each cell.
    setRows(rows);
}

void PipeTableModel::setResults(const PipeWorksheet& sheet) {
    // Starts from blanks for all rows, so a row the new sheet does not cover shows nothing of the
    // previous one.
    m_results = QList<PipeSegmentResult>(m_rows.size());
    m_hasResult = QList<bool>(m_rows.size(), false);
    for (const PipeSegmentResult& result : sheet.segments) {
        // An index outside the present rows is skipped, not written past the end of the lists.
        if (result.input >= 0 && result.input < m_rows.size()) {
            m_results[result.input] = result;
            m_hasResult[result.input] = true;
        }
    }
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, columnCount() - 1));
}

// Emits nothing, because the callers are inside a begin and end pair that tells the views.
// clearResults() is for rows that stay and has to announce the change itself.
void PipeTableModel::dropResults() {
    m_results.clear();
    m_hasResult.clear();
}

void PipeTableModel::clearResults() {
    // Failures in a row, such as while a number is being typed, repaint the table once.
    if (m_results.isEmpty())
        return;
    m_results.clear();
    m_hasResult.clear();
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, columnCount() - 1));
}
