// The program's windows on the smallest desktops they are made for, 1366 × 768 and 1920 × 1080 at 150 %
// (1280 × 720), and on a lower one (1366 × 768 at 150 %): the screen is the test's (tests/screens).
#include "app/calculationwindows.h"
#include "app/program.h"
#include "ui/main/tformstormcalc.h"
#include "ui/text/fontsetup.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTest>

namespace {
QString rectText(const QRect& rect) {
    return QStringLiteral("%1,%2 %3×%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Borders and a title bar of a common desktop (GNOME at 150 %: 37 logical pixels high).
const QSize TitleBar(8, 40);

// Made for: every window fits whole. Lower: a window fits whole when its least size does, else its title
// bar at least stays on screen.
bool madeFor(const QRect& available) {
    return available.width() >= 1280 && available.height() >= 720;
}

void selectRow(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    list->setCurrentItem(found.first());
}

// Every button can be clicked: on screen, and not cut off by the window (a scroll area brings its own
// into view).
void verifyButtonsReachable(const QWidget& window, const QRect& available) {
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window) || button->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // A view's own (a table's corner button) comes with the view; a scroll area's scrolls into view.
        bool scrolled = false;
        for (QWidget* up = button->parentWidget(); up && up != &window; up = up->parentWidget())
            scrolled = scrolled || qobject_cast<QAbstractScrollArea*>(up);
        if (scrolled)
            continue;
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        const QString what = button->objectName() + u' ' + button->text() + u' ' + rectText(onScreen);
        QVERIFY2(available.contains(onScreen), qPrintable(what));
        QVERIFY2(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()).contains(onScreen), qPrintable(what));
        QVERIFY2(!button->visibleRegion().isEmpty(), qPrintable(what));
    }
}
} // namespace

class TestWindowsOnScreen : public QObject {
    Q_OBJECT

    struct World {
        WindowWorld world;
        std::unique_ptr<Program> program;
    };

    // The program over the built-in catalogue, its names as long as they come.
    std::unique_ptr<World> start() {
        auto world = std::make_unique<World>();
        ProgramServices services;
        services.opener = [](const QUrl&) {};
        services.reportError = [](const QString&) {};
        services.runUpdateCheck = [](TFormStormCalc&) { return false; };
        world->program =
            std::make_unique<Program>(world->world.setupFor(QStringLiteral(":/STORM")), services);
        TFormStormCalc& window = world->program->window();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return nullptr;
        return world;
    }

private slots:
    void initTestCase() {
        registerFontSubstitutions();
        qInfo("screen %s", qPrintable(rectText(QGuiApplication::primaryScreen()->availableGeometry())));
    }

    // Title bar and menus on screen; on a screen it was made for, the whole window as drawn.
    void mainWindowOnScreen() {
        const auto world = start();
        QVERIFY(world);
        TFormStormCalc& window = world->program->window();
        const QRect available = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        QVERIFY2(available.contains(frame),
                 qPrintable(rectText(frame) + QStringLiteral(" in ") + rectText(available)));
        const QRect menus(window.menuBar()->mapToGlobal(QPoint(0, 0)), window.menuBar()->size());
        QVERIFY(available.contains(menus));
        if (madeFor(available))
            QCOMPARE(window.centralWidget()->size(), QSize(459, 591));
        verifyButtonsReachable(window, available);
    }

    void calculationWindowsOnScreen_data() {
        QTest::addColumn<QString>("command");
        for (const CalculationWindow& window : calculationWindows())
            QTest::newRow(qPrintable(window.caption)) << window.command;
    }

    // Opened from its command on a 广州 formula with the longest name: inside the screen with every button
    // reachable, or on a lower screen with its title bar there at least.
    void calculationWindowsOnScreen() {
        QFETCH(QString, command);
        const auto world = start();
        QVERIFY(world);
        TFormStormCalc& main = world->program->window();
        selectRow(main.findChild<QListWidget*>(QStringLiteral("ListBoxProvince")), QStringLiteral("广东"));
        selectRow(main.findChild<QListWidget*>(QStringLiteral("ListBoxCity")),
                  QStringLiteral("广州（番禺区、南沙区 短历时）"));
        const QWidgetList before = QApplication::topLevelWidgets();
        main.findChild<QAction*>(command)->trigger();
        QPointer<QWidget> opened;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget->isVisible() && widget->parentWidget() == &main)
                opened = widget;
        QVERIFY(opened);
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        const QRect available = opened->screen()->availableGeometry();
        const QRect frame = opened->frameGeometry();
        const QString where = rectText(frame) + QStringLiteral(" in ") + rectText(available);
        QVERIFY2(available.contains(frame.topLeft()), qPrintable(where));
        // The window manager's title bar and borders, at least as much as a common desktop's.
        const QSize least = opened->minimumSizeHint() + (frame.size() - opened->size()).expandedTo(TitleBar);
        const bool leastFits = least.height() <= available.height() && least.width() <= available.width();
        if (madeFor(available))
            QVERIFY2(leastFits,
                     qPrintable(QStringLiteral("least %1×%2 in ").arg(least.width()).arg(least.height()) +
                                rectText(available)));
        if (leastFits) {
            QVERIFY2(available.contains(frame), qPrintable(where));
            verifyButtonsReachable(*opened, available);
        }
        opened->close();
        QTRY_VERIFY(opened.isNull());
    }
};

QTEST_MAIN(TestWindowsOnScreen)
#include "tst_windowsonscreen.moc"
