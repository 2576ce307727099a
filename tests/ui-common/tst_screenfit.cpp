/*
 * Tests the fitting in two steps: fittedFrame as plain rectangle arithmetic on a table of worked
 * cases, then fitToScreen on a real window. The expected frames follow one order: the size is cut
 * to the area but not below the minimum, the right and bottom edges are moved in, and the left and
 * top edges come last, so they win when not everything fits. fitToScreen is called before show, so
 * the window already opens in its final place.
 */
#include "ui/common/screenfit.h"

#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// A window fitted to the screen it opens on: no larger than the available area, inside it, and where it
// cannot be, with its title bar on screen.
class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void frameIsFittedIntoTheArea_data();
    void frameIsFittedIntoTheArea();
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
};

void TestScreenFit::frameIsFittedIntoTheArea_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    // A default QSize is -1 by -1, smaller than any real size, so the rows that pass it have no
    // lower limit.
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("fitted");
    const QRect laptop(0, 0, 1366, 728); // 1366 × 768 less a 40-pixel panel at the bottom
    QTest::newRow("inside: unchanged")
        << QRect(100, 50, 800, 600) << laptop << QSize() << QRect(100, 50, 800, 600);
    QTest::newRow("too tall: as tall as the area, at its top")
        << QRect(0, 20, 1202, 826) << laptop << QSize() << QRect(0, 0, 1202, 728);
    // The height is cut from 620 to 512 and the top moves from -35 to 0. The left edge stays,
    // because 225 + 460 = 685 is within 910.
    QTest::newRow("centred on a low screen: title bar back on screen")
        << QRect(225, -35, 460, 620) << QRect(0, 0, 910, 512) << QSize() << QRect(225, 0, 460, 512);
    // The position follows from the far edges: 1366 - 300 = 1066 and 728 - 350 = 378.
    QTest::newRow("off the right and bottom edges: moved in")
        << QRect(1200, 700, 300, 350) << laptop << QSize() << QRect(1066, 378, 300, 350);
    QTest::newRow("off the left and top edges: moved in")
        << QRect(-500, -300, 300, 350) << laptop << QSize() << QRect(0, 0, 300, 350);
    QTest::newRow("far away on a screen no longer there")
        << QRect(5000, 4000, 459, 640) << laptop << QSize() << QRect(907, 88, 459, 640);
    // The area's own corner is the limit, not zero: the frame at 1300, 0 moves to 1366, 32 and
    // keeps its size.
    QTest::newRow("area not at the origin (second screen, panel at the top)")
        << QRect(1300, 0, 800, 600) << QRect(1366, 32, 1920, 1048) << QSize() << QRect(1366, 32, 800, 600);
    // The width can shrink to 1366, but the height stops at 760, which is 32 more than the area
    // has. The top stays at 0 and the excess hangs over the bottom.
    QTest::newRow("shrunk no further than the minimum")
        << QRect(0, 0, 1400, 900) << laptop << QSize(1000, 760) << QRect(0, 0, 1366, 760);
    // Aligned to the right edge, the frame would start at 1366 - 1450 = -84; the left edge wins
    // and it starts at 0. Vertically it fits, since 100 + 600 = 700 is below 728.
    QTest::newRow("minimum wider than the area: left edge kept on screen")
        << QRect(300, 100, 1500, 600) << laptop << QSize(1450, 400) << QRect(0, 100, 1450, 600);
}

void TestScreenFit::frameIsFittedIntoTheArea() {
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QSize, minimum);
    QFETCH(QRect, fitted);
    QCOMPARE(fittedFrame(frame, available, minimum), fitted);
}

void TestScreenFit::windowFitsTheScreen_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("position"); // (-1, -1): never placed
    QTest::newRow("larger than the screen, not placed") << QSize(4000, 3000) << QPoint(-1, -1);
    QTest::newRow("placed above the screen") << QSize(400, 300) << QPoint(200, -150);
    QTest::newRow("placed off the right edge") << QSize(400, 300) << QPoint(30000, 100);
}

// The frame the window gets is inside the screen's available area, whatever size and place it asked for.
void TestScreenFit::windowFitsTheScreen() {
    QFETCH(QSize, size);
    QFETCH(QPoint, position);
    QWidget window;
    (new QVBoxLayout(&window))->addWidget(new QWidget(&window));
    window.resize(size);
    // One coordinate that is not negative is enough to place the window, so (200, -150) is moved
    // above the screen and only (-1, -1) leaves the position open.
    if (position.x() >= 0 || position.y() >= 0)
        window.move(position);
    fitToScreen(window);
    window.show();
    // The title bar and borders are known only once the window is on screen; before that,
    // frameGeometry may not include them.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect available = window.screen()->availableGeometry();
    // The frame is compared, not the inner geometry, since a window whose content fits could still
    // have its title bar outside.
    QVERIFY2(available.contains(window.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3×%4 in %5×%6")
                                                                        .arg(window.frameGeometry().x())
                                                                        .arg(window.frameGeometry().y())
                                                                        .arg(window.frameGeometry().width())
                                                                        .arg(window.frameGeometry().height())
                                                                        .arg(available.width())
                                                                        .arg(available.height())));
}

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
