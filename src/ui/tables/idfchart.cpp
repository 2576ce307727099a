/*
 * Draws intensity against duration as line series and reports the table value nearest to the
 * mouse. showCurves turns the tables into Curve records, shortens their names together, derives
 * the axis ranges and then hands each record to addCurve, which cuts it into solid and dashed
 * pieces and has addSegment make a series of each. m_columns, m_logarithmic and m_markers must be
 * set before the first addCurve, because addSegment reads them. Hovering a line or a legend entry
 * stores its text in m_hoverText and emits it; clearCurves empties it again.
 */
#include "ui/tables/idfchart.h"

#include "calc/numbertext.h"
#include "calc/tables/shortnames.h"
#include "ui/common/chartparts.h"
#include "ui/common/chartthinning.h"

#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {
// A logarithmic axis can't begin at zero, so low and high must be positive there. The linear axis
// ignores low and begins at 0; its nice numbers are applied after the range, since they round the
// range already set.
QAbstractAxis* makeAxis(bool logarithmic, const QString& title, double low, double high) {
    if (logarithmic) {
        auto* axis = new QLogValueAxis;
        axis->setBase(10);
        axis->setLabelFormat(QStringLiteral("%g"));
        axis->setMinorTickCount(-1);
        axis->setRange(low, high);
        axis->setTitleText(title);
        return axis;
    }
    auto* axis = new QValueAxis;
    axis->setRange(0, high);
    axis->setLabelFormat(QStringLiteral("%g"));
    axis->applyNiceNumbers();
    axis->setTitleText(title);
    return axis;
}

// A legend entry holds two lines of LegendLine (CJK characters count two): six long names alike then fit
// beside the curves and still differ.
constexpr int LegendLine = 22;
constexpr int LegendLimit = 2 * LegendLine;
constexpr qsizetype MaxMarkers = 4000;

// The name on lines broken at a space where one is near enough, as the legend's rich text.
QString legendLines(const QString& name) {
    QStringList lines;
    QString rest = name;
    while (nameWidth(rest, NameWidth::Columns) > LegendLine) {
        qsizetype cut = 0;
        // Stops at the first character that no longer fits, so cut is the number of characters
        // that do: 22 narrow ones or 11 CJK ones.
        for (int width = 0; cut < rest.size(); ++cut) {
            width += nameWidth(rest.mid(cut, 1), NameWidth::Columns);
            if (width > LegendLine)
                break;
        }
        // A space is used only if it lies past the middle of the line, or the line would be left
        // too short. With cut = 22 a space at 15 is taken, since 15 > 11, while one at 8 is passed
        // over and the name is cut at 22 inside a word.
        const qsizetype space = rest.lastIndexOf(u' ', cut);
        if (space > cut / 2)
            cut = space;
        lines << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    lines << rest;
    // Escaped only after the split, so that an entity such as &amp; is neither counted in the
    // width nor cut in two, and the line breaks added last remain markup.
    QStringList escaped;
    for (const QString& line : lines)
        escaped << line.toHtmlEscaped();
    return escaped.join(QStringLiteral("<br/>"));
}

// Runs of consecutive points in the same state; an outside run starts and ends at its inside neighbours
// so the dashes join the solid line.
QList<QPair<bool, QList<QPointF>>> segments(const QList<double>& x, const QList<std::optional<double>>& y,
                                            const QList<bool>& outside) {
    QList<QPair<bool, QList<QPointF>>> runs;
    std::optional<QPointF> previous;
    bool previousOutside = false;
    for (qsizetype i = 0; i < x.size(); ++i) {
        if (!y[i]) {
            // An empty cell forgets the previous point, so the next value starts a run of its own
            // and no line bridges the gap.
            previous.reset();
            continue;
        }
        const QPointF point(x[i], *y[i]);
        if (!previous) {
            runs.append({outside[i], {point}});
        } else if (outside[i] != previousOutside) {
            // Either change of state adds a dashed piece from the previous point to this one. For
            // A inside, B outside and C inside the runs are solid A, dashed A–B, dashed B–C and
            // solid C. The last run then has the state of the latest point, which the branch below
            // relies on when it appends.
            runs.append({true, {*previous, point}});
            if (!outside[i])
                runs.append({false, {point}});
        } else {
            runs.last().second << point;
        }
        previous = point;
        previousOutside = outside[i];
    }
    return runs;
}
} // namespace

IdfChartView::IdfChartView(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    // Beside the curves, one entry under another: a row below cuts nine P or six long names to "P=1…".
    chart()->legend()->setAlignment(Qt::AlignRight);
    chart()->legend()->setShowToolTips(true);
}

QStringList IdfChartView::curveNames() const {
    return m_curveNames;
}

void IdfChartView::clearCurves() {
    m_curveNames.clear();
    clearChart(chart());
    // Emitted only if there was a text, so listeners hear nothing when an empty view is cleared
    // again.
    if (!m_hoverText.isEmpty()) {
        m_hoverText.clear();
        emit hoverTextChanged(m_hoverText);
    }
}

// Replaces everything on show. comparison must hold at least one table, since the first one
// supplies the periods and, when it is alone, the title.
void IdfChartView::showCurves(const TableComparison& comparison, TableUnit unit, bool logarithmic,
                              qsizetype comparedPeriod) {
    m_unit = unit;
    clearCurves();
    QChart* c = chart();

    QList<Curve> curves;
    const IntensityTable& first = comparison.tables.front();
    auto column = [&](const IntensityTable& table, qsizetype p, const QString& name) {
        const QString header = periodHeader(table.periods[p]);
        Curve curve{name, name, name == header ? name : name + u' ' + header, table.durations, {}, {}};
        for (qsizetype row = 0; row < table.durations.size(); ++row) {
            curve.values << table.value(row, p, unit);
            curve.outside << table.cell(row, p).marked();
        }
        return curve;
    };
    // One table gives a curve per period. Several give one curve each at comparedPeriod, which is
    // checked against the first table only, so the others must have that column too; an index out
    // of range draws no curves.
    if (comparison.tables.size() == 1) {
        for (qsizetype p = 0; p < first.periods.size(); ++p)
            curves << column(first, p, periodHeader(first.periods[p]));
    } else if (comparedPeriod >= 0 && comparedPeriod < first.periods.size()) {
        for (const IntensityTable& table : comparison.tables)
            curves << column(table, comparedPeriod, table.label);
    }

    QStringList names;
    for (const Curve& curve : curves)
        names << curve.name;
    // Shortened as one list, because whether a short name is distinct depends on all the others.
    // The results are matched to the curves by index.
    names = distinctShortNames(names, LegendLimit, NameWidth::Columns);
    for (qsizetype i = 0; i < curves.size(); ++i)
        curves[i].legendName = legendLines(names[i]);

    // Zero stands for "nothing seen yet", which works because only positive values are counted;
    // others have no place on a logarithmic axis. Values of 1.2, 0.5 and 3 give low 0.5 and high
    // 3, and so a logarithmic y axis from 0.45 to 3.15. With no positive value the limits fall
    // back to 1.
    double low = 0, high = 0, shortest = 0, longest = 0;
    for (const Curve& curve : curves) {
        for (qsizetype i = 0; i < curve.values.size(); ++i) {
            if (!curve.values[i] || *curve.values[i] <= 0)
                continue;
            const double value = *curve.values[i];
            low = low == 0 ? value : std::min(low, value);
            high = std::max(high, value);
            shortest = shortest == 0 ? curve.durations[i] : std::min(shortest, curve.durations[i]);
            longest = std::max(longest, curve.durations[i]);
        }
    }
    const QString durationTitle = QStringLiteral("历时t (min)");
    QAbstractAxis* x =
        makeAxis(logarithmic, durationTitle, shortest > 0 ? shortest : 1, longest > 0 ? longest : 1);
    QAbstractAxis* y =
        makeAxis(logarithmic, unitTitle(unit), low > 0 ? low * 0.9 : 1, high > 0 ? high * 1.05 : 1);
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);

    const QList<QColor> palette{QColor(31, 119, 180),  QColor(255, 127, 14),  QColor(44, 160, 44),
                                QColor(214, 39, 40),   QColor(148, 103, 189), QColor(140, 86, 75),
                                QColor(227, 119, 194), QColor(127, 127, 127), QColor(188, 189, 34),
                                QColor(23, 190, 207)};
    m_columns = chartColumns(curves.size());
    m_logarithmic = logarithmic;
    // A marker a point is an item painted of its own: beyond a few thousand the chart is lines only.
    qsizetype drawn = 0;
    for (const Curve& curve : curves)
        drawn += std::min(curve.values.size(), 2 * m_columns + 2);
    // Each curve counts with its cells or with two points per column plus two, whichever is less.
    // Nine curves counted at 200 points make 1,800, so markers are drawn; thirty such curves make
    // 6,000 and get none.
    m_markers = drawn <= MaxMarkers;
    // The colours repeat after ten curves: the eleventh has index 10, and 10 % 10 is the first
    // colour again.
    for (qsizetype i = 0; i < curves.size(); ++i)
        addCurve(curves[i], palette[i % palette.size()]);
    // Runs over the chart's series rather than the curves, because one curve may have become
    // several pieces and each needs both axes. Series and axes must already belong to the chart
    // when they are attached.
    for (QAbstractSeries* series : c->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    // value() yields a default for an index out of range, so the title can be formed even when no
    // curve was drawn.
    QString title = comparison.tables.size() == 1
                        ? first.label
                        : QStringLiteral("对比 %1").arg(periodHeader(first.periods.value(comparedPeriod)));
    bool anyOutside = false;
    for (const Curve& curve : curves)
        anyOutside = anyOutside || curve.outside.contains(true);
    if (anyOutside)
        title += QStringLiteral("<br/>虚线：超出公式的适用条件或适用范围");
    if (comparison.tables.size() == 1 && !first.condition.isEmpty())
        title += QStringLiteral("<br/>适用条件：") + first.condition;
    c->setTitle(title);
}

void IdfChartView::addCurve(const Curve& curve, const QColor& color) {
    m_curveNames << curve.name;
    bool named = false;
    // Every non-empty cell of the curve, before thinning and across all its pieces; hover searches
    // this list, not the points drawn.
    QList<QPointF> all;
    for (qsizetype i = 0; i < curve.values.size(); ++i) {
        if (curve.values[i])
            all << QPointF(curve.durations[i], *curve.values[i]);
    }
    for (const auto& [dashed, points] : segments(curve.durations, curve.values, curve.outside)) {
        QLineSeries* series = addSegment(curve.legendName, points, color, dashed);
        // One legend entry per curve: the first piece carries it, and names the curve in full where it is
        // cut.
        const QList<QLegendMarker*> markers = chart()->legend()->markers(series);
        for (QLegendMarker* marker : markers) {
            // The pieces of a curve share one name, so the markers after the first piece's are
            // hidden. They can be looked up here only because addSegment has already added the
            // series to the chart.
            marker->setVisible(!named);
            connect(marker, &QLegendMarker::hovered, this, [this, name = curve.hoverName](bool state) {
                if (!state)
                    return;
                m_hoverText = name;
                QToolTip::showText(QCursor::pos(), name, this);
                emit hoverTextChanged(name);
            });
        }
        named = true;
        connect(series, &QLineSeries::hovered, this,
                [this, name = curve.name, all](const QPointF& point, bool state) {
                    hover(name, all, point, state);
                });
    }
}

QLineSeries* IdfChartView::addSegment(const QString& name, const QList<QPointF>& points, const QColor& color,
                                      bool dashed) {
    auto* series = new QLineSeries;
    series->setName(name);
    // Every peak kept, at most m_columns columns of points: the hover still names the table's nearest cell.
    series->replace(thinnedForChart(points, m_columns, m_logarithmic));
    QPen pen(color, 2);
    pen.setStyle(dashed ? Qt::DashLine : Qt::SolidLine);
    series->setPen(pen);
    series->setPointsVisible(m_markers);
    chart()->addSeries(series);
    return series;
}

// Leaving the line hides the tooltip but keeps m_hoverText, so the last value read remains
// available until the next hover or until the curves are cleared.
void IdfChartView::hover(const QString& name, const QList<QPointF>& points, const QPointF& point,
                         bool state) {
    if (!state || points.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    // The table's value nearest along t, not the point between two cells under the cursor.
    const QPointF* nearest = &points.first();
    for (const QPointF& candidate : points) {
        // Distance is measured in minutes, on a logarithmic axis too. Between cells at 10 and 20 a
        // cursor at 14 picks 10; at exactly 15 the strict comparison keeps the earlier one, again
        // 10.
        if (std::abs(candidate.x() - point.x()) < std::abs(nearest->x() - point.x()))
            nearest = &candidate;
    }
    m_hoverText = QStringLiteral("%1  t=%2分钟  %3 = %4")
                      .arg(name, shortestText(nearest->x()), unitTitle(m_unit),
                           decimalsText(nearest->y(), unitDecimals(m_unit)));
    QToolTip::showText(QCursor::pos(), m_hoverText, this);
    emit hoverTextChanged(m_hoverText);
}
