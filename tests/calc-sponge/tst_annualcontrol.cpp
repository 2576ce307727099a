/*
 * Follows daily rainfall from text to lookups: parseDailySeries sorts the rows into kept, small
 * and snow days, controlCurve turns the kept depths into points of depth against rate, and
 * designRainfall and rateOfDepth read that curve in the two directions. Many expected figures rest
 * on the shared hand series, whose 5 kept days add up to 42.1 mm. Faulty input goes through the
 * same functions, and the message of the thrown Error is searched for a fragment. The tests share
 * no state, and the files they need are written to temporary folders.
 */
#include "calc/sponge/annualcontrol.h"
#include "calc/sponge/dailyseries.h"
#include "calc/sponge/spongelimits.h"
#include "calc/sponge/spongeoutput.h"
#include "calc/sponge/spongetable.h"
#include "core/error.h"
#include "core/textencoding.h"
#include "spongefixture.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// GB 50014-2021 附录 A on series small enough to work by hand, the reading of daily files and its refusals.
class TestAnnualControl : public QObject {
    Q_OBJECT

private slots:
    void handWorkedSeries();
    void designRainfallBetweenPoints_data();
    void designRainfallBetweenPoints();
    void rateOfDepthBetweenPoints_data();
    void rateOfDepthBetweenPoints();
    void largestDayIsAllTheRunoff();
    void targetsOutsideTheCurveAreRefused();
    void refusals_data();
    void refusals();
    void gapsAcceptedAreListed();
    void limitsAreStated();
    void thirtyYearsAreCounted();
    void twoEncodingsGiveOneCurve();
    void utf16WithoutMarkIsNamed();
    void quotedCellsHoldTheSeparator();
    void datesInEveryWrittenForm_data();
    void datesInEveryWrittenForm();
};

namespace {

ControlCurve handCurve() {
    return controlCurve(parseDailySeries(HandDailySeries));
}

// Gives the message of the Error that `run` throws, or empty text when nothing is thrown, so a
// missing refusal fails the caller's search for a fragment. Other exceptions are not caught here.
QString failure(const std::function<void()>& run) {
    try {
        run();
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}
} // namespace

void TestAnnualControl::handWorkedSeries() {
    const DailySeries series = parseDailySeries(HandDailySeries);
    // Every data row is accounted for: 3 small + 1 snow + 5 kept = 9. The row that writes 0 in the
    // snow column is among the kept.
    QCOMPARE(series.rows, 9);
    QCOMPARE(series.smallDays, 3); // 0, exactly 2.0, and 1.5
    QCOMPARE(series.snowDays, 1);
    QCOMPARE(series.kept.size(), std::size_t(5));
    const ControlCurve curve = controlCurve(series);
    // N counts days, while the points count distinct depths: the two days of 5 mm make one point,
    // so 5 days give 4.
    QCOMPARE(curve.N, 5);
    QCOMPARE(curve.totalMm, 42.1);
    // P_i = [(X_1+…+X_i) + X_i(N−i)] / ΣX, by hand:
    // 2.1: (2.1 + 2.1·4)/42.1; 5 (i = 2 and i = 3 alike): (7.1 + 15)/42.1 = (12.1 + 10)/42.1;
    // 10: (22.1 + 10)/42.1; 20: 42.1/42.1.
    QCOMPARE(curve.points.size(), std::size_t(4));
    // Depth, rate as a fraction, and the days that share the depth. The first rate is (2.1 +
    // 2.1·4)/42.1 = 10.5/42.1, since the four deeper days contribute 2.1 mm each.
    const QList<std::tuple<double, double, int>> expected{
        {2.1, 10.5 / 42.1, 1}, {5, 22.1 / 42.1, 2}, {10, 32.1 / 42.1, 1}, {20, 1, 1}};
    for (int i = 0; i < expected.size(); ++i) {
        const auto& [depth, rate, days] = expected[i];
        QCOMPARE(curve.points[std::size_t(i)].depthMm, depth);
        QVERIFY(qAbs(curve.points[std::size_t(i)].ratePercent - 100 * rate) < 1e-12);
        QCOMPARE(curve.points[std::size_t(i)].days, days);
    }
}

void TestAnnualControl::designRainfallBetweenPoints_data() {
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("between");
    QTest::addColumn<double>("depth");
    // 60 % lies between 5 mm (52.49 %) and 10 mm (76.25 %): (12.1 + 2x)/42.1 = 0.6 gives x = 6.58.
    QTest::newRow("linear") << 60.0 << int(Between::Linear) << 6.58;
    // 60 % lies strictly between two points, so the upper choice takes the one at 76.25 % and the
    // lower the one at 52.49 %.
    QTest::newRow("upper") << 60.0 << int(Between::Upper) << 10.0;
    QTest::newRow("lower") << 60.0 << int(Between::Lower) << 5.0;
    // A rate that is itself a point gives that point's own depth: the lower choice must not slip
    // down to 5 mm here, nor the upper one climb from 2.1 mm in the last row.
    QTest::newRow("on a point") << 100 * 32.1 / 42.1 << int(Between::Lower) << 10.0;
    QTest::newRow("100 %") << 100.0 << int(Between::Linear) << 20.0;
    QTest::newRow("smallest point") << 100 * 10.5 / 42.1 << int(Between::Upper) << 2.1;
}

// Linear is exact between points, not an approximation: from 5 to 10 mm the same days are captured
// whole (2.1 + 5 + 5 = 12.1) and the two larger ones add x each, so the captured sum 12.1 + 2x is
// a straight line.
void TestAnnualControl::designRainfallBetweenPoints() {
    QFETCH(double, rate);
    QFETCH(int, between);
    QFETCH(double, depth);
    const ControlLookup lookup = designRainfall(handCurve(), rate, Between(between));
    QVERIFY2(qAbs(lookup.depthMm - depth) < 1e-12, qPrintable(QString::number(lookup.depthMm, 'g', 17)));
    QCOMPARE(lookup.between, Between(between));
}

void TestAnnualControl::rateOfDepthBetweenPoints_data() {
    QTest::addColumn<double>("depth");
    QTest::addColumn<int>("between");
    QTest::addColumn<double>("rate");
    // 8 mm between 5 and 10 mm: (12.1 + 8·2)/42.1.
    QTest::newRow("linear") << 8.0 << int(Between::Linear) << 100 * 28.1 / 42.1;
    QTest::newRow("upper") << 8.0 << int(Between::Upper) << 100 * 32.1 / 42.1;
    QTest::newRow("lower") << 8.0 << int(Between::Lower) << 100 * 22.1 / 42.1;
    QTest::newRow("a tie's depth") << 5.0 << int(Between::Linear) << 100 * 22.1 / 42.1;
    // 35 mm is deeper than the largest day, 20 mm, so the whole series is captured.
    QTest::newRow("above the largest day") << 35.0 << int(Between::Lower) << 100.0;
}

void TestAnnualControl::rateOfDepthBetweenPoints() {
    QFETCH(double, depth);
    QFETCH(int, between);
    QFETCH(double, rate);
    const ControlLookup lookup = rateOfDepth(handCurve(), depth, Between(between));
    QVERIFY2(qAbs(lookup.ratePercent - rate) < 1e-12,
             qPrintable(QString::number(lookup.ratePercent, 'g', 17)));
}

void TestAnnualControl::largestDayIsAllTheRunoff() {
    std::vector<double> depths;
    // A fixed seed brings up the same depths on each run. They go in steps of 0.1 mm from 2.1 to
    // 302.0, at most 3000 different values for 5000 days, so ties are certain.
    QRandomGenerator random(33);
    for (int i = 0; i < 5000; ++i)
        depths.push_back(2.1 + double(random.bounded(3000)) / 10);
    const ControlCurve curve = controlCurveOf(depths);
    // Rounding adds up over 5000 terms, yet the largest day must still come out at 100 %, which
    // the lookup of 100 below relies on.
    QCOMPARE(curve.points.back().ratePercent, 100.0);
    // Strictly rising in both, which holds only if equal depths were merged into one point.
    for (std::size_t i = 1; i < curve.points.size(); ++i) {
        QVERIFY(curve.points[i].depthMm > curve.points[i - 1].depthMm);
        QVERIFY(curve.points[i].ratePercent > curve.points[i - 1].ratePercent);
    }
    QCOMPARE(designRainfall(curve, 100, Between::Linear).depthMm, curve.points.back().depthMm);
}

void TestAnnualControl::targetsOutsideTheCurveAreRefused() {
    // The curve begins at 10.5/42.1 = 24.94 %, so 20 % is within the permitted range but under the
    // first point and gets a message of its own, apart from that for 0 and 100.5.
    const ControlCurve curve = handCurve();
    QVERIFY(
        failure([&] { designRainfall(curve, 20, Between::Linear); }).contains(u"低于序列最小日雨量 2.1 mm"));
    QVERIFY(failure([&] { designRainfall(curve, 0, Between::Linear); }).contains(u"0～100 %"));
    QVERIFY(failure([&] { designRainfall(curve, 100.5, Between::Linear); }).contains(u"0～100 %"));
    QVERIFY(
        failure([&] { rateOfDepth(curve, 2.05, Between::Linear); }).contains(u"小于序列最小日雨量 2.1 mm"));
}

void TestAnnualControl::refusals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString head = QStringLiteral("日期,雨量mm\n");
    QTest::newRow("out of order") << head + "2001-01-02,3\n2001-01-01,4\n"
                                  << "第3行的日期 2001-01-01 早于第2行的 2001-01-02";
    QTest::newRow("repeated") << head + "2001-01-01,3\n2001-01-01,4\n"
                              << "第3行的日期 2001-01-01 与第2行重复";
    QTest::newRow("negative") << head + "2001-01-01,-3\n"
                              << "第2行的日雨量为负";
    QTest::newRow("not a number") << head + "2001-01-01,3\n2001-01-02,微量\n"
                                  << "第3行的日雨量不是数：微量";
    QTest::newRow("empty depth") << head + "2001-01-01,\n"
                                 << "第2行的日雨量为空";
    QTest::newRow("beyond the limit") << head + "2001-01-01,2500\n"
                                      << "第2行的日雨量超过 2000 mm";
    // Two gaps in one message, each placed by the line that follows it. 2001-01-05 has a depth of
    // 0 and still counts as present.
    QTest::newRow("gap") << head + "2001-01-01,3\n2001-01-04,4\n2001-01-05,0\n2001-01-07,5\n"
                         << "缺 2001-01-02—2001-01-03（2天，第3行前）、2001-01-06（第5行前）";
    QTest::newRow("date") << head + "2001-02-30,3\n"
                          << "第2行的日期不存在：2001-02-30";
    QTest::newRow("29 February of a common year") << head + "2001-02-28,3\n2001-02-29,3\n"
                                                  << "第3行的日期不存在：2001-02-29";
    QTest::newRow("month 13") << head + "20011301,3\n"
                              << "第2行的日期不存在：20011301";
    QTest::newRow("not a date") << head + "2001-1x-01,3\n"
                                << "第2行的日期读不出：2001-1x-01";
    // Found by fuzzing: the digits were read on past four and overflowed.
    QTest::newRow("a day of many digits") << head + "2001-01-5555555555,3\n"
                                          << "第2行的日期读不出：2001-01-5555555555";
    // The semicolon separates the cells here, so the comma stays inside the depth; quotes do the
    // same in the next row.
    QTest::newRow("decimal comma") << QStringLiteral("日期;雨量mm\n2001-01-01;12,5\n")
                                   << "第2行的日雨量不是数：12,5（小数点应为“.”，不用逗号）";
    QTest::newRow("quoted decimal comma") << head + "2001-01-01,\"12,5\"\n"
                                          << "第2行的日雨量不是数：12,5（小数点应为“.”，不用逗号）";
    QTest::newRow("full-width digits")
        << head + QStringLiteral("2001-01-01,１２.５\n") << "第2行的日雨量不是数：１２.５（数字应为半角）";
    QTest::newRow("snow mark") << QStringLiteral("日期,雨量mm,降雪\n2001-01-01,3,maybe\n")
                               << "第2行第3列的降雪标记";
    QTest::newRow("no header") << "2001-01-01,3\n"
                               << "第1行是数据而不是表头";
    QTest::newRow("a notes column") << QStringLiteral("日期,雨量mm,备注\n2001-01-01,3,晴\n")
                                    << "第1行第3列的表头应注明降雪";
    QTest::newRow("four columns") << QStringLiteral("日期,雨量mm,降雪,站号\n2001-01-01,3,0,1\n")
                                  << "第1行的表头多于三列";
    QTest::newRow("too many cells") << head + "2001-01-01,3,1\n"
                                    << "第2行的格数多于表头";
    // Exactly 2 mm is not above the threshold, so no day is kept.
    QTest::newRow("nothing above 2 mm") << head + "2001-01-01,2\n2001-01-02,0.5\n"
                                        << "没有大于 2 mm 的日雨量";
    QTest::newRow("no rows") << head << "表中没有日雨量";
}

void TestAnnualControl::refusals() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    const QString fault = failure([&] { parseDailySeries(text); });
    QVERIFY2(fault.contains(message), qPrintable(fault));
}

void TestAnnualControl::gapsAcceptedAreListed() {
    const QString text = QStringLiteral("日期\t雨量mm\n2001-01-01\t3\n2001-01-04\t4\n");
    // DailyReading{true} lets the gap through, where the plain call in refusals() refuses one. The
    // cells are split by tabs here.
    const DailySeries series = parseDailySeries(text, DailyReading{true});
    QCOMPARE(series.gaps.size(), std::size_t(1));
    QCOMPARE(series.gaps.front().days(), 2);
    QCOMPARE(gapsText(series.gaps), QStringLiteral("2001-01-02—2001-01-03（2天，第3行前）"));
    QCOMPARE(series.kept, (std::vector<double>{3, 4}));
}

void TestAnnualControl::limitsAreStated() {
    QString rows = QStringLiteral("日期,mm\n");
    QDate day(1700, 1, 1);
    for (int i = 0; i <= SpongeLimits::MaxDailyRows; ++i, day = day.addDays(1))
        rows += day.toString(Qt::ISODate) + QStringLiteral(",1\n");
    QVERIFY(failure([&] { parseDailySeries(rows); }).contains(u"日雨量超过 100000 行的上限（到第100002行）"));
    QTemporaryDir folder;
    const QString path = folder.filePath("large.csv");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One byte past the limit. The content need not be a table, as readDailyText refuses it on
    // size.
    file.write(QByteArray(SpongeLimits::MaxDailyFileBytes + 1, 'x'));
    file.close();
    QVERIFY(failure([&] { readDailyText(path); }).contains(u"日雨量文件超过 16 MB 的上限"));
}

void TestAnnualControl::thirtyYearsAreCounted() {
    DailySeries series;
    series.first = QDate(1991, 1, 1);
    series.last = QDate(2020, 12, 31);
    QVERIFY(series.coversAdvisedYears());
    series.last = QDate(2020, 12, 30);
    QVERIFY(!series.coversAdvisedYears());
    // Thirty years and a day, ten months of them missing: 29.2 years of data, warned with the gap.
    series.last = QDate(2021, 1, 1);
    // 1 March to 31 December 2000 is 306 days. The span to 1 January 2021 is 10959 days, and 10653
    // without them, about 29.2 years.
    series.gaps.push_back({QDate(2000, 3, 1), QDate(2000, 12, 31), 3350});
    QVERIFY(!series.coversAdvisedYears());
    QCOMPARE(series.missingDays(), qint64(306));
    const QString warning = seriesWarnings(series).first();
    QVERIFY2(warning.startsWith(QStringLiteral("警告：资料约 29.2 年（除去缺测 306 天），不足 30 年")),
             qPrintable(warning));
    // The same dates pass once the gap is gone, so it was the missing days that counted.
    series.gaps.clear();
    QVERIFY(series.coversAdvisedYears());
}

void TestAnnualControl::twoEncodingsGiveOneCurve() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QList<TextEncoding> encodings{TextEncoding::Gbk, TextEncoding::Utf16LE, TextEncoding::Utf8Bom};
    std::vector<ControlCurve> curves;
    for (TextEncoding encoding : encodings) {
        const QString path = folder.filePath(QString::number(int(encoding)) + ".csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(encodeText(HandDailySeries, encoding));
        file.close();
        // The encoding is not passed on: readDailyText has to find it from the bytes.
        curves.push_back(controlCurve(parseDailySeries(readDailyText(path))));
    }
    for (const ControlCurve& curve : curves) {
        QCOMPARE(curve.points.size(), curves.front().points.size());
        for (std::size_t i = 0; i < curve.points.size(); ++i)
            QCOMPARE(curve.points[i].ratePercent, curves.front().points[i].ratePercent);
    }
}

void TestAnnualControl::datesInEveryWrittenForm_data() {
    QTest::addColumn<QString>("cell");
    QTest::newRow("dashes") << "2001-01-31";
    QTest::newRow("slashes, short month") << "2001/1/31";
    QTest::newRow("dots") << "2001.1.31";
    QTest::newRow("eight digits") << "20010131";
    // 2001-01-01 has the day number 36892, and 30 more make 36922.
    QTest::newRow("spreadsheet day number") << "36922";
    QTest::newRow("with a time") << "2001-01-31 00:00:00";
}

// A quoted cell keeps the separator as text: a header "雨量, mm" is one cell, as a quoted depth is.
// UTF-16 without its byte-order mark decodes as UTF-8 with NULs: refused as such, not as a bad date.
void TestAnnualControl::utf16WithoutMarkIsNamed() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath("nomark.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QString text = QStringLiteral("日期,日雨量mm\n2001-01-01,5\n");
    // Raw code units, two bytes each and in the machine's own byte order, with no mark put before
    // them.
    file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    file.close();
    const QString fault = failure([&] { parseDailySeries(readDailyText(file.fileName())); });
    QVERIFY2(fault.contains(QStringLiteral("不带字节顺序标记的 UTF-16")), qPrintable(fault));
    QVERIFY(fault.contains(file.fileName()));
}

void TestAnnualControl::quotedCellsHoldTheSeparator() {
    // The quoted header keeps its comma, so the table has two columns, not three, and " 3.5 "
    // loses its blanks before it is read as a number.
    const DailySeries series = parseDailySeries(
        QStringLiteral("\"日期\",\"雨量, mm\"\n\"2001-01-01\",\"5\"\n2001-01-02,\" 3.5 \"\n"));
    QCOMPARE(series.rows, 2);
    QCOMPARE(series.kept, (std::vector<double>{5, 3.5}));
    // Doubled quotes inside a quoted cell become one, and the empty cells at the end are dropped.
    QCOMPARE(spongeCellsOf(u"\"a \"\"b\"\", c\",d,,", u','), (QStringList{"a \"b\", c", "d"}));
}

void TestAnnualControl::datesInEveryWrittenForm() {
    QFETCH(QString, cell);
    // With a single row, the series' first date shows how the cell was read.
    const DailySeries series = parseDailySeries(QStringLiteral("date,mm\n") + cell + QStringLiteral(",5\n"));
    QCOMPARE(series.first, QDate(2001, 1, 31));
}

QTEST_GUILESS_MAIN(TestAnnualControl)
#include "tst_annualcontrol.moc"
