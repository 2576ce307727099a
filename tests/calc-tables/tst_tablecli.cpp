/*
 * Runs the pluvane-calc program as a child process and judges it by what a user sees: exit code,
 * standard output and standard error. run starts the program with the given arguments; json adds
 * the table command with JSON output and returns the parsed root object. The depth tests compare
 * the output with a CSV held in the test's Qt resources, which officialDepths reads into a map by
 * zone, period and duration. Other tests hold the table against the report command or recompute
 * its differences, and the usage tests expect exact messages.
 */
#include "programrun.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// pluvane-calc table end to end on the built-in catalogue: the published 深圳 depth tables, cells equal to
// single reports, empty cells, comparisons and the command's usage faults.
class TestTableCli : public QObject {
    Q_OBJECT

private slots:
    void officialDepthTables_data();
    void officialDepthTables();
    void depthCsvOfEasternShenzhen();
    void cellsEqualReports_data();
    void cellsEqualReports();
    void emptyCellsAndLongDurations();
    void marksWhereTheReportWarns();
    void comparison();
    void usageFaults_data();
    void usageFaults();

private:
    using Outcome = ProgramOutcome;
    static Outcome run(const QStringList& arguments);
    static QJsonObject json(const QStringList& arguments);
};

namespace {
// (zone, P, t) → published depth H in mm.
using DepthTable = QMap<std::tuple<QString, int, int>, double>;

// Skips the header line and the first column. A file that can't be opened gives an empty map,
// which the count in officialDepthTables catches; a key that comes twice would also show there,
// since insert replaces.
DepthTable officialDepths() {
    QFile file(QStringLiteral(":/tables/official-depths.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    DepthTable depths;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].trimmed().split(u',');
        depths.insert({f[1], f[2].toInt(), f[3].toInt()}, f[4].toDouble());
    }
    return depths;
}

// The order is part of the tests: the index in these lists is used as column and row of the
// output, so they must match the --P argument, the CSV header and the program's default durations.
const QList<int> OfficialPeriods{2, 3, 5, 10, 20, 30, 50, 100};
const QList<int> OfficialDurations{5, 10, 15, 20, 30, 45, 60, 90, 120, 150, 180};
} // namespace

TestTableCli::Outcome TestTableCli::run(const QStringList& arguments) {
    return runProgram(QStringLiteral(PLUVANE_CALC_PATH), arguments);
}

QJsonObject TestTableCli::json(const QStringList& arguments) {
    // A failed run only prints the program's message; the object is then whatever its output
    // parses to, empty if it is no JSON, and the caller's checks have to fail on it.
    const Outcome outcome = run(QStringList{"table", "--format", "json"} + arguments);
    if (outcome.exitCode != 0)
        qWarning() << outcome.err;
    return QJsonDocument::fromJson(outcome.out.toUtf8()).object();
}

void TestTableCli::officialDepthTables_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("city");
    // Each zone's own entry: the published table, else the single-P formula, else the interval formula.
    for (const char* zone : {"西部", "中部", "东部"}) {
        // The resource and the catalogue use the same name for these zones, so it serves as the
        // lookup key and as the --city argument.
        const QString name = QStringLiteral("深圳（%1流域和水系）").arg(QString::fromUtf8(zone));
        QTest::newRow(qPrintable(name)) << name << name;
    }
    QTest::newRow("深汕特别合作区") << "深圳（深汕特别合作区）"
                                    << "深圳（深汕特别合作区）";
    // The entries built on the 中部 single-P formulas reproduce the 中部 table by formula alone.
    QTest::newRow("中部 single-P formulas") << "深圳（中部流域和水系）"
                                            << "深圳（中部流域和水系）单一重现期公式";
    // The key stays 中部 while the city entry changes, so three rows are held against the same
    // published figures.
    QTest::newRow("中部 single-P interpolation") << "深圳（中部流域和水系）"
                                                 << "深圳（中部流域和水系）单一重现期插值";
}

void TestTableCli::officialDepthTables() {
    QFETCH(QString, zone);
    QFETCH(QString, city);
    const DepthTable depths = officialDepths();
    // 4 zones × 8 periods × 11 durations = 352.
    QCOMPARE(depths.size(), 352);
    const QJsonObject root =
        json({"--province", "广东", "--city", city, "--unit", "H", "--P", "2,3,5,10,20,30,50,100"});
    const QJsonArray values = root["tables"][0]["values"].toArray();
    QCOMPARE(values.size(), OfficialDurations.size());
    for (qsizetype row = 0; row < OfficialDurations.size(); ++row) {
        for (qsizetype column = 0; column < OfficialPeriods.size(); ++column) {
            const int P = OfficialPeriods[column];
            const int t = OfficialDurations[row];
            // A missing key reads as 0, and the division by it below gives no deviation within the
            // bound, so a gap in the CSV fails too.
            const double official = depths.value({zone, P, t});
            const QJsonValue value = values[row][column];
            QVERIFY2(value.isDouble(), qPrintable(QStringLiteral("P=%1 t=%2 is empty").arg(P).arg(t)));
            const double deviation = (value.toDouble() - official) / official;
            // The bound is relative: a published 50 mm allows 0.25 mm either way.
            QVERIFY2(qAbs(deviation) <= 0.005, qPrintable(QStringLiteral("P=%1 t=%2: %3 mm against %4 mm")
                                                              .arg(P)
                                                              .arg(t)
                                                              .arg(value.toDouble())
                                                              .arg(official)));
        }
    }
}

void TestTableCli::depthCsvOfEasternShenzhen() {
    const Outcome outcome = run({"table", "--province", "广东", "--city", "深圳（东部流域和水系）", "--unit",
                                 "H", "--format", "csv"});
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.err, QString());
    const QStringList lines = outcome.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines[0], QStringLiteral("广东 深圳（东部流域和水系） 按P、t自动选择"));
    QVERIFY(lines[1].startsWith(QStringLiteral("公式出处：深圳市气象局")));
    QCOMPARE(lines[2], QStringLiteral("单位：降雨量H (mm)"));
    QCOMPARE(lines[3], QStringLiteral("i 与 q 的换算：q = 167·i"));
    QCOMPARE(lines[4],
             QStringLiteral("历时t(min),P=1年,P=2年,P=3年,P=5年,P=10年,P=20年,P=30年,P=50年,P=100年"));
    QCOMPARE(lines.size(), 5 + OfficialDurations.size()); // no long durations, no empty cells, no notes
    const DepthTable depths = officialDepths();
    for (qsizetype row = 0; row < OfficialDurations.size(); ++row) {
        const QStringList fields = lines[5 + row].split(u',');
        QCOMPARE(fields[0].toInt(), OfficialDurations[row]);
        QVERIFY(fields[1].toDouble() > 0); // P 1 a from its single-P formula
        for (qsizetype column = 0; column < OfficialPeriods.size(); ++column) {
            // Field 0 is t and field 1 is P 1 a, which is not among OfficialPeriods, so the
            // published periods begin at field 2.
            const double official =
                depths.value({"深圳（东部流域和水系）", OfficialPeriods[column], OfficialDurations[row]});
            // For "12.345" the size is 6 and the point is at 2, so 6 − 2 = 4 counts the point and
            // three decimals.
            QCOMPARE(fields[2 + column].size() - fields[2 + column].indexOf(u'.'), 4); // three decimals
            QVERIFY(qAbs(fields[2 + column].toDouble() / official - 1) <= 0.005);
        }
    }
}

void TestTableCli::cellsEqualReports_data() {
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("P");
    QTest::addColumn<QString>("t");
    QTest::newRow("table cell") << "深圳（东部流域和水系）"
                                << "3"
                                << "45";
    // Neither P 4 here nor P 7 and t 17 in the next row occur in the published lists, so no
    // published cell holds these values.
    QTest::newRow("between published periods") << "深圳（中部流域和水系）"
                                               << "4"
                                               << "20";
    QTest::newRow("interpolated") << "深圳（中部流域和水系）单一重现期插值"
                                  << "7"
                                  << "17";
    QTest::newRow("long duration by condition") << "广州（中心城区 总公式）"
                                                << "3"
                                                << "240";
}

void TestTableCli::cellsEqualReports() {
    QFETCH(QString, city);
    QFETCH(QString, P);
    QFETCH(QString, t);
    const Outcome report = run({"report", "--province", "广东", "--city", city, "--P", P, "--t", t});
    QCOMPARE(report.exitCode, 0);
    // The brackets after "=" capture the printed number as text. The report's rounding is thereby
    // part of the comparison at the end of the test.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("暴雨强度q = ([0-9.]+)\\(L/S.ha\\)")).match(report.out);
    QVERIFY(match.hasMatch());
    const Outcome table =
        run({"table", "--province", "广东", "--city", city, "--P", P, "--t", t, "--format", "csv"});
    QCOMPARE(table.exitCode, 0);
    const QStringList lines = table.out.split(u'\n', Qt::SkipEmptyParts);
    // With one period and one duration the last CSV line is the single cell; t, comma and q must
    // equal the report's digits exactly, which also shows that q is the unit without --unit.
    QCOMPARE(lines.last(), t + u',' + match.captured(1));
}

void TestTableCli::emptyCellsAndLongDurations() {
    const QJsonObject shortFamily =
        json({"--province", "广东", "--city", "广州（中心城区 短历时）", "--P", "2", "--t", "180,240"});
    const QJsonObject table = shortFamily["tables"][0].toObject();
    // The family ends between 180 and 240 min: the first row has a number, the second is null and
    // named in "empty" with the reason.
    QVERIFY(table["values"][0][0].isDouble());
    QVERIFY(table["values"][1][0].isNull());
    QCOMPARE(table["empty"].toArray(),
             (QJsonArray{QJsonObject{{"P", 2}, {"t", 240}, {"reason", "没有对应的公式"}}}));

    // Default durations: the long ones only where a formula's condition reaches them.
    const QJsonArray standard{5, 10, 15, 20, 30, 45, 60, 90, 120, 150, 180};
    QCOMPARE(shortFamily["periods"].toArray(), (QJsonArray{2}));
    QCOMPARE(json({"--province", "广东", "--city", "广州（中心城区 短历时）"})["durations"].toArray(),
             standard);
    QJsonArray extended = standard;
    for (int t : {240, 360, 720, 1440})
        extended.append(t);
    QCOMPARE(json({"--province", "广东", "--city", "广州（中心城区 长历时）"})["durations"].toArray(),
             extended);
}

// 武汉's stated range starts at 5 min and 2 a, its condition does not: the report warns at t 3 and at P 1, so
// the table marks them.
void TestTableCli::marksWhereTheReportWarns() {
    const QStringList city{"--province", "湖北", "--city", "武汉"};
    const Outcome report = run(QStringList{"report"} + city + QStringList{"--P", "1", "--t", "3"});
    QCOMPARE(report.exitCode, 0);
    const QString warning = QStringLiteral("t 超出本公式适用范围（t 5～1440分钟）");
    const QString periodWarning = QStringLiteral("P 超出本公式适用范围（P 2～100年）");
    // Both warnings come in a fixed order, P before t, each on a line of its own; the second is
    // indented by six spaces.
    QVERIFY(report.out.contains(QStringLiteral("注意：%1\n      注意：%2\n").arg(periodWarning, warning)));

    const Outcome text = run(QStringList{"table"} + city + QStringList{"--P", "2,5", "--t", "3,10,2000"});
    QCOMPARE(text.exitCode, 0);
    const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
    // Finds the row by its first field and returns its fields, or an empty list if there is none.
    // simplified reduces the padding to single spaces; comparing the whole field keeps "3" from
    // matching a longer number.
    const auto row = [&](const QString& t) {
        for (const QString& line : lines) {
            const QStringList fields = line.simplified().split(u' ');
            if (fields.first() == t)
                return fields;
        }
        return QStringList();
    };
    // Three fields are t and one value for each of the two periods; the size is checked before
    // row("3") is indexed.
    QCOMPARE(row("3").size(), 3);
    QVERIFY(row("3")[1].endsWith(u'*') && row("3")[2].endsWith(u'*'));
    QVERIFY(!row("10")[1].endsWith(u'*') && !row("10")[2].endsWith(u'*'));
    QVERIFY(row("2000")[1].endsWith(u'*') && row("2000")[2].endsWith(u'*'));
    // Cells are listed row by row; both periods lie within 2～100, so this warning names only t.
    QVERIFY(text.out.contains(QStringLiteral("注：%1：P=2年 t=3分钟、P=5年 t=3分钟、P=2年 t=2000分钟、P=5年 "
                                             "t=2000分钟\n")
                                  .arg(warning)));

    // One note per warning: P 1 at t 3 has both.
    const QJsonObject table = json(city + QStringList{"--P", "1", "--t", "3,10"})["tables"][0].toObject();
    // P 1 at t 10 breaks only the period range, so two cells make three entries, P before t within
    // a cell.
    QCOMPARE(table["rangeWarning"].toArray(),
             (QJsonArray{QJsonObject{{"P", 1}, {"t", 3}, {"warning", periodWarning}},
                         QJsonObject{{"P", 1}, {"t", 3}, {"warning", warning}},
                         QJsonObject{{"P", 1}, {"t", 10}, {"warning", periodWarning}}}));
}

void TestTableCli::comparison() {
    const QJsonObject root =
        json({"--compare", "广东/深圳（西部流域和水系）", "--compare", "广东/深圳（中部流域和水系）", "--P",
              "2,10", "--t", "10,60", "--unit", "i"});
    const QJsonArray tables = root["tables"].toArray();
    QCOMPARE(tables.size(), 2);
    QCOMPARE(tables[1]["label"].toString(), QStringLiteral("广东 深圳（中部流域和水系） 按P、t自动选择"));
    const QJsonArray differences = root["relativeDifferences"].toArray();
    QCOMPARE(differences.size(), 1);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const double first = tables[0]["values"][row][column].toDouble();
            const double second = tables[1]["values"][row][column].toDouble();
            const double percent = differences[0]["percent"][row][column].toDouble();
            // Recalculated from the values in the same JSON: 2.2 against 2 would be 10. Tables and
            // differences have to agree to 1e-9 percentage points.
            QVERIFY(qAbs(percent - (second - first) / first * 100) < 1e-9);
        }
    }
    // The text form lists each table, then the difference to the first.
    const Outcome text = run({"table", "--compare", "广东/深圳（西部流域和水系）", "--compare",
                              "广东/深圳（中部流域和水系）", "--P", "2", "--t", "10"});
    QCOMPARE(text.exitCode, 0);
    QVERIFY(text.out.contains(QStringLiteral("相对差 (%)：广东 深圳（中部流域和水系） 按P、t自动选择 对 广东 "
                                             "深圳（西部流域和水系） 按P、t自动选择")));
}

void TestTableCli::usageFaults_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");
    const QStringList city{"table", "--province", "广东", "--city", "深圳（东部流域和水系）"};
    QTest::newRow("unknown unit") << city + QStringList{"--unit", "mm"} << "--unit 应为 q、i、imh 或 H：mm\n";
    QTest::newRow("unknown format") << city + QStringList{"--format", "xml"}
                                    << "--format 应为 text、csv 或 json：xml\n";
    // Only the faulty element, x, is quoted, not the whole list.
    QTest::newRow("bad P list") << city + QStringList{"--P", "1,x"} << "--P 应为以逗号分隔的正数：x\n";
    // 2.0 is compared as a number, so it repeats 2, and the message writes it as 2.
    QTest::newRow("P repeated") << city + QStringList{"--P", "2,5,2.0"} << "--P 中有重复的值：2\n";
    QTest::newRow("t repeated") << city + QStringList{"--t", "5,10,10"} << "--t 中有重复的值：10\n";
    QTest::newRow("P twice") << city + QStringList{"--P", "1", "--P", "2"} << "选项 --P 重复\n";
    QTest::newRow("nothing chosen") << QStringList{"table"}
                                    << "命令 table 需要 --province 与 --city，或以 --type 等给出的公式，"
                                       "或 --compare 省/市[/K]\n";
    QTest::newRow("compare text") << city + QStringList{"--compare", "广东"}
                                  << "应为 省/市 或 省/市/K：广东\n";
    QTest::newRow("unknown compared city")
        << city + QStringList{"--compare", "广东/深圳"} << "没有找到城市：深圳\n";
    // --province and --city count as one selection, so six --compare make seven. The six are
    // equal, yet the fault is reported, so the limit applies before equal selections are merged.
    QStringList seven = city;
    for (int i = 0; i < 6; ++i)
        seven << "--compare"
              << "广东/深圳（中部流域和水系）";
    QTest::newRow("seven selections") << seven << "最多对比 6 个公式或城市\n";
}

void TestTableCli::usageFaults() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    const Outcome outcome = run(arguments);
    // stderr is compared first, so that a mismatch shows the message; a usage fault exits with 2
    // and leaves stdout empty.
    QCOMPARE(outcome.err, err);
    QCOMPARE(outcome.exitCode, 2);
    QCOMPARE(outcome.out, QString());
}

QTEST_GUILESS_MAIN(TestTableCli)
#include "tst_tablecli.moc"
