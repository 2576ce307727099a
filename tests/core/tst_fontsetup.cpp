/*
 * Asks Qt which font it really uses for the program's two window fonts, once the substitutions are
 * registered, and measures Chinese text with it.
 */
#include "fontsetup.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>

// Without a CJK font there is no error, only boxes: the widths below catch that.
class TestFontSetup : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots, which depend on the substitutions.
    void initTestCase() { registerFontSubstitutions(); }

    void windowFontsResolveToTheCjkFont_data() {
        QTest::addColumn<QFont>("font");
        QTest::newRow("main window, SimSun") << mainWindowFont();
        QTest::newRow("memo, YaHei") << memoFont();
    }
    void windowFontsResolveToTheCjkFont() {
        QFETCH(QFont, font);
        // QFontInfo tells the font that was matched, while QFont::family() would only repeat the
        // requested name.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("WenQuanYi Zen Hei"));
        QCOMPARE(QFontInfo(font).pixelSize(), 12);
    }

    void chineseTextMeasuresTwelvePixelsACharacter() {
        const QFontMetrics metrics(mainWindowFont());
        // Two characters of 12 pixels each; the three below give 36.
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("宋体")), 24);
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("重现期")), 36);
    }
};

// Fonts need a QGuiApplication, so the guiless main will not do here.
QTEST_MAIN(TestFontSetup)
#include "tst_fontsetup.moc"
