// What the window shows always matches what it computed: the balloon never takes input, every change of a
// parameter is filtered and recalculated, no formula means no result, and an error box is shown once.
#include "ui/main/errorballoon.h"
#include "ui/main/formulapanel.h"
#include "ui/text/fontsetup.h"
#include "windowfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// One catalogue serves the whole run, while each test gets a new WindowWorld and a new window, so
// text typed, settings saved and clicks made in one test don't reach the next. The expected values
// count on the start-up inputs: P = 2, t = 10, F = 500 and ψ = 0.65, with 北京 selected.
class TestMainWindowInputs : public QObject {
    Q_OBJECT

private slots:
    // The catalogue's own WindowWorld is kept in a member because m_catalogue is used by each
    // later createWindow call. An empty result means the build failed, and a failure here makes
    // QtTest skip the tests.
    void initTestCase() {
        registerFontSubstitutions();
        m_catalogueHome = std::make_unique<WindowWorld>();
        m_catalogue = m_catalogueHome->buildCatalogue(fixtureCatalogue());
        QVERIFY(!m_catalogue.isEmpty());
    }
    // The user formula file has to be in place before the window is created, so that its 20Q11
    // line becomes the third formula of 北京, index 2. The title gains its version only at the
    // window's first idle moment, when the saved state is restored. A test that typed before then
    // could have its input overwritten.
    void init() {
        m_world = std::make_unique<WindowWorld>();
        m_world->writeUserFormulaFile(
            {QStringLiteral("0|900"), QStringLiteral("50002|北京|北京|4369|20Q11|0.8||7|0.7")});
        m_window = m_world->createWindow(m_catalogue);
        QVERIFY(!m_window->startupFailed());
        m_window->show();
        QTRY_COMPARE(m_window->windowTitle(), QStringLiteral("Pluvane(Ver1.05)"));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // The window goes first: its shutdown still writes the settings and removes its catalogue
    // copy, both in folders of the world.
    void cleanup() {
        m_window.reset();
        m_world.reset();
    }
    void cleanupTestCase() { m_catalogueHome.reset(); }

    void balloonTakesNoInputAndHidesWhenTheValueIsValid() {
        QLineEdit* repeatYear = edit("EditRepeatYear");
        QLineEdit* stormTime = edit("EditStormTime");
        // The character 0 passes the key filter, so the box does show "0". It is the value that is
        // refused, and that brings up the balloon.
        typeInto(repeatYear, QStringLiteral("0"));
        ErrorBalloon* balloon = m_window->balloon();
        QVERIFY(balloon->isVisible());
        QCOMPARE(balloon->text(), QStringLiteral("出错：[重现期P]数值有误，请检查！"));
        // The balloon of P lies over the t box, which is why a click or a key meant for t must
        // pass through it.
        QVERIFY(balloon->geometry().intersects(QRect(stormTime->mapToGlobal(QPoint()), stormTime->size())));
        // The attribute covers mouse events inside Qt and the two window flags cover the window
        // system. The focus policy keeps the balloon out of Qt's own focus handling, so the user's
        // typing isn't interrupted.
        QVERIFY(balloon->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(balloon->windowFlags().testFlag(Qt::WindowTransparentForInput));
        QVERIFY(balloon->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QCOMPARE(balloon->focusPolicy(), Qt::NoFocus);

        // Typing in t while P is wrong stays in t.
        stormTime->setFocus();
        // The selection makes the key replace the old text; without it 5 would be added to "10"
        // instead of standing alone.
        stormTime->selectAll();
        QTest::keyClicks(stormTime, QStringLiteral("5"));
        QCOMPARE(stormTime->text(), QStringLiteral("5"));
        QCOMPARE(repeatYear->text(), QStringLiteral("0"));
        QVERIFY(stormTime->hasFocus());

        // The report must show t = 5, typed while P was still wrong: a change made during an error
        // is taken into the next valid calculation.
        typeInto(repeatYear, QStringLiteral("2"));
        QVERIFY(!balloon->isVisible());
        QVERIFY(memoLines(*m_window).join('\n').contains(QStringLiteral("降雨历时 t = 5分钟")));
    }

    // A refused paste leaves the box as it was and says so; a value copied from a spreadsheet cell (with its
    // line break) or with spaces around it goes in trimmed.
    void pasteAndDropAreFiltered_data() {
        // An empty balloon column means that the paste is accepted and no balloon may be visible.
        // For a refused paste the expected column holds the box's start-up value.
        QTest::addColumn<QString>("editName");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("balloon");
        QTest::newRow("minus into P") << "EditRepeatYear"
                                      << "-5"
                                      << "2"
                                      << "出错：[重现期P]数值有误，请检查！";
        QTest::newRow("minus into F") << "EditFlowArea"
                                      << "-5"
                                      << "500"
                                      << "出错：[汇水面积F]数值有误，请检查！";
        QTest::newRow("letters into t") << "EditStormTime"
                                        << "1e3"
                                        << "10"
                                        << "出错：[降雨历时t]数值有误，请检查！";
        QTest::newRow("a comma into ψ") << "EditRunoffCoefficient"
                                        << "0,7"
                                        << "0.65"
                                        << "出错：[综合径流系数ψ]数值有误，请检查！";
        QTest::newRow("digits pass") << "EditFlowArea"
                                     << "1200"
                                     << "1200"
                                     << "";
        QTest::newRow("a spreadsheet cell") << "EditFlowArea"
                                            << "1200\r\n"
                                            << "1200"
                                            << "";
        QTest::newRow("spaces and a tab around") << "EditRepeatYear"
                                                 << " 3\t"
                                                 << "3"
                                                 << "";
    }
    void pasteAndDropAreFiltered() {
        QFETCH(QString, editName);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        QFETCH(QString, balloon);
        QLineEdit* box = edit(qPrintable(editName));
        box->setFocus();
        // With everything selected, an accepted paste replaces the value: "1200" over "500" gives
        // "1200", not "5001200". A refused one must leave even the selected text alone.
        box->selectAll();
        QApplication::clipboard()->setText(pasted);
        box->paste();
        QCOMPARE(box->text(), expected);
        QCOMPARE(m_window->balloon()->isVisible(), !balloon.isEmpty());
        if (!balloon.isEmpty())
            QCOMPARE(m_window->balloon()->text(), balloon);
        // The report has to agree with the box after a refusal too: "-5" pasted into F leaves 500
        // in the box, and the memo must still say F = 500m2. Only the F and P rows are looked up
        // in the report.
        const QString report = memoLines(*m_window).join('\n');
        if (editName == "EditFlowArea")
            QVERIFY2(report.contains(QStringLiteral("F = %1m2").arg(expected)), qPrintable(report));
        if (editName == "EditRepeatYear")
            QVERIFY2(report.contains(QStringLiteral("P = %1年").arg(expected)), qPrintable(report));
    }

    // The shortcuts the box's own menu names work, though the characters they type are filtered.
    void editingShortcutsWork() {
        QLineEdit* box = edit("EditFlowArea");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        // Ctrl+A has to get past the filter that refuses letters. If it were swallowed, the 7
        // would land behind the 500 and the box would read "5007".
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("7"));
        QCOMPARE(box->text(), QStringLiteral("7"));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("7"));
        // The line break checks that Ctrl+V trims as paste() does, since "350\n" must arrive as
        // "350".
        QApplication::clipboard()->setText(QStringLiteral("350\n"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("350"));
        QVERIFY(memoLines(*m_window).join('\n').contains(QStringLiteral("F = 350m2")));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("8"));
        // One undo takes back both the typed 8 and the loss of the selected 350.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("350"));
    }

    // setText sends no key events, so this shows that the calculation follows the text itself, not
    // the keyboard. The value is checked twice, as text in the report and as the number handed to
    // the calculation.
    void everyChangeRecalculates() {
        edit("EditRepeatYear")->setText(QStringLiteral("7"));
        QVERIFY(memoLines(*m_window).join('\n').contains(QStringLiteral("P = 7年")));
        QCOMPARE(m_window->currentInput().A_重现期, 7.0);
    }

    void notPositiveIsRefusedNamingTheField_data() {
        QTest::addColumn<QString>("editName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("P zero") << "EditRepeatYear"
                                << "0"
                                << "出错：[重现期P]数值有误，请检查！";
        QTest::newRow("t negative") << "EditStormTime"
                                    << "-8"
                                    << "出错：[降雨历时t]数值有误，请检查！";
        QTest::newRow("F negative") << "EditFlowArea"
                                    << "-5"
                                    << "出错：[汇水面积F]数值有误，请检查！";
    }
    // An invalid value empties the memo, so no result of the earlier inputs stays beside the wrong
    // one. The error is told by the balloon alone; the closer is there to prove that no message
    // box opens as well.
    void notPositiveIsRefusedNamingTheField() {
        QFETCH(QString, editName);
        QFETCH(QString, text);
        QFETCH(QString, message);
        MessageBoxCloser closer;
        edit(qPrintable(editName))->setText(text); // a program's text passes no key filter
        QVERIFY(m_window->balloon()->isVisible());
        QCOMPARE(m_window->balloon()->text(), message);
        QVERIFY(memoLines(*m_window).isEmpty());
        QCOMPARE(closer.seen.size(), 0);
    }

    // The province stays in the list although nothing is left under it, so the window must cope
    // with a selection that has no city and no formula. The lists, the memo, the formula panel and
    // the editing commands all have to be cleared together.
    void noFormulaNoResult() {
        QVERIFY(!memoLines(*m_window).isEmpty());
        clickItem("ListBoxProvince", QStringLiteral("海南")); // its only formula is deleted
        QCOMPARE(list("ListBoxCity")->count(), 0);
        QCOMPARE(combo("ComboBoxFormulaInCity")->count(), 0);
        QVERIFY(memoLines(*m_window).isEmpty());
        QVERIFY(!m_window->formulaPanel()->labelsVisible());
        QVERIFY(m_window->formulaPanel()->caption().isEmpty());
        QVERIFY(!m_window->currentFormula());
        QVERIFY(!m_window->editingCommandsEnabled());
        // The formula list object exists even with nothing selected; it is empty, not null.
        QVERIFY(m_window->mainSelection().formulas->empty());

        // A changed input starts a recalculation, and without a formula that must neither bring
        // back the 北京 result nor produce a new one.
        typeInto(edit("EditRepeatYear"), QStringLiteral("5"));
        QVERIFY(memoLines(*m_window).isEmpty());
        QVERIFY(!m_window->currentFormula());

        // Returning to a city with formulas must undo the empty state in full, including the
        // commands that were disabled.
        clickItem("ListBoxProvince", QStringLiteral("北京"));
        QVERIFY(!memoLines(*m_window).isEmpty());
        QVERIFY(m_window->formulaPanel()->labelsVisible());
        QVERIFY(m_window->editingCommandsEnabled());
    }

    void keysThatCloseTheErrorBoxDoNotRun() {
        MessageBoxCloser closer;
        // Index 2 is the user line written in init(), after the two catalogue formulas of 北京. The
        // closer has to exist before this line, because the box opens during the call.
        combo("ComboBoxFormulaInCity")->setCurrentIndex(2); // 20Q11 does not evaluate
        QCOMPARE(closer.seen.size(), 1);
        QLineEdit* repeatYear = edit("EditRepeatYear");
        repeatYear->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space})
            QTest::keyClick(repeatYear, key);
        // The wait runs the event loop, so a box that a key opened with a delay would still be
        // counted.
        QTest::qWait(50);
        QCOMPARE(closer.seen.size(), 1);

        // The same inputs run again (a period chosen twice, say): the same error is not shown again.
        repeatYear->setText(QStringLiteral("2"));
        // P was 2 already, so setText changes nothing and the calculation is called directly. The
        // formula and inputs are those of the first error, and the count stays at 1.
        m_window->RunCalculation();
        QCOMPARE(closer.seen.size(), 1);
        // Other inputs are another question.
        typeInto(repeatYear, QStringLiteral("3"));
        // With P = 3 the same formula fails for inputs not yet reported, so a second box is right.
        QCOMPARE(closer.seen.size(), 2);
    }

    void tabGoesFromInputToInput() {
        const QStringList order{"EditRepeatYear", "EditStormTime", "EditFlowK", "EditFlowArea",
                                "EditRunoffCoefficient"};
        edit("EditRepeatYear")->setFocus();
        for (int i = 1; i < order.size(); ++i) {
            // Each Tab goes to the widget that has the focus at that moment, so the chain is
            // followed as a user would and the first wrong stop fails.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
        }
        // The caption buttons must not take the focus, or Tab would stop between the inputs. They
        // stay enabled and so can still be clicked.
        for (int tag = 1; tag <= 5; ++tag) {
            auto* caption = m_window->findChild<QPushButton*>(QStringLiteral("SpeedButton%1").arg(tag));
            QCOMPARE(caption->focusPolicy(), Qt::NoFocus);
            QVERIFY(caption->isEnabled());
        }
    }

    void noMaximiseButton() {
        const Qt::WindowFlags flags = m_window->windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        // A window manager that maximises anyway is undone.
        const QSize size = m_window->size();
        // The window state can change later than the call, so both the state and the old size are
        // waited for.
        m_window->showMaximized();
        QTRY_VERIFY(!m_window->isMaximized());
        QTRY_COMPARE(m_window->size(), size);
    }

private:
    // An unknown name gives null and the callers use the result unchecked, so the names must match
    // the window's object names exactly. The same holds for combo() and list().
    QLineEdit* edit(const char* name) const {
        return m_window->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QComboBox* combo(const char* name) const {
        return m_window->findChild<QComboBox*>(QString::fromLatin1(name));
    }
    QListWidget* list(const char* name) const {
        return m_window->findChild<QListWidget*>(QString::fromLatin1(name));
    }
    // The click takes the path of a real mouse click instead of setting the row. visualItemRect is
    // in viewport coordinates, hence the viewport as target. A failed QVERIFY2 leaves only this
    // helper: the test is marked as failed, but its caller runs on.
    void clickItem(const char* listName, const QString& text) {
        QListWidget* names = list(listName);
        const QList<QListWidgetItem*> found = names->findItems(text, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                          names->visualItemRect(found.first()).center());
    }
    // Each character is a key event of its own and so passes the filter; the old text is replaced
    // because it is selected first.
    static void typeInto(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // Members are destroyed in reverse order, so the window goes before its world and the
    // catalogue's home goes last. Keep this order.
    std::unique_ptr<WindowWorld> m_catalogueHome;
    QString m_catalogue;
    std::unique_ptr<WindowWorld> m_world;
    std::unique_ptr<TFormStormCalc> m_window;
};

QTEST_MAIN(TestMainWindowInputs)
#include "tst_mainwindowinputs.moc"
