#include "ui/fit/residualheattable.h"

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

std::map<double, int> indexOf(const std::vector<double>& values) {
    std::map<double, int> index;
    for (double value : values)
        index.emplace(value, int(index.size()));
    return index;
}

// A residual's cell; its tool tip is written when it is asked for, not for each of 100,000 cells at once.
class ResidualItem : public QTableWidgetItem {
public:
    explicit ResidualItem(const FitResidual& residual)
        : QTableWidgetItem(fixedText(residual.relativePercent, 2)), m_residual(residual) {
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setBackground(heatColour(residual.relativePercent));
        setForeground(Qt::black);
    }

    QVariant data(int role) const override {
        if (role != Qt::ToolTipRole)
            return QTableWidgetItem::data(role);
        const FitResidual& r = m_residual;
        return QStringLiteral("P=%1年，t=%2分钟\n表 q=%3，公式 q=%4 L/(s·ha)\n偏差 %5 mm/min，%6 %%7")
            .arg(r.point.P)
            .arg(r.point.t)
            .arg(r.tableQ, 0, 'f', 3)
            .arg(r.formulaQ, 0, 'f', 3)
            .arg(fixedText(r.deviationI, 4), fixedText(r.relativePercent, 2),
                 r.outsideCondition ? QStringLiteral("\n公式用在其条件以外") : QString());
    }

private:
    FitResidual m_residual;
};
} // namespace

ResidualHeatTable::ResidualHeatTable(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sized once per table below: measuring every column each time a header label is set made 100,000
    // points take half a minute.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void ResidualHeatTable::showResiduals(const std::vector<FitResidual>& residuals) {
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

    setUpdatesEnabled(false);
    clear();
    setRowCount(int(rows.size()));
    setColumnCount(int(columns.size()));
    QStringList rowLabels;
    for (const auto& [P, row] : rows)
        rowLabels << QStringLiteral("P=%1").arg(P);
    QStringList columnLabels;
    for (const auto& [t, column] : columns)
        columnLabels << QStringLiteral("%1分钟").arg(t);
    setVerticalHeaderLabels(rowLabels);
    setHorizontalHeaderLabels(columnLabels);
    QString widest;
    for (const FitResidual& r : residuals) {
        auto* item = new ResidualItem(r);
        if (item->text().size() > widest.size())
            widest = item->text();
        setItem(rows.at(r.point.P), columns.at(r.point.t), item);
    }
    // One width for every column: the widest label or cell, each measured once.
    const QFontMetrics header = horizontalHeader()->fontMetrics();
    int width = fontMetrics().horizontalAdvance(widest);
    for (const QString& label : columnLabels)
        width = std::max(width, header.horizontalAdvance(label));
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    horizontalHeader()->setDefaultSectionSize(width + margin + HeaderPadding);
    setUpdatesEnabled(true);
}
