#include "ui/common/chartthinning.h"

#include <QTest>
#include <cmath>

// A chart's series thinned to columns: the highest and lowest points stay exactly, the ends stay, and
// nothing is made up (every point kept is one of the series').
class TestChartThinning : public QObject {
    Q_OBJECT

private slots:
    void keepsPeaksAndEnds_data();
    void keepsPeaksAndEnds();
    void smallSeriesUnchanged();
    void budgetSharedBySeries();
};

namespace {
// A storm's bars drawn as steps: two points a block, one sharp peak at `peakBlock`.
QList<QPointF> steps(int blocks, int peakBlock) {
    QList<QPointF> points;
    for (int k = 0; k < blocks; ++k) {
        const double y = k == peakBlock ? 250.0 + 1.0 / 3 : 10 + 5 * std::sin(k * 0.37);
        points << QPointF(k, y) << QPointF(k + 1, y);
    }
    return points;
}
} // namespace

void TestChartThinning::keepsPeaksAndEnds_data() {
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("peakBlock");
    QTest::addColumn<qsizetype>("columns");
    QTest::addColumn<bool>("logarithmic");
    QTest::newRow("day at 1 min, peak inside") << 1440 << 577 << qsizetype(100) << false;
    QTest::newRow("peak in the first block") << 1440 << 0 << qsizetype(60) << false;
    QTest::newRow("peak in the last block") << 1440 << 1439 << qsizetype(60) << false;
    QTest::newRow("100,000 blocks") << 100000 << 31415 << qsizetype(2000) << false;
    QTest::newRow("log x, peak early") << 1000 << 3 << qsizetype(120) << true;
}

void TestChartThinning::keepsPeaksAndEnds() {
    QFETCH(int, blocks);
    QFETCH(int, peakBlock);
    QFETCH(qsizetype, columns);
    QFETCH(bool, logarithmic);
    QList<QPointF> points = steps(blocks, peakBlock);
    if (logarithmic) // durations from 1
        for (QPointF& point : points)
            point.setX(point.x() + 1);
    const QList<QPointF> kept = thinnedForChart(points, columns, logarithmic);
    QVERIFY(kept.size() <= 2 * columns + 2);
    QCOMPARE(kept.first(), points.first());
    QCOMPARE(kept.last(), points.last());
    double highest = 0, lowest = 1e9, keptHighest = 0, keptLowest = 1e9;
    for (const QPointF& point : points) {
        highest = std::max(highest, point.y());
        lowest = std::min(lowest, point.y());
    }
    qsizetype from = 0;
    for (const QPointF& point : kept) {
        keptHighest = std::max(keptHighest, point.y());
        keptLowest = std::min(keptLowest, point.y());
        // In order, and one of the series' own points.
        while (from < points.size() && points[from] != point)
            ++from;
        QVERIFY2(from < points.size(), "a point not in the series, or out of order");
    }
    QCOMPARE(keptHighest, highest);
    QCOMPARE(keptLowest, lowest);
}

void TestChartThinning::smallSeriesUnchanged() {
    const QList<QPointF> points = steps(50, 7);
    QCOMPARE(thinnedForChart(points, 60), points);
    QCOMPARE(thinnedForChart({}, 60), QList<QPointF>());
    const QList<QPointF> flat{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}; // no span along x
    QCOMPARE(thinnedForChart(flat, 1), flat);
}

void TestChartThinning::budgetSharedBySeries() {
    QCOMPARE(chartColumns(1), qsizetype(2000));
    QCOMPARE(chartColumns(100), ChartPointBudget / 200);
    QCOMPARE(chartColumns(100000), qsizetype(60));
}

QTEST_MAIN(TestChartThinning)
#include "tst_chartthinning.moc"
