#include "ui/side/clickablepicture.h"
#include "ui/side/tformmyhint.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>

class TestHelpWindow : public QObject {
    Q_OBJECT

private slots:
    void init() { m_owner = std::make_unique<QWidget>(); }
    void cleanup() { m_owner.reset(); }

    void showsTheChosenPictureAlone_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("buttonCaption");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("clientSize");
        QTest::newRow("return period")
            << 1 << QStringLiteral("重现期P(年)：") << QStringLiteral("重现期P(年)") << QSize(385, 273);
        QTest::newRow("duration") << 2 << QStringLiteral("降雨历时t(分钟)：")
                                  << QStringLiteral("降雨历时t(分钟)") << QSize(385, 280);
        QTest::newRow("flow correction")
            << 3 << QStringLiteral("流量校正系数k：") << QStringLiteral("流量校正系数k") << QSize(385, 65);
        QTest::newRow("catchment area")
            << 4 << QStringLiteral("汇水面积F(m2)：") << QStringLiteral("汇水面积F(m2)") << QSize(385, 130);
        QTest::newRow("runoff coefficient")
            << 5 << QStringLiteral("综合径流系数ψ：") << QStringLiteral("综合径流系数ψ") << QSize(385, 248);
    }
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
        for (int other = 1; other <= 5; ++other)
            QCOMPARE(window.picture(other)->isVisible(), other == tag);
        QCOMPARE(window.picture(tag)->geometry(), QRect(QPoint(0, 0), clientSize));
    }

    void picturesAreBuiltIn() {
        TFormMyHint window(m_owner.get());
        for (int tag = 1; tag <= 5; ++tag) {
            const QImage image = window.picture(tag)->pixmap().toImage();
            QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("picture %1").arg(tag)));
            QCOMPARE(window.picture(tag)->objectName(), QStringLiteral("Image%1").arg(tag));
        }
    }

    void clickOnThePictureCloses() {
        TFormMyHint window(m_owner.get());
        bool wasShown = false;
        QTimer::singleShot(0, [&] {
            wasShown = window.isVisible();
            QTest::mouseClick(window.picture(3), Qt::LeftButton, {}, QPoint(10, 10));
        });
        QTimer::singleShot(3000, &window, &QDialog::reject); // fails below instead of hanging
        window.SpeedButton1Click(3, QStringLiteral("流量校正系数k："));
        QVERIFY(wasShown);
        QVERIFY(!window.isVisible());
    }

private:
    std::unique_ptr<QWidget> m_owner;
};

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
