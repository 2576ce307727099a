/*
 * Checks the SWMM text written for a design storm by reading it back and comparing it with the
 * storm it came from. stormOf builds a storm from one fixed formula, swmmText turns it into text,
 * and parse splits that text into gages, series and comments, which the tests look up by the names
 * swmmGageName and swmmSeriesName give. gageNames is a second, simpler reader that keeps repeated
 * names, which the maps filled by parse would merge. The tests share no state; those that need a
 * storm build their own.
 */
#include "calc/storms/designstorm.h"
#include "calc/storms/swmmtext.h"
#include "core/error.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

// SWMM 5 text of a storm: the sections and columns SWMM reads, parsed back to the storm's numbers.
class TestSwmmText : public QObject {
    Q_OBJECT

private slots:
    void clockText_data();
    void clockText();
    void parsesBackToTheStorm_data();
    void parsesBackToTheStorm();
    void stepWithoutWholeSecondsIsRefused();
    void namesOfTwoStormsDiffer_data();
    void namesOfTwoStormsDiffer();
    void userPrefix_data();
    void userPrefix();
};

namespace {
// The default label and r reappear word for word in the comment line that parsesBackToTheStorm
// expects, so a change here must be made there too.
DesignStorm stormOf(const QList<double>& periods, double T, double dt,
                    const QString& label = QStringLiteral("北京 经典"),
                    StormMethod method = StormMethod::Chicago, double r = 0.4) {
    TFormulaObject f;
    f.Formula_Type = 4369;
    f.a1 = "2001";
    f.c = "0.811";
    f.b = "8";
    f.n = "0.711";
    f.A_title = label;
    return buildDesignStorm(IntensitySource(selectionOfFormula(f, f.A_title)), {periods, T, dt, r, method});
}

// Returns the first field of each gage row, in text order and with repeats. A line starting with
// "[" switches the flag, so the rows of a later [TIMESERIES] are left out and a second [RAINGAGES]
// in joined texts is picked up again.
QStringList gageNames(const QString& text) {
    QStringList names;
    bool inGages = false;
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(u'['))
            inGages = line == u"[RAINGAGES]";
        else if (inGages && !line.isEmpty() && !line.startsWith(u';'))
            names << line.section(u' ', 0, 0);
    }
    return names;
}

struct ParsedGage {
    QString format;
    QString interval;
    QString source;
    QString series;
};

// A second gage row with the same name replaces the first in the map, so a clash shows as too few
// gages; series rows are appended and keep the order of the text.
struct ParsedInput {
    QMap<QString, ParsedGage> gages;
    QMap<QString, QList<QPair<QString, double>>> series;
    QStringList comments;
};

// Reads the two sections as SWMM 5 does: ";" starts a comment, fields are separated by white space.
ParsedInput parse(const QString& text) {
    ParsedInput input;
    QString section;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u';')) {
            input.comments << line;
            continue;
        }
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'[')) {
            section = line;
            continue;
        }
        const QStringList fields = line.split(QRegularExpression("\\s+"));
        if (section == u"[RAINGAGES]") {
            if (fields.size() != 6)
                throw Error(QStringLiteral("RAINGAGES 应有 6 列：") + line);
            input.gages[fields[0]] = {fields[1], fields[2], fields[4], fields[5]};
            // The SCF is not stored but has to be 1, so that the series values count as they
            // stand. Text that is no number reads as 0 and is refused as well.
            if (fields[3].toDouble() != 1.0)
                throw Error(QStringLiteral("SCF：") + line);
        } else if (section == u"[TIMESERIES]") {
            if (fields.size() != 3)
                throw Error(QStringLiteral("TIMESERIES 应为 名称 时间 值：") + line);
            bool ok = false;
            const double value = fields[2].toDouble(&ok);
            if (!ok)
                throw Error(QStringLiteral("值：") + line);
            input.series[fields[0]].append({fields[1], value});
        } else {
            throw Error(QStringLiteral("节外的行：") + line);
        }
    }
    return input;
}

// Inverse of the clock text: "1:30" gives 1·60 + 30 = 90 and "0:00:30" gives 30/60.0 = 0.5. Hours
// may pass 23, and at least hours and minutes must be there, since parts[1] is read without a
// check.
double minutesOf(const QString& clock) {
    const QStringList parts = clock.split(u':');
    return parts[0].toInt() * 60 + parts[1].toInt() + (parts.size() == 3 ? parts[2].toInt() / 60.0 : 0);
}
} // namespace

void TestSwmmText::clockText_data() {
    QTest::addColumn<double>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << 0.0 << "0:00";
    QTest::newRow("five minutes") << 5.0 << "0:05";
    QTest::newRow("hour and a half") << 90.0 << "1:30";
    QTest::newRow("a day") << 1440.0 << "24:00";
    QTest::newRow("half a minute") << 0.5 << "0:00:30";
}

void TestSwmmText::clockText() {
    QFETCH(double, minutes);
    QFETCH(QString, text);
    QCOMPARE(swmmClockText(minutes), text);
}

void TestSwmmText::parsesBackToTheStorm_data() {
    // T is a multiple of dt in each row: 120/5 = 24, 1440/1 = 1440, 360/60 = 6 and 10/0.5 = 20
    // steps.
    QTest::addColumn<QList<double>>("periods");
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("dt");
    QTest::addColumn<QString>("interval");
    QTest::newRow("two periods, 5 min") << QList<double>{2, 5} << 120.0 << 5.0 << "0:05";
    QTest::newRow("a day at 1 min") << QList<double>{10} << 1440.0 << 1.0 << "0:01";
    QTest::newRow("hourly, fractional P") << QList<double>{2.5} << 360.0 << 60.0 << "1:00";
    QTest::newRow("half-minute step") << QList<double>{3} << 10.0 << 0.5 << "0:00:30";
}

void TestSwmmText::parsesBackToTheStorm() {
    QFETCH(QList<double>, periods);
    QFETCH(double, T);
    QFETCH(double, dt);
    QFETCH(QString, interval);
    const DesignStorm storm = stormOf(periods, T, dt);
    const ParsedInput input = parse(swmmText(storm, QStringLiteral("1.05")));

    QCOMPARE(input.gages.size(), periods.size());
    QCOMPARE(input.series.size(), periods.size());
    const QRegularExpression clock("^\\d+:\\d{2}(:\\d{2})?$");
    for (const StormSeries& series : storm.series) {
        const QString prefix = swmmDefaultPrefix(storm);
        const ParsedGage gage = input.gages.value(swmmGageName(prefix, series.P));
        QCOMPARE(gage.format, "INTENSITY");
        QCOMPARE(gage.interval, interval);
        QCOMPARE(gage.source, "TIMESERIES");
        QCOMPARE(gage.series, swmmSeriesName(prefix, series.P));
        const auto values = input.series.value(gage.series);
        // One row per step and a closing row at T with 0, which ends the rain. This check also
        // guards the indexing in the loop, as a failed QCOMPARE leaves the test.
        QCOMPARE(values.size(), storm.grid.count + 1);
        double depth = 0;
        for (int k = 0; k < storm.grid.count; ++k) {
            QVERIFY2(clock.match(values[k].first).hasMatch(), qPrintable(values[k].first));
            QCOMPARE(minutesOf(values[k].first), k * dt);
            // 5e-7 is half a unit of the sixth decimal, the largest error of a value rounded to
            // six decimals.
            QVERIFY(std::abs(values[k].second - series.intensity(k, dt)) <= 5e-7);
            depth += values[k].second * dt / 60;
        }
        QCOMPARE(minutesOf(values.last().first), T);
        QCOMPARE(values.last().second, 0.0);
        // Intensity error times dt/60 is the depth error of a step: at the longest dt here, 60
        // min, it is at most 5e-7, so the bound of 1e-6 per step leaves a factor of two.
        QVERIFY(std::abs(depth - series.totalDepth) <= 1e-6 * storm.grid.count);
    }
    // One comment line per series names the formula, method, P, T, r, Δt and the program version.
    const QString expected =
        QStringLiteral(";; Pluvane 1.05：北京 经典，芝加哥雨型（Keifer–Chu），P = %1 年，T = %2 min，"
                       "r = 0.4，Δt = %3 min")
            .arg(periods.first())
            .arg(T)
            .arg(dt);
    QVERIFY2(input.comments.contains(expected), qPrintable(input.comments.join(u'\n')));
}

void TestSwmmText::stepWithoutWholeSecondsIsRefused() {
    // 1/7 min is about 8.57 s. The storm itself is built outside the try block, so the refusal has
    // to come from swmmText.
    const DesignStorm storm = stormOf({2}, 1, 1.0 / 7);
    try {
        swmmText(storm, QStringLiteral("1.05"));
        QFAIL("no error");
    } catch (const Error& error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("SWMM 的时间以秒为最小单位")),
                 qPrintable(error.message()));
    }
}

// Two storms pasted into one model must not share a gage or series name: SWMM stops with "ERROR 207
// duplicate ID". Every name is one SWMM token of ASCII.
void TestSwmmText::namesOfTwoStormsDiffer_data() {
    QTest::addColumn<QString>("otherLabel");
    QTest::addColumn<int>("otherMethod");
    QTest::addColumn<double>("otherT");
    QTest::newRow("another city") << QStringLiteral("广东 深圳（东部流域和水系） 公式一") << 0 << 120.0;
    QTest::newRow("blocks instead of Chicago") << QStringLiteral("北京 经典") << 1 << 120.0;
    QTest::newRow("another storm length") << QStringLiteral("北京 经典") << 0 << 180.0;
}

void TestSwmmText::namesOfTwoStormsDiffer() {
    QFETCH(QString, otherLabel);
    QFETCH(int, otherMethod);
    QFETCH(double, otherT);
    const DesignStorm first = stormOf({2, 5}, 120, 5);
    const DesignStorm second = stormOf({2, 5}, otherT, 5, otherLabel, StormMethod(otherMethod));
    const QString model = swmmText(first, "1.05") + swmmText(second, "1.05");
    const QStringList names = gageNames(model);
    QCOMPARE(names.size(), 4);
    // Two storms with two periods each make four names; the set would be smaller if a name came
    // twice.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 4);
    // Both storms have the periods 2 and 5, so the difference has to lie in the method tag or the
    // four hex digits.
    const QRegularExpression safe("^RG_(CHI|BLK)_[0-9A-F]{4}_P\\d+$");
    for (const QString& name : names)
        QVERIFY2(safe.match(name).hasMatch(), qPrintable(name));
    QVERIFY(names[0].startsWith(QStringLiteral("RG_CHI_")));
    // Exported again, the same storm keeps its names, so it can replace itself in a model.
    QCOMPARE(swmmDefaultPrefix(stormOf({2, 5}, 120, 5)), swmmDefaultPrefix(first));
}

void TestSwmmText::userPrefix_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("letters and digits") << "SZ_East-2024.v1" << true;
    QTest::newRow("space") << "SZ East" << false;
    QTest::newRow("Chinese") << QStringLiteral("深圳") << false;
    QTest::newRow("comment mark") << "SZ;1" << false;
    // 25 letters are refused while the accepted prefix above has 15 characters, so the limit lies
    // between.
    QTest::newRow("too long") << QString(25, u'A') << false;
}

void TestSwmmText::userPrefix() {
    QFETCH(QString, prefix);
    QFETCH(bool, accepted);
    const DesignStorm storm = stormOf({2}, 60, 10);
    QCOMPARE(swmmPrefixFault(prefix).isEmpty(), accepted);
    if (!accepted) {
        QVERIFY_THROWS_EXCEPTION(Error, swmmText(storm, "1.05", prefix));
        return;
    }
    const QString text = swmmText(storm, "1.05", prefix);
    QCOMPARE(gageNames(text), QStringList{"RG_" + prefix + "_P2"});
    // The line end after the name pins the series name as the last column of the gage row.
    QVERIFY(text.contains("TIMESERIES TS_" + prefix + "_P2\n"));
    // Only the names differ from the default text.
    const QString defaultPrefix = swmmDefaultPrefix(storm);
    QString renamed = swmmText(storm, "1.05");
    renamed.replace("_" + defaultPrefix + "_", "_" + prefix + "_");
    // Column padding varies with the length of the names, so runs of spaces are reduced to one
    // before comparing.
    QCOMPARE(QString(text).replace(QRegularExpression(" +"), " "),
             renamed.replace(QRegularExpression(" +"), " "));
}

QTEST_GUILESS_MAIN(TestSwmmText)
#include "tst_swmmtext.moc"
