// Adding, modifying and deleting formulas in the real main window, over the fixture catalogue: the commands
// are clicked like a user would, the dialog and message boxes answered from timers.
#include "core/settingsfile.h"
#include "dialogentries.h"
#include "dialogparts.h"
#include "modaldriver.h"
#include "testhttpserver.h"
#include "ui/edit/formulaediting.h"
#include "ui/edit/formulasharing.h"
#include "ui/edit/tformaddmodifyformula.h"
#include "ui/main/errorballoon.h"
#include "ui/text/fontsetup.h"
#include "ui/update/runsharestep.h"
#include "update/sharephone.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {
// Searches just the menu's own actions by object name, so an entry inside a submenu is not found.
// The callers use the result directly, so a renamed action ends the run at that use.
QAction* action(QMenu* menu, const QString& name) {
    for (QAction* item : menu->actions()) {
        if (item->objectName() == name)
            return item;
    }
    // No action of that name; the pop-up test checks for this before it reads the caption.
    return nullptr;
}
} // namespace

// Each test gets its own program folder and window, while the catalogue is built once and shared.
// A test first writes the user formula file if it needs one, then calls start() and usually
// selectCity(). It arms an answer with onNextModal() and only then clicks the command, because the
// click does not return until the dialog has closed. The outcome is read from three sides: the
// lines on disk, the lists and chooser in the window, and the current formula with its report.
class TestEditingMainWindow : public QObject {
    Q_OBJECT

private slots:
    // The font substitutions are registered before any window exists. The world that built the
    // catalogue stays in a member, so what it made outlives the per-test worlds.
    void initTestCase() {
        registerFontSubstitutions();
        m_catalogueHome = std::make_unique<WindowWorld>();
        m_catalogue = m_catalogueHome->buildCatalogue(fixtureCatalogue());
        QVERIFY(!m_catalogue.isEmpty());
    }

    // The window is left to start(), so that a test can put a user formula file in place first, or
    // leave it missing on purpose.
    void init() {
        m_world = std::make_unique<WindowWorld>();
        m_path = m_world->programFolder() + QStringLiteral("自定义暴雨强度公式.txt");
    }

    // The window goes before the world whose folder and files it works with.
    void cleanup() {
        m_window.reset();
        m_world.reset();
    }

    // Object names and captions are joined into one list, so a missing, renamed or reordered entry
    // shows up in a single comparison. Separators are left out and may move freely.
    void commandsAreInTheirMenus() {
        start();
        QMenu* edit = m_window->editMenu();
        QStringList captions;
        for (QAction* item : edit->actions()) {
            if (!item->isSeparator())
                captions << item->objectName() + QLatin1Char('=') + item->text();
        }
        QCOMPARE(captions, (QStringList{"Menu_AddNew=添加新公式", "menu_modify=修改公式", "menu_Del=删除公式",
                                        "Menu_RestoreHiddenFormulas=恢复隐藏的公式..."}));
        QVERIFY(edit->menuAction()->isVisible());
        // The menu entries and the buttons carry the same Tag for the same command, 1 for adding
        // and 2 for modifying, so both members of a pair have to change together.
        QCOMPARE(action(edit, "Menu_AddNew")->property("Tag").toInt(), 1);
        QCOMPARE(action(edit, "menu_modify")->property("Tag").toInt(), 2);
        QCOMPARE(button("buttonAdd")->property("Tag").toInt(), 1);
        QCOMPARE(button("ButtonModify")->property("Tag").toInt(), 2);
        QAction* popupDelete = action(m_window->formulaContextMenu(), "Menu_DelCurrentFormula");
        QVERIFY(popupDelete);
        QCOMPARE(popupDelete->text(), QStringLiteral("删除公式"));
    }

    // An automatic city disables modify and delete in the menu, not the pop-up delete nor adding.
    void automaticCityDisablesModifyAndDelete() {
        start();
        selectCity(QStringLiteral("广东"), QStringLiteral("深圳"));
        QVERIFY(!button("ButtonModify")->isEnabled());
        QVERIFY(!action(m_window->editMenu(), "menu_modify")->isEnabled());
        QVERIFY(!action(m_window->editMenu(), "menu_Del")->isEnabled());
        QVERIFY(action(m_window->editMenu(), "Menu_AddNew")->isEnabled());
        QVERIFY(action(m_window->formulaContextMenu(), "Menu_DelCurrentFormula")->isEnabled());
        // Going on to an ordinary city shows that the commands follow the selection and do not
        // stay disabled once an automatic city has been visited.
        selectCity(QStringLiteral("北京"), QStringLiteral("北京"));
        QVERIFY(button("ButtonModify")->isEnabled());
        QVERIFY(action(m_window->editMenu(), "menu_modify")->isEnabled());
        QVERIFY(action(m_window->editMenu(), "menu_Del")->isEnabled());
    }

    // The first formula into a missing file: 50001, the file created, a new province and city selected, the
    // formula chosen and calculated.
    void firstFormulaAppearsSelectedAndCalculated() {
        start();
        QVERIFY(!QFile::exists(m_path));
        // Armed before the click: the dialog runs its own event loop inside mouseClick(), and the
        // lines after the click already see the saved result.
        onNextModal([](QWidget* modal) {
            QCOMPARE(modal->windowTitle(), QStringLiteral("添加"));
            enterAndConfirm(modal, {{"广西", "南宁", "2011", "0.811", "8", "0.711"}, {0, 0, 0}});
        });
        QTest::mouseClick(button("buttonAdd"), Qt::LeftButton);
        // The choices {0, 0, 0} give the type code 4369 = 17 + 256 + 4096. The empty field between
        // 0.811 and 8 belongs to the second coefficient of style two, which a style one formula
        // leaves blank.
        QCOMPARE(fileLines(), QStringList{"50001|广西|南宁|4369|2011|0.811||8|0.711"});
        QCOMPARE(list("ListBoxProvince")->currentItem()->text(), QStringLiteral("广西"));
        QCOMPARE(list("ListBoxCity")->currentItem()->text(), QStringLiteral("南宁"));
        QCOMPARE(chooser()->currentText(), QStringLiteral("公式一 自定义"));
        QCOMPARE(m_window->currentFormula()->id, QStringLiteral("50001"));
        // The typed coefficient in the report shows that the new formula was calculated, not
        // merely selected.
        QVERIFY(memoLines(*m_window).join(QLatin1Char('\n')).contains(QStringLiteral("2011")));
    }

    // A formula handed over by another window: the add dialog opens filled in, and the saved formula is
    // selected in the window and calculated like any addition.
    void prefilledFormulaIsSelectedAndCalculated() {
        start();
        // Starting from another province makes the later selection of 广西 a real change.
        selectCity(QStringLiteral("北京"), QStringLiteral("北京"));
        TFormulaObject fitted;
        fitted.Formula_Type = 4369;
        fitted.a1 = QStringLiteral("2011");
        fitted.c = QStringLiteral("0.811");
        fitted.b = QStringLiteral("8");
        fitted.n = QStringLiteral("0.711");
        fitted.A_source = QStringLiteral("拟合");
        // Just the province and city are typed. The coefficients stay as prefilled, and the
        // dialog's own choices are handed back so that the type code is not reset by the test.
        onNextModal([](QWidget* modal) {
            QCOMPARE(part<QLineEdit>(modal, "Edit_n_1")->text(), QStringLiteral("0.711"));
            enterAndConfirm(modal,
                            {{"广西", "南宁"}, qobject_cast<TFormAddModifyFormula*>(modal)->choices()});
        });
        m_window->formulaEditing().addFormula(fitted);
        QCOMPARE(fileLines(), QStringList{"50001|广西|南宁|4369|2011|0.811||8|0.711|拟合"});
        QCOMPARE(list("ListBoxProvince")->currentItem()->text(), QStringLiteral("广西"));
        QCOMPARE(list("ListBoxCity")->currentItem()->text(), QStringLiteral("南宁"));
        // The formula handed over had no id; the saved one takes 50001, as a first formula typed
        // by hand would.
        QCOMPARE(m_window->currentFormula()->id, QStringLiteral("50001"));
        const QString report = memoLines(*m_window).join(QLatin1Char('\n'));
        QVERIFY(report.contains(QStringLiteral("2011")));
        // The saved source says where the formula came from, in the report as for a catalogue formula.
        QVERIFY2(report.contains(QStringLiteral("公式出处：拟合")), qPrintable(report));
    }

    // A catalogue formula modified through the menu: the user line keeps its id, source and title, the city
    // lists it last under its catalogue title, and the report says the user changed it.
    void modifiedCatalogueFormulaIsShownLast() {
        start();
        selectCity(QStringLiteral("北京"), QStringLiteral("北京"));
        // Id 1 is the catalogue's own formula. The saved line has to carry the same id, since that
        // is how it takes the place of this one.
        QCOMPARE(m_window->currentFormula()->id, QStringLiteral("1"));
        onNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TFormAddModifyFormula*>(modal);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("修改"));
            QCOMPARE(part<QLineEdit>(dialog, "EditProvince")->text(), QStringLiteral("北京"));
            // A modification cannot move a formula to another city, so the place is shown but
            // locked.
            QVERIFY(!part<QLineEdit>(dialog, "EditCity")->isEnabled());
            QCOMPARE(part<QLineEdit>(dialog, "Edit_c_1")->text(), QStringLiteral("0.811"));
            // An empty entry leaves its box as it is, and so does one left off the end. Here a1
            // alone changes, from the catalogue's value to 2100, while c, b and n come through
            // untouched.
            enterAndConfirm(modal, {{"", "", "2100"}, dialog->choices()});
        });
        action(m_window->editMenu(), "menu_modify")->trigger();
        // After n = 0.711 come the source, an empty validity field and the title. Both texts were
        // taken over from the catalogue formula without being typed.
        QCOMPARE(fileLines(), QStringList{"1|北京|北京|4369|2100|0.811||8|0.711|测试出处||北京公式"});
        // Still two entries: the user line replaces catalogue formula 1 instead of joining it. The
        // other formula moves up to index 0, and the changed one takes index 1 and with it the
        // number 公式二.
        QCOMPARE(chooser()->count(), 2);
        QCOMPARE(chooser()->currentIndex(), 1);
        QCOMPARE(chooser()->currentText(), QStringLiteral("公式二 北京公式"));
        QCOMPARE(m_window->currentFormula()->a1, QStringLiteral("2100"));
        // The report is searched as a list, so a match needs the whole line, including its six
        // leading spaces.
        const QStringList report = memoLines(*m_window);
        QVERIFY2(report.contains(QStringLiteral("      （本公式经用户修改）")),
                 qPrintable(report.join(u'\n')));
        QVERIFY2(report.contains(QStringLiteral("      公式出处：测试出处")), qPrintable(report.join(u'\n')));
    }

    // Deleting a modified catalogue formula says the catalogue's one will be hidden too; "恢复隐藏的公式..."
    // lists it and shows it again.
    void hiddenCatalogueFormulaIsRestored() {
        // Written before start(), so the window opens with formula 1 already modified.
        m_world->writeUserFormulaFile({QStringLiteral("1|北京|北京|4369|2100|0.811||8|0.711")});
        start();
        selectCity(QStringLiteral("北京"), QStringLiteral("北京"));
        // The modified formula is listed last, at index 1 of the two; index 0 is the untouched
        // 第二式.
        chooser()->setCurrentIndex(1);
        QCOMPARE(m_window->currentFormula()->a1, QStringLiteral("2100"));
        QString asked;
        onNextModal([&asked](QWidget* modal) { answer(modal, QMessageBox::Ok, &asked); });
        action(m_window->editMenu(), "menu_Del")->trigger();
        QVERIFY2(asked.contains(QStringLiteral("经用户修改的目录公式")) &&
                     asked.contains(QStringLiteral("恢复隐藏的公式")),
                 qPrintable(asked));
        // The user line of id 1 is gone, and a line starting with 0 names the catalogue id to
        // hide. Without that second step the catalogue's own formula 1 would come back into the
        // list.
        QCOMPARE(fileLines(), QStringList{"0|1"});
        QCOMPARE(chooser()->count(), 1); // 第二式 is left

        QStringList listed;
        onNextModal([&listed](QWidget* modal) {
            auto* hidden = modal->findChild<QListWidget*>(QStringLiteral("ListBoxHiddenFormulas"));
            QVERIFY(hidden);
            for (int row = 0; row < hidden->count(); ++row)
                listed << hidden->item(row)->text();
            // Restoring works on the ticked rows, so the row is checked before the button is
            // clicked.
            hidden->item(0)->setCheckState(Qt::Checked);
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("ButtonRestore")),
                              Qt::LeftButton);
        });
        action(m_window->editMenu(), "Menu_RestoreHiddenFormulas")->trigger();
        QCOMPARE(listed, QStringList{QStringLiteral("北京-北京 北京公式（编号1）")});
        // Id 1 was the last one on the hiding line, so the line goes as a whole and no bare "0" is
        // left behind.
        QVERIFY(fileLines().isEmpty());
        QCOMPARE(chooser()->count(), 2);
        // What returns is the catalogue's formula in its old first place. The user's 2100 is not
        // brought back, since its line was removed by the deletion.
        QCOMPARE(chooser()->itemText(0), QStringLiteral("公式一 北京公式"));

        // With nothing hidden, the same command answers with a message box in place of the list,
        // which is why answer() can handle it here.
        QString told;
        onNextModal([&told](QWidget* modal) { answer(modal, QMessageBox::Ok, &told); });
        action(m_window->editMenu(), "Menu_RestoreHiddenFormulas")->trigger();
        QCOMPARE(told, QStringLiteral("信息|没有被删除（隐藏）的目录公式。"));
    }

    // Two catalogue formulas deleted (menu, then pop-up): one deleted-formula line with both ids.
    void deletingTwoCatalogueFormulas() {
        // A comment line of the user's stands in the file to show that both deletions leave it
        // where it was.
        m_world->writeUserFormulaFile({QStringLiteral("// 我的公式")});
        start();
        selectCity(QStringLiteral("北京"), QStringLiteral("北京"));
        QString asked;
        onNextModal([&asked](QWidget* modal) { answer(modal, QMessageBox::Ok, &asked); });
        action(m_window->editMenu(), "menu_Del")->trigger();
        // The question quotes the formula as displayed when the city was selected. selectCity()
        // noted that text, because after the deletion the current formula is another one.
        QCOMPARE(asked, QStringLiteral("确认|即将删除\"北京-北京 公式一 北京公式\"\n") + m_displayText +
                            QStringLiteral("\n这是目录中的公式：删除后它将被隐藏（目录本身不变）。\n"
                                           "可用“编辑 → 恢复隐藏的公式...”恢复。\n是否确定？"));
        QCOMPARE(fileLines(), (QStringList{"// 我的公式", "0|1"}));
        QCOMPARE(chooser()->count(), 1); // 第二式 is left
        onNextModal([&asked](QWidget* modal) { answer(modal, QMessageBox::Ok, &asked); });
        action(m_window->formulaContextMenu(), "Menu_DelCurrentFormula")->trigger();
        // The second id joins the existing line, "0|1" becoming "0|1|2"; no second hiding line is
        // started.
        QCOMPARE(fileLines(), (QStringList{"// 我的公式", "0|1|2"}));
        // The province stays listed although its city has gone: it comes from the catalogue,
        // unlike a province known from the user file alone.
        QVERIFY(list("ListBoxProvince")->findItems(QStringLiteral("北京"), Qt::MatchExactly).size() == 1);
        QVERIFY(list("ListBoxCity")->findItems(QStringLiteral("北京"), Qt::MatchExactly).isEmpty());
    }

    // A modification appends a line with the same id instead of rewriting the old one, and the
    // last line counts. One line and two changes make three, with a1 = 6 in force. Deleting has to
    // take out all three, or an earlier version would show again. No hiding line follows, as 50001
    // is not a catalogue id.
    void modifyTwiceThenDeleteRemovesAllLines() {
        m_world->writeUserFormulaFile({QStringLiteral("50001|广西|南宁|4369|1|2||3|4")});
        start();
        selectCity(QStringLiteral("广西"), QStringLiteral("南宁"));
        for (const QString& a1 : {QStringLiteral("5"), QStringLiteral("6")}) {
            onNextModal([a1](QWidget* modal) {
                enterAndConfirm(modal, {{"", "", a1, "2", "3", "4"}, {0, 0, 0}});
            });
            QTest::mouseClick(button("ButtonModify"), Qt::LeftButton);
        }
        QCOMPARE(fileLines().size(), 3);
        QCOMPARE(m_window->currentFormula()->a1, QStringLiteral("6"));
        QString asked;
        onNextModal([&asked](QWidget* modal) { answer(modal, QMessageBox::Ok, &asked); });
        action(m_window->editMenu(), "menu_Del")->trigger();
        QVERIFY(fileLines().isEmpty());
        QVERIFY(list("ListBoxCity")->findItems(QStringLiteral("南宁"), Qt::MatchExactly).isEmpty());
        // The province of the file alone goes with its last formula.
        QVERIFY(list("ListBoxProvince")->findItems(QStringLiteral("广西"), Qt::MatchExactly).isEmpty());
        // The deleted formula is gone from the window too: nothing to run, modify or export.
        QVERIFY(!m_window->currentFormula());
        QCOMPARE(m_window->formulaChooser()->count(), 0);
        QVERIFY(!m_window->editingCommandsEnabled());
        // A calculation run by hand with no formula left must neither fail nor bring the deleted
        // one back.
        m_window->RunCalculation();
        QVERIFY(!m_window->currentFormula());
    }

    // The pop-up delete on an interpolated formula (no id) leaves the file alone and says why.
    void deletingAnInterpolatedFormulaExplains() {
        start();
        selectCity(QStringLiteral("广东"), QStringLiteral("深圳"));
        // A period is entered and the calculation run, so that the current formula is one worked
        // out for this city; it has no id that a line in the file could refer to.
        m_window->findChild<QLineEdit*>(QStringLiteral("EditRepeatYear"))->setText(QStringLiteral("5"));
        m_window->RunCalculation();
        QVERIFY(m_window->currentFormula());
        QVERIFY(m_window->currentFormula()->id.isEmpty());
        QString seen;
        onNextModal([&seen](QWidget* modal) { answer(modal, QMessageBox::Ok, &seen); });
        action(m_window->formulaContextMenu(), "Menu_DelCurrentFormula")->trigger();
        QVERIFY(seen.startsWith(QStringLiteral("信息|")));
        // Refusing must not create the file either, not even an empty one.
        QVERIFY(!QFile::exists(m_path));
    }

    // The program folder cannot be written: the error is shown, the line kept in memory, nothing refreshed;
    // the next write that succeeds carries it.
    void unwritableFolderLosesNothing() {
        start();
        selectCity(QStringLiteral("北京"), QStringLiteral("北京"));
        // The folder name ends in a slash, as init() appends the file name directly. cleanPath()
        // drops it below, so that the same path can name a plain file.
        const QString folder = m_world->programFolder();
        QVERIFY(QDir(folder).removeRecursively());
        // A plain file where the folder was: saving cannot make the folder again.
        QFile blocker(QDir::cleanPath(folder));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        {
            // The inner block ends this closer's life before the deletion further down, whose
            // confirmation has to be answered with OK by answer().
            MessageBoxCloser closer;
            onNextModal([](QWidget* modal) {
                enterAndConfirm(modal, {{"广西", "南宁", "1", "2", "3", "4"}, {0, 0, 0}});
            });
            QTest::mouseClick(button("buttonAdd"), Qt::LeftButton);
            QTRY_COMPARE(closer.seen.size(), 1);
            QCOMPARE(closer.seen.first().icon, int(QMessageBox::Critical));
            QVERIFY(closer.seen.first().text.contains(m_path));
        }
        QCOMPARE(list("ListBoxProvince")->currentItem()->text(), QStringLiteral("北京")); // no refresh
        // The line is in memory with its id already given, though nothing has reached the disk.
        QCOMPARE(m_window->userFormulaFile().lines(), QStringList{"50001|广西|南宁|4369|1|2||3|4"});
        QVERIFY(!QFile::exists(m_path));

        // The plain file has to go first; mkpath() cannot make a folder where a file of that name
        // stands.
        QVERIFY(blocker.remove());
        QVERIFY(QDir().mkpath(folder));
        QString asked;
        onNextModal([&asked](QWidget* modal) { answer(modal, QMessageBox::Ok, &asked); });
        action(m_window->editMenu(), "menu_Del")->trigger();
        // One deletion writes two lines: the addition that failed earlier, still first, and then
        // the hiding line for formula 1.
        QCOMPARE(fileLines(), (QStringList{"50001|广西|南宁|4369|1|2||3|4", "0|1"}));
    }

    // Shared after the save: the server gets the package, its reply is shown, the number is remembered and
    // offered the next time; the saved formula is selected as without a share.
    void sharingAfterTheSave() {
        start();
        TestHttpServer server;
        server.respond("/upload.php", replyWith(QStringLiteral("感谢分享").toUtf8()));
        // The upload is directed to the local test server and the package is built in the world's
        // own temporary folder, so the test touches nothing outside.
        ShareSettings settings;
        settings.temporaryFolder = m_world->tempFolder();
        settings.uploadAddress = server.url("/upload.php");
        installFormulaSharing(m_window->formulaEditing(), m_world->settingsPath(), RunShareStep, settings);
        // The share boxes are filled in before enterAndConfirm(), which ends by pressing OK and so
        // closes the dialog.
        onNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TFormAddModifyFormula*>(modal);
            QTest::mouseClick(part<QCheckBox>(dialog, "CheckBoxShare"), Qt::LeftButton);
            part<QLineEdit>(dialog, "EditPhone")->setText(QStringLiteral("13800138000"));
            part<QLineEdit>(dialog, "EditMemo")->setText(QStringLiteral("请收录"));
            enterAndConfirm(modal, {{"广西", "南宁", "1", "2", "3", "4"}, {0, 0, 0}});
        });
        MessageBoxCloser closer;
        QTest::mouseClick(button("buttonAdd"), Qt::LeftButton);
        // No waiting is needed: the click returns after the save, the upload and the reply box are
        // done.
        QCOMPARE(closer.seen.size(), 1);
        QCOMPARE(closer.seen.first().caption, QStringLiteral("信息"));
        QCOMPARE(closer.seen.first().text, QStringLiteral("感谢分享"));
        QCOMPARE(server.requestsFor("/upload.php").size(), 1);
        // Read through a new SettingsFile, so the number must really have been written to disk.
        QCOMPARE(readSharePhone(SettingsFile(m_world->settingsPath())), QStringLiteral("13800138000"));
        QCOMPARE(m_window->currentFormula()->id, QStringLiteral("50001"));

        onNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TFormAddModifyFormula*>(modal);
            QCOMPARE(part<QLineEdit>(dialog, "EditPhone")->text(), QStringLiteral("13800138000"));
            // The number is remembered but the tick is not: each share has to be asked for again.
            QVERIFY(!part<QCheckBox>(dialog, "CheckBoxShare")->isChecked());
            dialog->reject();
        });
        QTest::mouseClick(button("buttonAdd"), Qt::LeftButton);
    }

    // Sharing as the program installs it offers the number remembered in options.ini.
    void dialogOffersTheRememberedNumber() {
        // The sharing is installed with the window's own settings path, while the number is
        // written through the world's path, so the two must name the same file. It is written
        // after the installation, which shows that the number is read no earlier than that. The
        // dialog is then cancelled, so nothing is uploaded.
        start();
        installFormulaSharing(m_window->formulaEditing(), m_window->folders().settingsFile, RunShareStep);
        SettingsFile settings(m_world->settingsPath());
        writeSharePhone(settings, QStringLiteral("13900000000"));
        QString offered;
        onNextModal([&offered](QWidget* modal) {
            auto* dialog = qobject_cast<TFormAddModifyFormula*>(modal);
            offered = part<QLineEdit>(dialog, "EditPhone")->text();
            dialog->reject();
        });
        QTest::mouseClick(button("buttonAdd"), Qt::LeftButton);
        QCOMPARE(offered, QStringLiteral("13900000000"));
    }

    // The dialog's check uses the window's balloon, hidden after 1500 ms.
    void dialogCheckShowsTheWindowsBalloon() {
        // With the province alone filled in, the city is the first box to fail the check, and the
        // message names it. The dialog stays open after a failed check, so the test has to reject
        // it itself.
        start();
        onNextModal([this](QWidget* modal) {
            auto* dialog = qobject_cast<TFormAddModifyFormula*>(modal);
            part<QLineEdit>(dialog, "EditProvince")->setText(QStringLiteral("广西"));
            QTest::mouseClick(part<QPushButton>(dialog, "ButtonOK"), Qt::LeftButton);
            QVERIFY(m_window->balloon()->isVisible());
            QCOMPARE(m_window->balloon()->text(), QStringLiteral("出错：[市/地]数值有误，请检查！"));
            // The wait keeps events running, so the hiding timer can fire while the dialog is
            // still open; 3000 ms leaves twice the 1500 ms needed.
            QTRY_VERIFY_WITH_TIMEOUT(!m_window->balloon()->isVisible(), 3000);
            dialog->reject();
        });
        QTest::mouseClick(button("buttonAdd"), Qt::LeftButton);
        QVERIFY(!QFile::exists(m_path));
    }

private:
    // Opens the window over the shared catalogue and this test's folder. User file lines the
    // window should start with have to be written before this call.
    void start() {
        m_window = m_world->createWindow(m_catalogue);
        QVERIFY(!m_window->startupFailed());
        m_window->show();
        // The title is waited for, since it need not be set yet when show() returns; the commands
        // are used after that.
        QTRY_COMPARE(m_window->windowTitle(), QStringLiteral("Pluvane(Ver1.05)"));
    }
    QPushButton* button(const char* name) const {
        return m_window->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QListWidget* list(const char* name) const {
        return m_window->findChild<QListWidget*>(QString::fromLatin1(name));
    }
    QComboBox* chooser() const {
        return m_window->findChild<QComboBox*>(QStringLiteral("ComboBoxFormulaInCity"));
    }
    // The province is selected first because that fills the city list searched next. An unknown
    // name gives a null item, which clears the selection, and the comparison with selectedCity()
    // then fails. The formula's display text is noted here for the deletion question.
    void selectCity(const QString& province, const QString& city) {
        QListWidget* provinces = list("ListBoxProvince");
        provinces->setCurrentItem(provinces->findItems(province, Qt::MatchExactly).value(0));
        QListWidget* cities = list("ListBoxCity");
        cities->setCurrentItem(cities->findItems(city, Qt::MatchExactly).value(0));
        QCOMPARE(m_window->selectedCity(), city);
        m_displayText = m_window->currentFormula() ? m_window->currentFormula()->A_显示公式 : QString();
    }
    // Caption and text are noted as "caption|text" before the click, as the box closes with it.
    static void answer(QWidget* modal, QMessageBox::StandardButton which, QString* seen) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        *seen = box->windowTitle() + QLatin1Char('|') + box->text();
        box->button(which)->click();
    }
    // A missing file and an empty one both give an empty list. Tests that care about the
    // difference ask QFile::exists() as well.
    QStringList fileLines() const {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Decoded and split with the program's own functions, so the comparisons do not depend on
        // the file's encoding or line ends.
        return splitTextLines(decodeText(file.readAll()).text);
    }

    std::unique_ptr<WindowWorld> m_catalogueHome;
    QString m_catalogue;
    std::unique_ptr<WindowWorld> m_world;
    std::unique_ptr<TFormStormCalc> m_window;
    QString m_path;
    // As of the last selectCity(); choosing another formula in the chooser does not update it.
    QString m_displayText;
};

// The tests need real widgets, so this main function creates a full QApplication.
QTEST_MAIN(TestEditingMainWindow)
#include "tst_editingmainwindow.moc"
