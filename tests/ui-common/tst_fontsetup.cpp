#include "ui/text/fontsetup.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>

// Without a CJK font there is no error, only boxes: the widths below catch that.
class TestFontSetup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFontSubstitutions(); }

    void windowFontsResolveToTheCjkFont_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        // SimSun's stand-in is the monospaced face: 6 px Latin and 12 px CJK advances, as SimSun's.
        QTest::newRow("main window, SimSun") << mainWindowFont() << "WenQuanYi Zen Hei Mono" << 12;
        QTest::newRow("memo, YaHei") << memoFont() << "WenQuanYi Zen Hei" << 12;
        QTest::newRow("formula, SimSun 14 px") << simSunFont(14) << "WenQuanYi Zen Hei Mono" << 14;
    }
    // Asked for by the installed family itself: a family that is not installed costs a sort of every font of
    // the system for fallbacks before the substitution is tried.
    void windowFontsResolveToTheCjkFont() {
        QFETCH(QFont, font);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QCOMPARE(font.family().toLower(), family.toLower()); // Qt keeps substitutes in lower case

        QCOMPARE(QFontInfo(font).family(), family);
        QCOMPARE(QFontInfo(font).pixelSize(), pixelSize);
    }

    void chineseTextMeasuresTwelvePixelsACharacter() {
        const QFontMetrics metrics(mainWindowFont());
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("宋体")), 24);
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("重现期")), 36);
    }
};

QTEST_MAIN(TestFontSetup)
#include "tst_fontsetup.moc"
