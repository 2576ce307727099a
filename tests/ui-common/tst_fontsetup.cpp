#include "fontsetup.h"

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
        // SimSun's stand-in is the monospaced face: 6 px Latin and 12 px CJK advances, as SimSun's.
        QTest::newRow("main window, SimSun") << mainWindowFont() << "WenQuanYi Zen Hei Mono";
        QTest::newRow("memo, YaHei") << memoFont() << "WenQuanYi Zen Hei";
    }
    void windowFontsResolveToTheCjkFont() {
        QFETCH(QFont, font);
        QFETCH(QString, family);
        QCOMPARE(QFontInfo(font).family(), family);
        QCOMPARE(QFontInfo(font).pixelSize(), 12);
    }

    void chineseTextMeasuresTwelvePixelsACharacter() {
        const QFontMetrics metrics(mainWindowFont());
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("宋体")), 24);
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("重现期")), 36);
    }
};

QTEST_MAIN(TestFontSetup)
#include "tst_fontsetup.moc"
