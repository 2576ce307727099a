/*
 * Checks the window that explains an input by a picture: for tags 1 to 5 it compares title, size
 * and which picture is visible, and it closes the window by a click. Window tests build a
 * TFormMyHint on a fresh owner widget, choose a picture by tag and caption, then look at the
 * widgets. The two tables of the drainage code are checked apart from any window, in the text
 * files under HELP_TEXTS.
 */
#include "ui/side/clickablepicture.h"
#include "ui/side/tformmyhint.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTimer>

class TestHelpWindow : public QObject {
    Q_OBJECT

private slots:
    // The owner is never shown; it serves as parent for the windows, which live on each test's
    // stack and so are gone before cleanup() deletes it.
    void init() { m_owner = std::make_unique<QWidget>(); }
    void cleanup() { m_owner.reset(); }

    void showsTheChosenPictureAlone_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("buttonCaption");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("clientSize");
        // Each row pairs the caption as it stands on the button, with its full-width colon, and
        // the window title expected from it, without the colon.
        QTest::newRow("return period")
            << 1 << QStringLiteral("重现期P(年)：") << QStringLiteral("重现期P(年)") << QSize(560, 480);
        QTest::newRow("duration") << 2 << QStringLiteral("降雨历时t(分钟)：")
                                  << QStringLiteral("降雨历时t(分钟)") << QSize(385, 280);
        QTest::newRow("flow correction")
            << 3 << QStringLiteral("流量校正系数k：") << QStringLiteral("流量校正系数k") << QSize(385, 65);
        QTest::newRow("catchment area")
            << 4 << QStringLiteral("汇水面积F(m2)：") << QStringLiteral("汇水面积F(m2)") << QSize(385, 130);
        QTest::newRow("runoff coefficient")
            << 5 << QStringLiteral("综合径流系数ψ：") << QStringLiteral("综合径流系数ψ") << QSize(560, 480);
    }
    // With tag 1 the same picture is chosen twice in a row, so that row also covers a repeated
    // choice; the other rows cover a change of picture.
    void showsTheChosenPictureAlone() {
        QFETCH(int, tag);
        QFETCH(QString, buttonCaption);
        QFETCH(QString, caption);
        QFETCH(QSize, clientSize);
        TFormMyHint window(m_owner.get());
        window.choosePicture(1, QStringLiteral("重现期P(年)：")); // another picture first: it must go away
        window.choosePicture(tag, buttonCaption);
        window.show();
        QCOMPARE(window.windowTitle(), caption);
        QCOMPARE(window.size(), clientSize);
        // isVisible() is true only when the parent is shown too, so this loop has to come after
        // show().
        for (int other = 1; other <= 5; ++other)
            QCOMPARE(window.picture(other)->isVisible(), other == tag);
        // The picture fills the client area from its corner, with no margin; a picture of another
        // size than the window would fail here.
        QCOMPARE(window.picture(tag)->geometry(), QRect(QPoint(0, 0), clientSize));
    }

    void picturesAreBuiltIn() {
        TFormMyHint window(m_owner.get());
        for (int tag = 1; tag <= 5; ++tag) {
            // A null image means that the pixmap was not loaded. QVERIFY2 names the tag, since the
            // loop would otherwise not tell which picture failed.
            const QImage image = window.picture(tag)->pixmap().toImage();
            QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("picture %1").arg(tag)));
            QCOMPARE(window.picture(tag)->objectName(), QStringLiteral("Image%1").arg(tag));
        }
    }

    // P and ψ show the tables of the current outdoor drainage code, each value with its clause, the table's
    // notes and the clause's items: the picture names the edition and the clause it was drawn from.
    void returnPeriodAndRunoffShowTheCurrentCode_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QStringList>("wanted");
        QTest::newRow("P") << 1
                           << QStringList{
                                  "cite 依据：GB 50014-2021《室外排水设计标准》第4.1.3条、表4.1.3及表注",
                                  "| 超大城市和特大城市 | 3~5 | 2~3 | 5~10 | 30~50 |",
                                  "| 中等城市和小城市 | 2~3 | 2~3 | 3~5 | 10~20 |",
                                  "（以上包括本数，以下不包括本数）",
                                  "高架道路雨水管渠设计重现期不应小于5年"};
        QTest::newRow("psi")
            << 5
            << QStringList{"cite 依据：GB 50014-2021《室外排水设计标准》第4.1.8条、表4.1.8-1、表4.1.8-2",
                           "| 各种屋面、混凝土或沥青路面 | 0.85~0.95 |", "| 公园或绿地 | 0.10~0.20 |",
                           "| 城镇建筑稀疏区 | 0.20~0.45 |",
                           "综合径流系数高于0.7的地区应采用渗透、调蓄等措施"};
    }
    void returnPeriodAndRunoffShowTheCurrentCode() {
        QFETCH(int, tag);
        QFETCH(QStringList, wanted);
        // HELP_TEXTS is a string literal set by the build and joined to "/%1.txt" at compile time,
        // so tag 1 reads 1.txt and tag 5 reads 5.txt.
        QFile file(QStringLiteral(HELP_TEXTS "/%1.txt").arg(tag));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QString& line : wanted)
            QVERIFY2(text.contains(line), qPrintable(line));
        // The text must not cite this other standard anywhere, even when every wanted line is
        // present.
        QVERIFY(!text.contains(QStringLiteral("GB 50015-2003")));
    }

    void clickOnThePictureCloses() {
        TFormMyHint window(m_owner.get());
        bool wasShown = false;
        // SpeedButton1Click() blocks until the window closes, so the click is queued beforehand
        // and lands once the window's event loop runs.
        QTimer::singleShot(0, [&] {
            wasShown = window.isVisible();
            // Picture 3 is the lowest, 65 pixels high, so the point (10, 10) lies well inside it.
            QTest::mouseClick(window.picture(3), Qt::LeftButton, {}, QPoint(10, 10));
        });
        QTimer::singleShot(3000, &window, &QDialog::reject); // fails below instead of hanging
        window.SpeedButton1Click(3, QStringLiteral("流量校正系数k："));
        // Without this check the test would also pass for a window that never opened, as that one
        // is not visible either.
        QVERIFY(wasShown);
        QVERIFY(!window.isVisible());
    }

private:
    std::unique_ptr<QWidget> m_owner;
};

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
