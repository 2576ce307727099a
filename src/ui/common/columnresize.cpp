#include "ui/common/columnresize.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace {
const char* const ResizerName = "ColumnResizer";
// Cells of the longest text measured a column; digits are as wide as one another in the fonts in use, a CJK
// character about two of them.
constexpr int LongestMeasured = 4;

// A text's width in columns, a CJK character two: the key the longest texts are picked by.
qsizetype columnsOf(const QString& text) {
    qsizetype columns = 0;
    for (const QChar c : text)
        columns += c.unicode() >= 0x2E80 ? 2 : 1;
    return columns;
}

// What QTableView::resizeColumnToContents gives over the rows the header's precision names, measuring
// only the cells of the longest text among them: the delegate lays out each cell it measures as a text
// (about 4 µs a cell), a column of 200 rows was almost a millisecond.
void fitColumn(QTableView* view, int column) {
    const QAbstractItemModel* model = view->model();
    const int precision = view->horizontalHeader()->resizeContentsPrecision();
    const int rows = precision <= 0 ? model->rowCount() : std::min(model->rowCount(), precision);
    QList<QPair<qsizetype, int>> longest; // (length, row), longest first
    for (int row = 0; row < rows; ++row) {
        if (view->isRowHidden(row))
            continue;
        const qsizetype length = columnsOf(model->index(row, column).data(Qt::DisplayRole).toString());
        if (longest.size() == LongestMeasured && length <= longest.back().first)
            continue;
        auto at = std::find_if(longest.begin(), longest.end(),
                               [&](const auto& kept) { return kept.first < length; });
        longest.insert(at, {length, row});
        if (longest.size() > LongestMeasured)
            longest.removeLast();
    }
    int width = 0;
    for (const auto& [length, row] : longest)
        width = std::max(width, view->sizeHintForIndex(model->index(row, column)).width());
    if (!longest.isEmpty() && view->showGrid())
        width += 1;
    if (!view->horizontalHeader()->isHidden())
        width = std::max(width, view->horizontalHeader()->sectionSizeHint(column));
    view->horizontalHeader()->resizeSection(column, width);
}

// Kept by the view, as its child: gone with it, so no turn ever comes for a view that is no more.
class ColumnResizer : public QObject {
public:
    explicit ColumnResizer(QTableView* view) : QObject(view), m_view(view) {
        setObjectName(QLatin1String(ResizerName));
        m_turn.setSingleShot(true);
        m_turn.setInterval(0);
        connect(&m_turn, &QTimer::timeout, this, &ColumnResizer::resizeSome);
    }
    void restart() {
        m_next = 0;
        resizeSome();
    }
    bool busy() const { return m_turn.isActive(); }

private:
    void resizeSome() {
        const int columns = m_view->model() ? m_view->model()->columnCount() : 0;
        QElapsedTimer clock;
        clock.start();
        while (m_next < columns && clock.elapsed() < ColumnResizeSliceMs)
            fitColumn(m_view, m_next++);
        if (m_next < columns)
            m_turn.start();
    }

    QTableView* m_view;
    QTimer m_turn;
    int m_next = 0;
};
} // namespace

void resizeColumnsToContentsInTurns(QTableView* view) {
    // Named, of its own class only: the name finds it.
    auto* resizer = static_cast<ColumnResizer*>(
        view->findChild<QObject*>(QLatin1String(ResizerName), Qt::FindDirectChildrenOnly));
    if (!resizer)
        resizer = new ColumnResizer(view);
    resizer->restart();
}

bool columnsStillResizing(const QTableView* view) {
    const auto* resizer = static_cast<const ColumnResizer*>(
        view->findChild<QObject*>(QLatin1String(ResizerName), Qt::FindDirectChildrenOnly));
    return resizer && resizer->busy();
}
