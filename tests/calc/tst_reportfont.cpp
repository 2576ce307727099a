#include "calc/reportwidth.h"
#include "runfixture.h"
#include "ui/text/fontsetup.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>
#include <QTest>
#include <cmath>

// The report's padding measured in the main window's font, as the memo and the CLI measure it.
class TestReportFont : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cjkFontIsUsed();
    void workedExampleReportInRealFont();
    void simsunAdvances();
    void characterAdvancesMeasureAsShapedText_data();
    void characterAdvancesMeasureAsShapedText();
    void reportTableIsTheFontsAdvances();
};

void TestReportFont::initTestCase() {
    registerFontSubstitutions();
}

void TestReportFont::cjkFontIsUsed() {
    // Without a CJK font the characters fall back to boxes, 6 px each.
    const QFontMetrics metrics(mainWindowFont());
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("暴雨")), 24);
}

void TestReportFont::workedExampleReportInRealFont() {
    const QFontMetrics metrics(mainWindowFont());
    RunFixture fixture;
    fixture.inputs.textWidth = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    fixture.formulas.push_back(makeFormula(4369, "2011", "0.811", "8", "0.711"));
    fixture.formulas[0]->A_source = "出处";
    const QStringList lines = reportLines(fixture.run());
    QCOMPARE(lines.size(), 13);

    const struct {
        int line;
        QString first;
        QString second;
    } columns[] = {{5, "      重现期         P = 2年", "  降雨历时 t = 10分钟"},
                   {6, "      流量校正系数k = 1", "汇水面积 F = 500m2 "}};
    for (const auto& column : columns) {
        const QString& line = lines.at(column.line);
        QVERIFY(line.startsWith(column.first));
        QVERIFY(line.endsWith(column.second));
        const QString padded = line.left(line.size() - column.second.size());
        QVERIFY2(padded.mid(column.first.size()).trimmed().isEmpty(), qPrintable(line));
        // Just enough spaces: at least 220 px, and one fewer would fall short.
        QVERIFY(metrics.horizontalAdvance(padded) >= 220);
        QVERIFY(metrics.horizontalAdvance(padded.chopped(1)) < 220);
    }
    QCOMPARE(lines.at(12), "      =10.42(L/s)");
    // SimSun's advances give the worked example's padding, space for space.
    QCOMPARE(lines.at(5), QStringLiteral("      重现期         P = 2年") + QString(11, u' ') +
                              QStringLiteral("降雨历时 t = 10分钟"));
    QCOMPARE(lines.at(6), QStringLiteral("      流量校正系数k = 1") + QString(14, u' ') +
                              QStringLiteral("汇水面积 F = 500m2 "));
}

void TestReportFont::simsunAdvances() {
    const QFontMetrics metrics(mainWindowFont());
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("P")), 6);
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral(" ")), 6);
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("年")), 12);
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("      流量校正系数k = 1")), 138);
}

void TestReportFont::characterAdvancesMeasureAsShapedText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("P column") << "      重现期         P = 2.5年";
    QTest::newRow("k column") << "      流量校正系数k = 0.85";
    QTest::newRow("scientific P") << "      重现期         P = 1E020年";
    QTest::newRow("large k") << "      流量校正系数k = 123456.789";
    QTest::newRow("Latin pairs that kern in some fonts") << "AVAWAY Ta To ff fi ψ";
}

void TestReportFont::characterAdvancesMeasureAsShapedText() {
    QFETCH(QString, text);
    const QFontMetrics metrics(mainWindowFont());
    const TextWidthFunction width = reportTextWidth(); // what the window and pluvane-calc pad with
    for (int spaces = 0; spaces < 40; ++spaces) {
        const QString padded = text + QString(spaces, u' ');
        QCOMPARE(width(padded), metrics.horizontalAdvance(padded));
    }
}

// The window and pluvane-calc pad with the table made from the font; it must still be the font's.
void TestReportFont::reportTableIsTheFontsAdvances() {
    const QFont font = mainWindowFont();
    const QRawFont raw = QRawFont::fromFont(font);
    const QFontMetricsF metrics(font);
    const TextWidthFunction table = reportTextWidth();
    int compared = 0;
    for (int code = 0; code < 0x10000; ++code) {
        const QChar ch(static_cast<char16_t>(code));
        if (ch.isSurrogate() || !raw.supportsCharacter(ch))
            continue;
        // Ten of a character, so that fractional advances count beyond their rounding.
        const QString text(10, ch);
        const int expected = int(std::lround(metrics.horizontalAdvance(ch) * 10));
        if (table(text) != expected)
            QFAIL(qPrintable(QStringLiteral("U+%1: table %2, font %3")
                                 .arg(code, 4, 16, QLatin1Char('0'))
                                 .arg(table(text))
                                 .arg(expected)));
        ++compared;
    }
    QVERIFY(compared > 20000);
}

QTEST_MAIN(TestReportFont)
#include "tst_reportfont.moc"
