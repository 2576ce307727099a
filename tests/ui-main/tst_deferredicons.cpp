// The application style with the menu bar's overflow arrows loaded when first drawn.
#include "ui/main/deferredicons.h"

#include <QImage>
#include <QStyleFactory>
#include <QTest>
#include <memory>

class TestDeferredIcons : public QObject {
    Q_OBJECT

private slots:
    // The arrows drawn are the style's own; every other icon passes through unchanged.
    void iconsAreTheStylesOwn_data() {
        QTest::addColumn<int>("icon");
        QTest::newRow("horizontal overflow") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("vertical overflow") << int(QStyle::SP_ToolBarVerticalExtensionButton);
        QTest::newRow("another icon") << int(QStyle::SP_MessageBoxCritical);
    }
    void iconsAreTheStylesOwn() {
        QFETCH(int, icon);
        const auto which = QStyle::StandardPixmap(icon);
        std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
        DeferredIconStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
        const QIcon shown = style.standardIcon(which);
        QVERIFY(!shown.isNull());
        for (int size : {16, 32}) {
            QCOMPARE(shown.actualSize(QSize(size, size)),
                     base->standardIcon(which).actualSize(QSize(size, size)));
            QCOMPARE(shown.pixmap(size).toImage(), base->standardIcon(which).pixmap(size).toImage());
        }
        const QIcon copy = shown; // a copy draws the same
        QCOMPARE(copy.pixmap(16).toImage(), base->standardIcon(which).pixmap(16).toImage());
    }
};

QTEST_MAIN(TestDeferredIcons)
#include "tst_deferredicons.moc"
