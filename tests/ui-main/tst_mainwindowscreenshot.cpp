// Grabs the main window over the built-in catalogue into the build folder, for anyone to look at.
#include "ui/text/fontsetup.h"
#include "windowfixture.h"

#include <QDir>
#include <QtTest>

// Uses the built-in catalogue from the Qt resources, so the picture shows real data.
class TestMainWindowScreenshot : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFontSubstitutions(); }

    void grabTheWindow() {
        WindowWorld world;
        auto window = world.createWindow(QStringLiteral(":/STORM"));
        QVERIFY(!window->startupFailed());
        window->show();
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Pluvane(Ver1.05)"));
        QVERIFY(!memoLines(*window).isEmpty());

        const QPixmap picture = window->grab();
        // The pixmap's width counts device pixels, so 459 fits a display scale of 1 only.
        QCOMPARE(picture.width(), 459);
        // save() creates no folders, so the path has to be made first.
        QDir().mkpath(QStringLiteral(SCREENSHOT_FOLDER));
        const QString path = QStringLiteral(SCREENSHOT_FOLDER "/mainwindow.png");
        QVERIFY(picture.save(path));
        qInfo("screenshot: %s", qPrintable(path));
    }
};

QTEST_MAIN(TestMainWindowScreenshot)
#include "tst_mainwindowscreenshot.moc"
