#include "ui/fit/residualheattable.h"

#include <QHeaderView>
#include <algorithm>
#include <cmath>
#include <map>

namespace {
// Full colour at this deviation or beyond: a table reproduced within 0.5 % stays nearly white.
constexpr double SaturationPercent = 10;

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
} // namespace

ResidualHeatTable::ResidualHeatTable(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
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

    clear();
    setRowCount(int(rows.size()));
    setColumnCount(int(columns.size()));
    for (const auto& [P, row] : rows)
        setVerticalHeaderItem(row, new QTableWidgetItem(QStringLiteral("P=%1").arg(P)));
    for (const auto& [t, column] : columns)
        setHorizontalHeaderItem(column, new QTableWidgetItem(QStringLiteral("%1分钟").arg(t)));
    for (const FitResidual& r : residuals) {
        auto* item = new QTableWidgetItem(fixedText(r.relativePercent, 2));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        item->setBackground(heatColour(r.relativePercent));
        item->setForeground(Qt::black);
        item->setToolTip(
            QStringLiteral("P=%1年，t=%2分钟\n表 q=%3，公式 q=%4 L/(s·ha)\n偏差 %5 mm/min，%6 %%7")
                .arg(r.point.P)
                .arg(r.point.t)
                .arg(r.tableQ, 0, 'f', 3)
                .arg(r.formulaQ, 0, 'f', 3)
                .arg(fixedText(r.deviationI, 4), fixedText(r.relativePercent, 2),
                     r.outsideCondition ? QStringLiteral("\n公式用在其条件以外") : QString()));
        setItem(rows.at(r.point.P), columns.at(r.point.t), item);
    }
}
