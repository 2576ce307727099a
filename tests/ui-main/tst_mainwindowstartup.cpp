// Start-up, restore of the saved state, saving at shutdown and the start-up failures of the main window.
#include "core/settingsfile.h"
#include "ui/text/fontsetup.h"
#include "windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QWindow>
#include <QtTest>

namespace {
const QString LastData = QStringLiteral("LASTDATA");

// The pointers belong to the window and dangle once it is destroyed, so nothing here may be used
// after window.reset(). edit() is handed the window because the struct keeps no pointer to it.
struct Controls {
    QListWidget* provinces;
    QListWidget* cities;
    QComboBox* formulas;
    QAction* showArea;
    QLineEdit* edit(const TFormStormCalc& window, const char* name) const {
        return window.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
};

Controls controlsOf(const TFormStormCalc& window) {
    return {window.findChild<QListWidget*>(QStringLiteral("ListBoxProvince")),
            window.findChild<QListWidget*>(QStringLiteral("ListBoxCity")),
            window.findChild<QComboBox*>(QStringLiteral("ComboBoxFormulaInCity")),
            window.findChild<QAction*>(QStringLiteral("menu_ShowAreaDefine"))};
}

// In Qt an item can be current without being selected. Such an item counts as no selection here
// and gives an empty string, so the tests check what the user sees highlighted.
QString selectedText(const QListWidget* list) {
    return list->currentItem() && list->currentItem()->isSelected() ? list->currentItem()->text() : QString();
}

// The title changes from "Pluvane" to the one with the version at the first idle moment, which
// makes it the sign that the restore has run. Checks of restored values belong after this call. On
// a timeout only this helper returns; the failure is recorded and the test goes on.
void showAndWaitForFirstIdle(TFormStormCalc& window) {
    window.show();
    QTRY_COMPARE(window.windowTitle(), QStringLiteral("Pluvane(Ver1.05)"));
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The order is that of the input keys in the settings, from 重现期 to 综合径流系数, and of the expected
// lists in the restore table.
QStringList editTexts(const TFormStormCalc& window) {
    QStringList texts;
    for (const char* name :
         {"EditRepeatYear", "EditStormTime", "EditFlowK", "EditFlowArea", "EditRunoffCoefficient"})
        texts << window.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    return texts;
}
} // namespace

// The previous run's entries in the settings file, as the window reads them at its first idle moment.
void saveLastData(const WindowWorld& world, const QList<QPair<QString, QString>>& entries) {
    // The folder is made here because the window that would otherwise create it doesn't exist yet.
    QDir().mkpath(QFileInfo(world.settingsPath()).path());
    SettingsFile settings(world.settingsPath());
    for (const auto& [key, value] : entries)
        settings.writeString(LastData, key, value);
}

// What the window shows when it is painted for the first time.
struct FirstPaintWatch : QObject {
    bool painted = false;
    QString title;
    QString city;
    QString repeatYear;
    // The filter sees the event before the window handles it, so the values are those about to be
    // painted. Only the first paint is recorded. Returning false lets the event go on; true would
    // keep the window from painting. The cast needs the watched object to be a widget, so install
    // this on a window only.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            auto* window = static_cast<QWidget*>(watched);
            painted = true;
            title = window->windowTitle();
            city = selectedText(window->findChild<QListWidget*>(QStringLiteral("ListBoxCity")));
            repeatYear = window->findChild<QLineEdit*>(QStringLiteral("EditRepeatYear"))->text();
        }
        return false;
    }
};

// Each test has its own WindowWorld and with it its own settings file and catalogue copies. The
// world is declared before the window, so the window is destroyed first and its shutdown finds the
// folders still there. Tests that read the settings close or destroy the window beforehand.
class TestMainWindowStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFontSubstitutions(); }

    void firstStartWithoutSettings() {
        WindowWorld world;
        const QString catalogue = world.buildCatalogue(fixtureCatalogue());
        QVERIFY(!catalogue.isEmpty());
        auto window = world.createWindow(catalogue);
        QVERIFY(!window->startupFailed());
        // Before the first idle moment the title has no version, although the catalogue is already
        // open and its count and date can be read.
        QCOMPARE(window->windowTitle(), QStringLiteral("Pluvane"));
        QVERIFY(QFileInfo(world.settingsPath()).dir().exists());
        // The window works on a copy of the catalogue in the temporary folder: one while it is
        // open, none after close().
        QCOMPARE(world.catalogueCopies().size(), 1);
        QCOMPARE(window->catalogueFormulaCount(), QStringLiteral("30"));
        QCOMPARE(window->catalogueUpdateDate(), QStringLiteral("2025/01/27"));

        showAndWaitForFirstIdle(*window);
        const Controls controls = controlsOf(*window);
        QCOMPARE(controls.provinces->count(), 5);
        QCOMPARE(selectedText(controls.provinces), QStringLiteral("北京"));
        QCOMPARE(selectedText(controls.cities), QStringLiteral("北京"));
        QCOMPARE(controls.formulas->currentIndex(), 0);
        QCOMPARE(editTexts(*window), (QStringList{"2", "10", "1", "500", "0.65"}));
        QVERIFY(controls.showArea->isChecked());
        QVERIFY(!memoLines(*window).isEmpty());
        QVERIFY2(!QFile::exists(world.settingsPath()), "the settings are written only at shutdown");

        window->close();
        QVERIFY(world.catalogueCopies().isEmpty());
        // The file is opened only after close() has written it. The formula number is the index in
        // the combo box counted from 0, so the first formula is saved as "0".
        SettingsFile settings(world.settingsPath());
        QCOMPARE(settings.readString(LastData, QStringLiteral("省")), QStringLiteral("北京"));
        QCOMPARE(settings.readString(LastData, QStringLiteral("市")), QStringLiteral("北京"));
        QCOMPARE(settings.readString(LastData, QStringLiteral("公式编号")), QStringLiteral("0"));
        QCOMPARE(settings.readString(LastData, QStringLiteral("重现期")), QStringLiteral("2"));
        QCOMPARE(settings.readString(LastData, QStringLiteral("降雨历时")), QStringLiteral("10"));
        QCOMPARE(settings.readString(LastData, QStringLiteral("流量校正系数")), QStringLiteral("1"));
        QCOMPARE(settings.readString(LastData, QStringLiteral("汇水面积")), QStringLiteral("500"));
        QCOMPARE(settings.readString(LastData, QStringLiteral("综合径流系数")), QStringLiteral("0.65"));
        QCOMPARE(settings.readString(QStringLiteral("OPTIONS"), QStringLiteral("显示适用范围图示")),
                 QStringLiteral("1"));
    }

    void restoreSavedState_data() {
        QTest::addColumn<QStringList>("saved"); // 省, 市, 公式编号, 重现期, 降雨历时, k, F, ψ, area option
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("city");
        QTest::addColumn<int>("formula");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<bool>("showArea");

        // Each saved row must have nine entries: province, city and formula number, then these
        // five inputs, then the area option. restoreSavedState() reads them by position.
        const QStringList inputs{"5", "20", "1.2", "800", "0.7"};
        QTest::newRow("whole state comes back")
            << (QStringList{"广东", "广州", "2"} + inputs + QStringList{"0"}) << "广东"
            << "广州" << 2 << inputs << false;
        QTest::newRow("province no longer listed: first province and city, formula not used")
            << (QStringList{"西藏", "拉萨", "1"} + inputs + QStringList{"1"}) << "北京"
            << "北京" << 0 << inputs << true;
        // The saved number 5 belonged to a city that is gone, so it must not select the sixth
        // formula of 广州; the first is shown.
        QTest::newRow("city no longer listed: first city, formula not used")
            << (QStringList{"广东", "佛山", "5"} + inputs + QStringList{"1"}) << "广东"
            << "广州" << 0 << inputs << true;
        // The area option of spaces falls back as well, to checked. The formula number is a real
        // value and is still used, so index 1 is expected beside the default inputs.
        QTest::newRow("values of spaces count as missing")
            << QStringList{"北京", "北京", "1", "  ", "  ", "  ", "  ", "  ", "  "} << "北京"
            << "北京" << 1 << QStringList{"2", "10", "1", "500", "0.65"} << true;
        // Each of the five inputs is replaced on its own default, and restoreSavedState() checks
        // that no box opens for them.
        QTest::newRow("values the inputs would refuse: their defaults, without a message")
            << QStringList{"北京", "北京", "0", "-5", "0", "-1", "-500", "1e3", "1"} << "北京"
            << "北京" << 0 << QStringList{"2", "10", "1", "500", "0.65"} << true;
        QTest::newRow("formula number the city does not have: first formula")
            << (QStringList{"北京", "北京", "7"} + inputs + QStringList{"1"}) << "北京"
            << "北京" << 0 << inputs << true;
        // Here P decides and not the saved number: number 0 is saved, but P = 5 is the second
        // period of the list, so index 1 is expected.
        QTest::newRow("period list city keeps the restored period it offers")
            << (QStringList{"江苏", "苏州", "0"} + inputs + QStringList{"1"}) << "江苏"
            << "苏州" << 1 << inputs << true;
        // P = 3 is not in the list, so the first period is selected and the P box changes to 2.
        // mid(1) drops the 5 from the inputs, because the saved 3 and the expected 2 take its
        // place.
        QTest::newRow("period list city shows its first period for one it does not offer")
            << (QStringList{"江苏", "苏州", "0", "3"} + inputs.mid(1) + QStringList{"1"}) << "江苏"
            << "苏州" << 0 << (QStringList{"2"} + inputs.mid(1)) << true;
    }
    void restoreSavedState() {
        QFETCH(QStringList, saved);
        QFETCH(QString, province);
        QFETCH(QString, city);
        QFETCH(int, formula);
        QFETCH(QStringList, edits);
        QFETCH(bool, showArea);

        WindowWorld world;
        const QString catalogue = world.buildCatalogue(fixtureCatalogue());
        QVERIFY(!catalogue.isEmpty());
        QDir().mkpath(QFileInfo(world.settingsPath()).path());
        SettingsFile settings(world.settingsPath());
        // The position of each key matches its value in saved, from 0 to 7. The ninth value,
        // saved[8], goes to OPTIONS instead of LASTDATA and is written separately.
        const QStringList keys{"省",       "市",           "公式编号", "重现期",
                               "降雨历时", "流量校正系数", "汇水面积", "综合径流系数"};
        for (int i = 0; i < keys.size(); ++i)
            settings.writeString(LastData, keys[i], saved[i]);
        settings.writeString(QStringLiteral("OPTIONS"), QStringLiteral("显示适用范围图示"), saved[8]);

        // The closer is made before the window, so a box opened during construction or during the
        // restore is counted too.
        MessageBoxCloser closer;
        auto window = world.createWindow(catalogue);
        showAndWaitForFirstIdle(*window);
        QCOMPARE(closer.seen.size(), 0);
        const Controls controls = controlsOf(*window);
        QCOMPARE(selectedText(controls.provinces), province);
        QCOMPARE(selectedText(controls.cities), city);
        QCOMPARE(controls.formulas->currentIndex(), formula);
        QCOMPARE(editTexts(*window), edits);
        QCOMPARE(controls.showArea->isChecked(), showArea);
        QVERIFY(!memoLines(*window).isEmpty());
    }

    // The user formula gives i = 2 mm/min, so q shows which factor was used: 2 × 167 = 334, and 2
    // / 0.006 = 333.333. In the last row 166.67 is neither of the two choices; used as it stands
    // it would give 333.34, but 334 is expected.
    void conversionIsKeptAndUsed_data() {
        QTest::addColumn<QString>("saved"); // "i与q的换算" in OPTIONS; empty: not written
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("qLine");
        QTest::newRow("first start: the standard's 167") << ""
                                                         << "menu_Conversion167"
                                                         << "334";
        QTest::newRow("the older factor comes back") << "0.006"
                                                     << "menu_Conversion0006"
                                                     << "333.333";
        QTest::newRow("another value: 167") << "166.67"
                                            << "menu_Conversion167"
                                            << "334";
    }
    // The choice in the file menu comes back from options.ini, the report of an i formula follows it at once,
    // and shutdown saves it.
    void conversionIsKeptAndUsed() {
        QFETCH(QString, saved);
        QFETCH(QString, checked);
        QFETCH(QString, qLine);
        WindowWorld world;
        const QString catalogue = world.buildCatalogue(fixtureCatalogue());
        QVERIFY(!catalogue.isEmpty());
        // i = 2 mm/min at any P and t, as 北京's third formula.
        world.writeUserFormulaFile({QStringLiteral("50003|北京|北京|4386|2|0||0|0")});
        // The saved number 2 selects the user line, which follows the two catalogue formulas of
        // 北京. Without it the first formula would be shown and the q line would not match.
        saveLastData(world, {{QStringLiteral("省"), QStringLiteral("北京")},
                             {QStringLiteral("市"), QStringLiteral("北京")},
                             {QStringLiteral("公式编号"), QStringLiteral("2")}});
        // For the first row nothing is written, not an empty value, so that the window meets a
        // settings file without this entry.
        if (!saved.isEmpty())
            SettingsFile(world.settingsPath())
                .writeString(QStringLiteral("OPTIONS"), QStringLiteral("i与q的换算"), saved);
        auto window = world.createWindow(catalogue);
        showAndWaitForFirstIdle(*window);
        auto* standard = window->findChild<QAction*>(QStringLiteral("menu_Conversion167"));
        auto* older = window->findChild<QAction*>(QStringLiteral("menu_Conversion0006"));
        QVERIFY(standard && older);
        QVERIFY(window->findChild<QAction*>(checked)->isChecked());
        // Adding the two bools checks that exactly one of the choices is ticked.
        QCOMPARE(standard->isChecked() + older->isChecked(), 1);
        QVERIFY2(memoLines(*window).contains(QStringLiteral("      暴雨强度q = %1(L/S.ha)").arg(qLine)),
                 qPrintable(memoLines(*window).join(u'\n')));

        // The other choice: the report changes without another input, and is what shutdown saves.
        QAction* other = standard->isChecked() ? older : standard;
        other->trigger();
        QVERIFY(other->isChecked());
        // The expected q belongs to the choice that was not restored. With 0.006 saved, the
        // standard action is triggered, the line must change from 333.333 to 334, and shutdown
        // must save "167".
        const QString otherQ = other == standard ? QStringLiteral("334") : QStringLiteral("333.333");
        QVERIFY(memoLines(*window).contains(QStringLiteral("      暴雨强度q = %1(L/S.ha)").arg(otherQ)));
        window->close();
        QCOMPARE(SettingsFile(world.settingsPath())
                     .readString(QStringLiteral("OPTIONS"), QStringLiteral("i与q的换算")),
                 other == standard ? QStringLiteral("167") : QStringLiteral("0.006"));
    }

    // The window is painted with the first city and the initial inputs; the previous run's follow at once.
    void firstPaintComesBeforeTheRestore() {
        WindowWorld world;
        const QString catalogue = world.buildCatalogue(fixtureCatalogue());
        // No formula number is saved, and t, F and the rest are missing too: the restore has to
        // work with the entries it finds.
        saveLastData(world, {{QStringLiteral("省"), QStringLiteral("广东")},
                             {QStringLiteral("市"), QStringLiteral("广州")},
                             {QStringLiteral("重现期"), QStringLiteral("5")}});
        auto window = world.createWindow(catalogue);
        FirstPaintWatch watch;
        // The filter must be in place before show(), or the first paint could be missed.
        window->installEventFilter(&watch);
        QElapsedTimer shown;
        shown.start();
        showAndWaitForFirstIdle(*window);
        QVERIFY(watch.painted);
        // The title, city and P of the first paint are those of a start without settings, which
        // proves that none of the saved values had been applied by then.
        QCOMPARE(watch.title, QStringLiteral("Pluvane"));
        QCOMPARE(watch.city, QStringLiteral("北京"));
        QCOMPARE(watch.repeatYear, QStringLiteral("2"));
        // The limit tells the two ways to the restore apart: soon after the paint, or at the later
        // moment that serves a window which is never exposed. The time runs from just before
        // show().
        QVERIFY2(shown.elapsed() < 800, "the restore waits for the paint, not for the latest moment");
        const Controls controls = controlsOf(*window);
        QCOMPARE(selectedText(controls.cities), QStringLiteral("广州"));
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("EditRepeatYear"))->text(),
                 QStringLiteral("5"));
    }

    // A window that is never exposed on a display is restored all the same, a moment later.
    void unexposedWindowIsRestoredAnyway() {
        WindowWorld world;
        const QString catalogue = world.buildCatalogue(fixtureCatalogue());
        saveLastData(world, {{QStringLiteral("省"), QStringLiteral("广东")}});
        auto window = world.createWindow(catalogue);
        // With this attribute Qt treats the window as shown but doesn't bring it to the display,
        // so the restore can't be started by a paint there.
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->show();
        QVERIFY(!window->windowHandle() || !window->windowHandle()->isExposed());
        QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), QStringLiteral("Pluvane(Ver1.05)"), 5000);
        QCOMPARE(selectedText(controlsOf(*window).provinces), QStringLiteral("广东"));
    }

    void shutdownSavesTheStateAsItStands() {
        WindowWorld world;
        const QString catalogue = world.buildCatalogue(fixtureCatalogue());
        auto window = world.createWindow(catalogue);
        showAndWaitForFirstIdle(*window);
        const Controls controls = controlsOf(*window);
        // The province comes before the formula, because selecting a province refills the cities
        // and formulas; an index set earlier would be lost. The city isn't chosen here: 广州 is
        // saved below because it is the first of 广东.
        controls.provinces->setCurrentRow(controls.provinces->row(
            controls.provinces->findItems(QStringLiteral("广东"), Qt::MatchExactly).first()));
        controls.formulas->setCurrentIndex(3);
        window->findChild<QLineEdit*>(QStringLiteral("EditFlowArea"))->setText(QStringLiteral("1200"));
        controls.showArea->setChecked(false);
        // The pointers in controls are invalid from here on; what follows reads only the settings
        // file and the folders.
        window.reset(); // destroying the window runs the shutdown too

        SettingsFile settings(world.settingsPath());
        QCOMPARE(settings.readString(LastData, QStringLiteral("省")), QStringLiteral("广东"));
        QCOMPARE(settings.readString(LastData, QStringLiteral("市")), QStringLiteral("广州"));
        QCOMPARE(settings.readString(LastData, QStringLiteral("公式编号")), QStringLiteral("3"));
        QCOMPARE(settings.readString(LastData, QStringLiteral("汇水面积")), QStringLiteral("1200"));
        QCOMPARE(settings.readString(QStringLiteral("OPTIONS"), QStringLiteral("显示适用范围图示")),
                 QStringLiteral("0"));
        QVERIFY(world.catalogueCopies().isEmpty());
    }

    // A period list standing in for a P it does not offer: the user's P is kept for the next start.
    void shutdownSavesTheUsersPeriod() {
        WindowWorld world;
        const QString catalogue = world.buildCatalogue(fixtureCatalogue());
        auto window = world.createWindow(catalogue);
        showAndWaitForFirstIdle(*window);
        // P is set to 3 while 北京 is shown, which accepts it. Moving to 苏州 then puts 2 in the box,
        // as its list has no 3. Shutdown must save the 3, so the box's text can't be the source of
        // the saved value.
        window->findChild<QLineEdit*>(QStringLiteral("EditRepeatYear"))->setText(QStringLiteral("3"));
        const Controls controls = controlsOf(*window);
        controls.provinces->setCurrentRow(controls.provinces->row(
            controls.provinces->findItems(QStringLiteral("江苏"), Qt::MatchExactly).first()));
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("EditRepeatYear"))->text(),
                 QStringLiteral("2"));
        window.reset();

        SettingsFile settings(world.settingsPath());
        QCOMPARE(settings.readString(LastData, QStringLiteral("重现期")), QStringLiteral("3"));
        QCOMPARE(settings.readString(LastData, QStringLiteral("市")), QStringLiteral("苏州"));
    }

    // A malformed user line is shown once per action, with the file's path; the lists keep what was built
    // before it (the catalogue's provinces, cities and formulas among it) and the report is worked out; the
    // file is not written.
    void malformedUserLineKeepsTheCatalogue_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("provinces");
        QTest::addColumn<QStringList>("beijingEntries");
        QTest::addColumn<int>("boxesForGuangdong");
        const QString beijing = QStringLiteral("50002|北京|北京|4369|1900|0.8||7|0.7");
        QTest::newRow("one field: every step stops at it")
            << QStringList{"50001|广西|南宁|4369|1800|0.8||7|0.7", beijing, "hello world",
                           "50003|北京|北京|4369|2000|0.8||7|0.7", "50004|上海|上海|4369|2000|0.8||7|0.7"}
            << "第3行" << QStringList{"北京", "重庆", "广东", "广西", "海南", "江苏"}
            << QStringList{"公式一 北京公式", "公式二 第二式", "公式三 自定义"} << 1;
        // Five fields are enough for the province and city lists, but not for a formula. The error
        // therefore appears when the formulas of 北京 are built, and a click on 广东 brings no further
        // box.
        QTest::newRow("the city's own line too short")
            << QStringList{beijing, "50003|北京|北京|4369|2000"} << "第2行"
            << QStringList{"北京", "重庆", "广东", "海南", "江苏"}
            << QStringList{"公式一 北京公式", "公式二 第二式", "公式三 自定义"} << 0;
    }
    void malformedUserLineKeepsTheCatalogue() {
        QFETCH(QStringList, lines);
        QFETCH(QString, where);
        QFETCH(QStringList, provinces);
        QFETCH(QStringList, beijingEntries);
        QFETCH(int, boxesForGuangdong);

        WindowWorld world;
        const QString catalogue = world.buildCatalogue(fixtureCatalogue());
        QVERIFY(!catalogue.isEmpty());
        world.writeUserFormulaFile(lines);
        const QString path = world.programFolder() + QStringLiteral("自定义暴雨强度公式.txt");
        // The bytes are taken before the window is created and compared after it has closed, so a
        // write at any moment of the run would show.
        const QByteArray bytes = readBytes(path);

        MessageBoxCloser closer;
        auto window = world.createWindow(catalogue);
        QVERIFY(!window->startupFailed());
        showAndWaitForFirstIdle(*window);
        QCOMPARE(closer.seen.size(), 1);
        QCOMPARE(closer.seen[0].icon, int(QMessageBox::Critical));
        // Only the part before 有误 is compared, that is, the path and the line. Were the word
        // missing, left(-1) would return the whole text and the comparison would fail.
        QCOMPARE(closer.seen[0].text.left(closer.seen[0].text.indexOf(QStringLiteral("有误"))),
                 QStringLiteral("文件“%1”%2").arg(path, where));

        const Controls controls = controlsOf(*window);
        QStringList listed;
        for (int i = 0; i < controls.provinces->count(); ++i)
            listed << controls.provinces->item(i)->text();
        QCOMPARE(listed, provinces);
        QCOMPARE(selectedText(controls.cities), QStringLiteral("北京"));
        QStringList entries;
        for (int i = 0; i < controls.formulas->count(); ++i)
            entries << controls.formulas->itemText(i);
        QCOMPARE(entries, beijingEntries);
        // The result comes from a catalogue formula with the default inputs, so the bad user line
        // hasn't stopped the calculation for 北京.
        QVERIFY(memoLines(*window).join(u'\n').contains(QStringLiteral("=10.42(L/s)")));

        // value(0) gives null when nothing is found, and the check below stops the test before the
        // pointer is used.
        const QListWidgetItem* guangdong =
            controls.provinces->findItems(QStringLiteral("广东"), Qt::MatchExactly).value(0);
        QVERIFY(guangdong);
        QTest::mouseClick(controls.provinces->viewport(), Qt::LeftButton, {},
                          controls.provinces->visualItemRect(guangdong).center());
        // The box of the start is counted as well: 1 + 1 = 2 for the single-field line, 1 + 0 = 1
        // for the short one. A second box must repeat the first text word for word.
        QCOMPARE(closer.seen.size(), 1 + boxesForGuangdong);
        if (boxesForGuangdong > 0)
            QCOMPARE(closer.seen.last().text, closer.seen.first().text);
        QCOMPARE(controls.cities->count(), 2);
        QCOMPARE(selectedText(controls.cities), QStringLiteral("广州"));
        QCOMPARE(controls.formulas->count(), 21);
        QVERIFY(!memoLines(*window).isEmpty());

        window->close();
        QCOMPARE(readBytes(path), bytes);
    }

    void startupFailures_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QString>("caption"); // empty: no message at all
        QTest::addColumn<QString>("textStart");

        QTest::newRow("wrong password: the database's message")
            << "1.05" << QByteArray("another password") << "错误"
            << "出错：";
        // The catalogue says 1.04 where the program expects 1.05. The start must fail, but without
        // a box, so an empty caption stands for no message.
        QTest::newRow("other version: silent end") << "1.04" << QByteArray() << QString() << QString();
    }
    void startupFailures() {
        QFETCH(QString, version);
        QFETCH(QByteArray, password);
        QFETCH(QString, caption);
        QFETCH(QString, textStart);

        WindowWorld world;
        CatalogueTexts texts = fixtureCatalogue();
        // The version is changed in the texts before the catalogue is built. In the password row
        // 1.05 replaces itself, so that the password is the only difference.
        texts.options.replace(QStringLiteral("1.05"), version);
        const QString catalogue = world.buildCatalogue(texts, password);
        QVERIFY(!catalogue.isEmpty());
        QDir().mkpath(QFileInfo(world.settingsPath()).path());
        // One entry is saved in advance so that the end of the test can tell whether a failed
        // start touched the settings.
        SettingsFile(world.settingsPath())
            .writeString(LastData, QStringLiteral("省"), QStringLiteral("广东"));

        MessageBoxCloser closer;
        auto window = world.createWindow(catalogue);
        QVERIFY(window->startupFailed());
        if (caption.isEmpty()) {
            QVERIFY(closer.seen.isEmpty());
        } else {
            QCOMPARE(closer.seen.size(), 1);
            QCOMPARE(closer.seen[0].caption, caption);
            QCOMPARE(closer.seen[0].icon, int(QMessageBox::Critical));
            // The text must be longer than its prefix: something has to follow 出错：, here the
            // database's own message.
            QVERIFY2(closer.seen[0].text.startsWith(textStart) &&
                         closer.seen[0].text.size() > textStart.size(),
                     qPrintable(closer.seen[0].text));
        }
        window.reset();
        QVERIFY(world.catalogueCopies().isEmpty());
        QCOMPARE(SettingsFile(world.settingsPath()).readString(LastData, QStringLiteral("省")),
                 QStringLiteral("广东"));
        // A normal shutdown writes the city too. That it is missing, with 广东 still in place, shows
        // that a window which failed to start saves nothing, though it does remove its catalogue
        // copy.
        QCOMPARE(SettingsFile(world.settingsPath()).readString(LastData, QStringLiteral("市")), QString());
    }

    void catalogueCopyGoneEndsTheProgram() {
        WindowWorld world;
        const QString catalogue = world.buildCatalogue(fixtureCatalogue());
        auto window = world.createWindow(catalogue);
        QVERIFY(!window->startupFailed());
        QCOMPARE(world.catalogueCopies().size(), 1);
        // catalogueCopies() gives file names without a folder, so tempFolder() is put in front.
        QVERIFY(QFile::remove(world.tempFolder() + world.catalogueCopies().first()));

        MessageBoxCloser closer;
        // The window had started without error, yet a failed reopening turns startupFailed() to
        // true as well. The closer is made after the start, so the single box counted comes from
        // this call.
        QVERIFY(!window->OpenCatalogue());
        QVERIFY(window->startupFailed());
        QCOMPARE(closer.seen.size(), 1);
        QCOMPARE(closer.seen[0].caption, QStringLiteral("信息"));
        QCOMPARE(closer.seen[0].text, QStringLiteral("程序文件损坏，请重新下载新程序文件！"));
        QCOMPARE(closer.seen[0].icon, int(QMessageBox::Critical));
    }

    // An empty built-in catalogue copies to an empty file: the damaged-file message, not a database error.
    void emptyCatalogueIsADamagedFile() {
        WindowWorld world;
        const QString empty = world.programFolder() + QStringLiteral("empty-catalogue");
        QFile file(empty);
        // Opening for writing creates the file and closing it at once leaves it with no bytes, so
        // the copy succeeds but holds nothing.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        MessageBoxCloser closer;
        auto window = world.createWindow(empty);
        QVERIFY(window->startupFailed());
        QCOMPARE(closer.seen.size(), 1);
        QCOMPARE(closer.seen[0].caption, QStringLiteral("信息"));
        QCOMPARE(closer.seen[0].text, QStringLiteral("程序文件损坏，请重新下载新程序文件！"));
        window.reset();
        QVERIFY(world.catalogueCopies().isEmpty());
    }

    // The path names no file, so the copying itself fails. One box is required, whatever its text,
    // and no partly made copy may stay in the temporary folder.
    void unreadableBuiltInCatalogueIsReported() {
        WindowWorld world;
        MessageBoxCloser closer;
        auto window = world.createWindow(world.programFolder() + QStringLiteral("no-such-catalogue"));
        QVERIFY(window->startupFailed());
        QCOMPARE(closer.seen.size(), 1);
        QVERIFY(world.catalogueCopies().isEmpty());
    }

    // The other tests of this class use the small fixture; here the real catalogue must open. Only
    // non-empty lists are asked for, so changes to its contents don't break the test. The window
    // is never shown: provinces and a report must be there once it is constructed.
    void builtInCatalogueOpens() {
        WindowWorld world;
        auto window = world.createWindow(QStringLiteral(":/STORM"));
        QVERIFY(!window->startupFailed());
        QVERIFY(controlsOf(*window).provinces->count() > 0);
        QVERIFY(!memoLines(*window).isEmpty());
    }
};

QTEST_MAIN(TestMainWindowStartup)
#include "tst_mainwindowstartup.moc"
