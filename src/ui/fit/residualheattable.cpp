/*
 * Shows residuals as a coloured grid, with return periods down and durations across.
 * ResidualHeatModel keeps a copy of the residuals and a flat array that maps each cell to a
 * residual's index, and works out text, colour and tool tip when the view asks for them.
 * ResidualHeatTable passes new residuals to the model first and then sets one column width from
 * the labels the model has just built.
 */
#include "ui/fit/residualheattable.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <map>

namespace {
// Full colour at this deviation or beyond: a table reproduced within 0.5 % stays nearly white.
constexpr double SaturationPercent = 10;
// Room beside a section's text for the header's frame.
constexpr int HeaderPadding = 8;

QColor heatColour(double percent) {
    const double strength = std::min(std::abs(percent) / SaturationPercent, 1.0);
    const int fade = int(std::lround(255 * (1 - 0.75 * strength)));
    return percent >= 0 ? QColor(255, fade, fade) : QColor(fade, fade, 255);
}

// Numbers the distinct values from 0. The input must be sorted, so that the numbers rise in the
// order in which the map is walked for the labels. A repeated value is not inserted again and uses
// up no number: 2, 2, 5 gives 2→0 and 5→1.
std::map<double, int> indexOf(const std::vector<double>& values) {
    std::map<double, int> index;
    for (double value : values)
        index.emplace(value, int(index.size()));
    return index;
}

QString toolTipOf(const FitResidual& r) {
    // The last marker directly follows a literal percent sign, so a deviation of 1.25 reads "1.25
    // %", with the line about the condition after it or nothing.
    return QStringLiteral("P=%1年，t=%2分钟\n表 q=%3，公式 q=%4 L/(s·ha)\n偏差 %5 mm/min，%6 %%7")
        .arg(r.point.P)
        .arg(r.point.t)
        .arg(r.tableQ, 0, 'f', 3)
        .arg(r.formulaQ, 0, 'f', 3)
        .arg(fixedText(r.deviationI, 4), fixedText(r.relativePercent, 2),
             r.outsideCondition ? QStringLiteral("\n公式用在其条件以外") : QString());
}
} // namespace

// P down, t across; each cell the residual at that P and t, or none.
class ResidualHeatModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Rebuilds labels and cells between the reset calls, so the view drops its old indexes and
    // asks for everything again. Empty input leaves no rows and no columns.
    void setResiduals(const std::vector<FitResidual>& residuals) {
        beginResetModel();
        m_residuals = residuals;
        std::vector<double> periods;
        std::vector<double> durations;
        for (const FitResidual& r : residuals) {
            periods.push_back(r.point.P);
            durations.push_back(r.point.t);
        }
        std::sort(periods.begin(), periods.end());
        std::sort(durations.begin(), durations.end());
        const std::map<double, int> rows = indexOf(periods);
        const std::map<double, int> columns = indexOf(durations);
        m_rowLabels.clear();
        for (const auto& [P, row] : rows)
            m_rowLabels << QStringLiteral("P=%1").arg(P);
        m_columnLabels.clear();
        for (const auto& [t, column] : columns)
            m_columnLabels << QStringLiteral("%1分钟").arg(t);
        // Each combination of P and t starts as -1, so pairs without a residual stay blank.
        m_cells.assign(std::size_t(rows.size() * columns.size()), -1);
        for (std::size_t i = 0; i < residuals.size(); ++i) {
            // Cells lie row after row: with 3 columns, row 2 and column 1 give cell 2 * 3 + 1 = 7.
            // data() must compute the position in the same way.
            const std::size_t cell = std::size_t(rows.at(residuals[i].point.P)) * columns.size() +
                                     columns.at(residuals[i].point.t);
            // If a P and t pair occurs twice, the later residual takes the cell.
            m_cells[cell] = qsizetype(i);
        }
        endResetModel();
    }

    const QStringList& columnLabels() const { return m_columnLabels; }

    // A table model has no children, so a valid parent must report 0; the same holds for the
    // columns.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rowLabels.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_columnLabels.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        // The number of column labels equals the number of columns used when the cells were
        // filled, so it serves as the row length here.
        const qsizetype at = m_cells[std::size_t(index.row()) * m_columnLabels.size() + index.column()];
        if (at < 0)
            return {};
        const FitResidual& r = m_residuals[std::size_t(at)];
        switch (role) {
        case Qt::DisplayRole:
            return fixedText(r.relativePercent, 2);
        case Qt::TextAlignmentRole:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            return heatColour(r.relativePercent);
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        case Qt::ToolTipRole:
            return toolTipOf(r);
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        // value() returns an empty text for a section out of range instead of failing.
        return orientation == Qt::Horizontal ? m_columnLabels.value(section) : m_rowLabels.value(section);
    }

private:
    std::vector<FitResidual> m_residuals;
    std::vector<qsizetype> m_cells; // row by row: the residual's index, or -1
    QStringList m_rowLabels;
    QStringList m_columnLabels;
};

ResidualHeatTable::ResidualHeatTable(QWidget* parent)
    : QTableView(parent), m_model(new ResidualHeatModel(this)) {
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sized once per table below: measuring every column each time a header label was set made 100,000
    // points take half a minute.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void ResidualHeatTable::showResiduals(const std::vector<FitResidual>& residuals) {
    m_model->setResiduals(residuals);
    // One width for every column: the widest label or cell, each measured once.
    QString widest;
    // Cell texts are compared by their number of characters, and the longest alone is measured in
    // pixels, which spares a font measurement per point.
    for (const FitResidual& r : residuals) {
        const QString text = fixedText(r.relativePercent, 2);
        if (text.size() > widest.size())
            widest = text;
    }
    // Header and cells can have different fonts, so each text is measured with the metrics of the
    // place where it is drawn.
    const QFontMetrics header = horizontalHeader()->fontMetrics();
    int width = fontMetrics().horizontalAdvance(widest);
    for (const QString& label : m_model->columnLabels())
        width = std::max(width, header.horizontalAdvance(label));
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    horizontalHeader()->setDefaultSectionSize(width + margin + HeaderPadding);
}

int ResidualHeatTable::rowCount() const {
    return m_model->rowCount();
}

int ResidualHeatTable::columnCount() const {
    return m_model->columnCount();
}

// A position outside the table yields an invalid index and so an empty text, the same as a cell
// without a residual.
QString ResidualHeatTable::text(int row, int column, int role) const {
    return m_model->index(row, column).data(role).toString();
}

QString ResidualHeatTable::headerText(int section, Qt::Orientation orientation) const {
    return m_model->headerData(section, orientation, Qt::DisplayRole).toString();
}
