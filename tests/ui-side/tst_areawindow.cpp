/*
 * Checks a picture window that is kept beside a main window: which file is picked for a base path,
 * where the window sits, how it answers the mouse and when it is hidden or destroyed. The tests
 * put files at m_base plus an extension, call ShowAreaPicture() with the bare base and read the
 * outcome from the window the keeper hands out. init() builds a new main window and keeper for
 * every test, but the temporary folder is shared, so cleanup() has to clear the files. Errors
 * reach the tests through a callback that fills m_errors.
 */
#include "ui/side/areawindowkeeper.h"
#include "ui/side/fittedpicture.h"
#include "ui/side/tformareadefine.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

namespace {
// QVERIFY returns from this helper only: after a failed save the calling test is marked as failed
// but runs on.
void writePicture(const QString& path, QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(path, format));
}
} // namespace

class TestAreaWindow : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_errors.clear();
        m_main = std::make_unique<QWidget>();
        m_main->setGeometry(100, 80, 640, 480);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        m_keeper = std::make_unique<AreaWindowKeeper>(
            m_main.get(), [this](const QString& message) { m_errors << message; });
        m_base = m_dir.filePath(QStringLiteral("广东"));
    }
    void cleanup() {
        // The keeper was given a raw pointer to the main window, so it goes first.
        m_keeper.reset();
        m_main.reset();
        // m_dir outlives a single test. A .jpg left behind would be preferred to the .png that the
        // next test writes under the same base.
        for (const char* extension : {".jpg", ".png", ".gif", ".bmp"})
            QFile::remove(m_base + QLatin1String(extension));
    }

    // The two files differ in size, so a loaded picture of 640x480 can only have come from the
    // .jpg. The window itself stays at its compact 300x350 whatever the picture measures.
    void jpgIsPreferredOverPng() {
        writePicture(m_base + ".png", {100, 100}, "PNG");
        writePicture(m_base + ".jpg", {640, 480}, "JPEG");
        m_keeper->ShowAreaPicture(m_base);
        TFormAreaDefine* window = m_keeper->window();
        QVERIFY(window->isVisible());
        QCOMPARE(window->Image_AreaDefine()->picture().size(), QSize(640, 480));
        QCOMPARE(window->size(), QSize(300, 350));
        QCOMPARE(window->Image_AreaDefine()->toolTip(), QStringLiteral("双击放大"));
    }

    void provinceWithoutPictureHidesTheWindow() {
        writePicture(m_base + ".bmp", {200, 100}, "BMP");
        m_keeper->ShowAreaPicture(m_base);
        QVERIFY(m_keeper->window()->isVisible());
        // Nothing exists under this base. That counts as a normal case: the window object stays,
        // merely hidden, and no error is reported.
        m_keeper->ShowAreaPicture(m_dir.filePath(QStringLiteral("海南")));
        QVERIFY(m_keeper->window());
        QVERIFY(!m_keeper->window()->isVisible());
        QVERIFY(m_errors.isEmpty());
    }

    // Unlike a missing picture, a file that is there but cannot be decoded must give exactly one
    // message.
    void undecodablePictureIsReportedAndHidden() {
        QFile broken(m_base + ".png");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        m_keeper->ShowAreaPicture(m_base);
        QVERIFY(!m_keeper->window()->isVisible());
        QCOMPARE(m_errors.size(), 1);
    }

    void gluedToTheMainWindowsRightEdge() {
        writePicture(m_base + ".png", {300, 200}, "PNG");
        m_keeper->ShowAreaPicture(m_base);
        // Worked out afresh on each call because the main window moves in between. QRect::right()
        // is left + width - 1, so left + width is the first column outside the frame: a frame at
        // 250 that is 640 wide puts the picture at 890.
        const auto expected = [this] {
            const QRect outer = m_main->frameGeometry();
            return QPoint(outer.left() + outer.width(), outer.top());
        };
        QCOMPARE(m_keeper->window()->pos(), expected());
        m_main->move(250, 40);
        QTRY_COMPARE(m_keeper->window()->pos(), expected());
        QCOMPARE(m_keeper->window()->pos().x(), m_main->frameGeometry().right() + 1);
    }

    void keptOnScreen_data() {
        QTest::addColumn<int>("fromRightEdge"); // the main window's frame right edge to the screen's
        QTest::addColumn<int>("side");          // 1: beside on the right, -1: on the left, 0: over it
        QTest::newRow("room on the right") << 400 << 1;
        QTest::newRow("no room on the right: on the left") << 100 << -1;
        QTest::newRow("no room on either side: over the main window") << 100 << 0;
    }
    // A main window near the screen's right edge does not push the picture off screen.
    void keptOnScreen() {
        QFETCH(int, fromRightEdge);
        QFETCH(int, side);
        writePicture(m_base + ".png", {300, 200}, "PNG");
        const QRect available = m_main->screen()->availableGeometry();
        if (side == 0)
            m_main->resize(available.width() - 400, 480);
        // available.right() is the last column inside the screen, hence the + 1. A gap of 100 puts
        // the left side 740 pixels before the screen's edge. The row with side 0 does not use
        // fromRightEdge.
        const int left = side == 0 ? available.left() + 100 : available.right() + 1 - fromRightEdge - 640;
        m_main->move(left, available.top() + 40);
        // Lets the move take effect first, since the picture is placed by the main window's frame
        // at the time it is shown.
        QTRY_COMPARE(m_main->frameGeometry().right(), left + m_main->frameGeometry().width() - 1);
        m_keeper->ShowAreaPicture(m_base);
        const QRect picture = m_keeper->window()->frameGeometry();
        const QRect outer = m_main->frameGeometry();
        QVERIFY(available.contains(picture));
        if (side > 0)
            QCOMPARE(picture.left(), outer.right() + 1);
        else if (side < 0)
            QCOMPARE(picture.right(), outer.left() - 1);
        else
            QVERIFY(picture.intersects(outer));
    }

    void doubleClickToggles_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("afterFirst");
        QTest::addColumn<QSize>("afterSecond");
        QTest::newRow("640x480 opens to its own size and back")
            << QSize(640, 480) << QSize(640, 480) << QSize(300, 350);
        // The picture is taller than the window but no wider than its 300 pixels, so neither
        // double click changes the size.
        QTest::newRow("300 wide is never enlarged") << QSize(300, 500) << QSize(300, 350) << QSize(300, 350);
    }
    void doubleClickToggles() {
        QFETCH(QSize, picture);
        QFETCH(QSize, afterFirst);
        QFETCH(QSize, afterSecond);
        writePicture(m_base + ".png", picture, "PNG");
        m_keeper->ShowAreaPicture(m_base);
        FittedPicture* image = m_keeper->window()->Image_AreaDefine();
        QTest::mouseDClick(image, Qt::LeftButton);
        QCOMPARE(m_keeper->window()->size(), afterFirst);
        QTest::mouseDClick(image, Qt::LeftButton);
        QCOMPARE(m_keeper->window()->size(), afterSecond);
    }

    void dragsWithTheRightButtonToo() {
        writePicture(m_base + ".png", {300, 200}, "PNG");
        m_keeper->ShowAreaPicture(m_base);
        TFormAreaDefine* window = m_keeper->window();
        const QPoint start = window->pos();
        FittedPicture* image = window->Image_AreaDefine();
        QTest::mousePress(image, Qt::RightButton, {}, QPoint(50, 50));
        // Built by hand to state that the right button is held during the move, while no button
        // changes. Going from (50, 50) to (90, 80) gives the expected shift of (40, 30).
        QMouseEvent move(QEvent::MouseMove, QPointF(90, 80), image->mapToGlobal(QPointF(90, 80)),
                         Qt::NoButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(image, &move);
        QTest::mouseRelease(image, Qt::RightButton, {}, QPoint(90, 80));
        // Offscreen there is no window manager to hand the move to, so the window moves itself.
        QCOMPARE(window->pos(), start + QPoint(40, 30));
    }

    void optionOffDestroysAndOnStartsCompact() {
        writePicture(m_base + ".png", {640, 480}, "PNG");
        m_keeper->ShowAreaPicture(m_base);
        m_keeper->window()->Image_AreaDefineDblClick();
        QCOMPARE(m_keeper->window()->size(), QSize(640, 480));
        // QPointer turns null once the object is deleted, which shows that switching the option
        // off destroys the window before the call returns instead of only hiding it.
        QPointer<TFormAreaDefine> old = m_keeper->window();
        m_keeper->menu_ShowAreaDefineClick(false, m_base);
        QVERIFY(!old);
        QVERIFY(!m_keeper->window());
        // The old window was left enlarged at 640x480, so 300x350 here proves that the enlarged
        // state is not carried over.
        m_keeper->menu_ShowAreaDefineClick(true, m_base);
        QVERIFY(m_keeper->window()->isVisible());
        QCOMPARE(m_keeper->window()->size(), QSize(300, 350));
    }

    // The picture is 2:1, so the width is the limit: 300 - 2 * 2 = 296, and half of that is 148,
    // well within the window's height.
    void pictureIsFittedWithItsAspectKept() {
        writePicture(m_base + ".png", {600, 300}, "PNG");
        m_keeper->ShowAreaPicture(m_base);
        const QRect drawn = m_keeper->window()->Image_AreaDefine()->pictureRect();
        QCOMPARE(drawn.width(), 296); // 300 less the two 2-pixel margins
        QCOMPARE(drawn.height(), 148);
    }

private:
    QTemporaryDir m_dir;
    QString m_base;
    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<AreaWindowKeeper> m_keeper;
    QStringList m_errors;
};

QTEST_MAIN(TestAreaWindow)
#include "tst_areawindow.moc"
