// Browsing, the live report, the formula panel and the parameter inputs of the main window, driven through
// its controls like a user: clicks on the lists, keys typed into the edits, the memo read back.
#include "ui/main/errorballoon.h"
#include "ui/main/formulapanel.h"
#include "ui/text/fontsetup.h"
#include "windowfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// Checks what a real main window shows after simulated clicks and keys, against a small fixture
// catalogue and a small file of user formulas. The catalogue is built once for the run, while
// init() makes a fresh world and window before each test, and before each data row, so no test
// sees the inputs another one left. A test acts through clickItem(), typeInto() or a combo box,
// then compares the memo, the labels, the panel and currentInput(). Slots ending in _data supply
// the rows that the slot of the same name fetches. The window has to be destroyed before the world
// that created it.
class TestMainWindowBrowsing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        registerFontSubstitutions();
        // One catalogue for every test: building it costs the key derivation's time.
        m_catalogueHome = std::make_unique<WindowWorld>();
        m_catalogue = m_catalogueHome->buildCatalogue(fixtureCatalogue());
        QVERIFY(!m_catalogue.isEmpty());
    }

    // QtTest calls this before each test function and each data row; if a check fails here, the
    // test body is skipped.
    void init() {
        m_world = std::make_unique<WindowWorld>();
        // Both user rows belong to 北京, the city the tests start in, and follow its two catalogue
        // formulas as entries 2 and 3 of the chooser. The first can be calculated; the second has
        // 20Q11 where the other has 1800, and serves the evaluation error test.
        m_world->writeUserFormulaFile({QStringLiteral("// 测试用的自定义公式"), QStringLiteral("0|900"),
                                       QStringLiteral("50001|北京|北京|4369|1800|0.8||7|0.7"),
                                       QStringLiteral("50002|北京|北京|4369|20Q11|0.8||7|0.7")});
        m_window = m_world->createWindow(m_catalogue);
        QVERIFY(!m_window->startupFailed());
        m_window->show();
        // The title gets this text once the saved state has been restored, which happens after
        // show() returns. Waiting for it keeps the restore from overwriting what a test has
        // already typed or clicked.
        QTRY_COMPARE(m_window->windowTitle(), QStringLiteral("Pluvane(Ver1.05)"));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // The window goes first, because it was made from the world and may still use it while
    // closing.
    void cleanup() {
        m_window.reset();
        m_world.reset();
    }
    void cleanupTestCase() { m_catalogueHome.reset(); }

    // Each coordinate is checked on its own: QPoint(210, -1) compares x with 210 and leaves y
    // alone.
    void layoutAsDrawn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("position"); // in GroupBox1; (-1, -1): not checked
        QTest::newRow("province list") << "ListBoxProvince" << QSize(90, 235) << QPoint(-1, -1);
        QTest::newRow("city list") << "ListBoxCity" << QSize(90, 209) << QPoint(-1, -1);
        QTest::newRow("formula panel") << "PanelFormula" << QSize(228, 42) << QPoint(210, 56);
        QTest::newRow("caption button") << "SpeedButton3" << QSize(116, 22) << QPoint(210, -1);
        QTest::newRow("parameter edit") << "EditRunoffCoefficient" << QSize(105, 20) << QPoint(333, -1);
        QTest::newRow("upper group") << "GroupBox1" << QSize(451, 270) << QPoint(-1, -1);
    }
    void layoutAsDrawn() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QPoint, position);
        QCOMPARE(m_window->centralWidget()->size(), QSize(459, 591));
        const QWidget* control = m_window->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->size(), size);
        if (position.x() >= 0)
            QCOMPARE(control->x(), position.x());
        if (position.y() >= 0)
            QCOMPARE(control->y(), position.y());
        // Four is the two catalogue formulas of 北京 plus the two rows that init() wrote to the
        // user's file.
        QCOMPARE(label("Label_Notice")->text(), QStringLiteral("共包括4个公式"));
        QCOMPARE(edit("EditRepeatYear")->placeholderText(), QStringLiteral("重现期P"));
        QCOMPARE(edit("EditRepeatYear")->alignment(), Qt::AlignCenter);
    }

    // Uses the inputs the window starts with: P = 2, t = 10, k = 1, F = 500, ψ = 0.65. So q = 2011
    // × (1 + 0.811 × lg 2) / 18^0.711 = 320.465, and Q = 1 × 0.65 × 320.465 × 500 / 10000 =
    // 10.415, shown as 10.42.
    void workedExampleReport() {
        const QStringList lines = memoLines(*m_window);
        // Five heading lines, two lines in two columns and six result lines make 13; the checks
        // below take them in these groups.
        QCOMPARE(lines.size(), 13);
        const QStringList plain{"计算过程：", "暴雨强度公式：",
                                "      q=2011(1+0.811lgP)/(t+8)^0.711 (L/s.ha)", "      公式出处：测试出处",
                                "其中："};
        QCOMPARE(lines.mid(0, 5), plain);
        // The two-column lines can't be compared as whole strings, since the number of spaces
        // between the columns depends on the width of the font.
        checkPaddedLine(lines[5], QStringLiteral("      重现期         P = 2年"),
                        QStringLiteral("  降雨历时 t = 10分钟"));
        checkPaddedLine(lines[6], QStringLiteral("      流量校正系数k = 1"),
                        QStringLiteral("汇水面积 F = 500m2 "));
        const QStringList rest{"      综合径流系数ψ = 0.65 ",       "计算 ： ",
                               "      暴雨强度q = 320.465(L/S.ha)", "      雨水流量Q = K*ψ*q*F/10000",
                               "      =1*0.65*320.465*500/10000",   "      =10.42(L/s)"};
        QCOMPARE(lines.mid(7), rest);
        QCOMPARE(m_window->currentInput().City, QStringLiteral("北京"));
        QCOMPARE(m_window->currentFormula()->id, QStringLiteral("1"));
    }

    // No Enter and no button is needed: the report is expected to be up to date as soon as the key
    // event returns.
    void typingRecalculates() {
        typeInto("EditRepeatYear", QStringLiteral("5"));
        QCOMPARE(edit("EditRepeatYear")->text(), QStringLiteral("5"));
        QVERIFY(memoLines(*m_window).join('\n').contains(QStringLiteral("P = 5年")));
        QCOMPARE(m_window->currentInput().A_重现期, 5.0);
    }

    void emptyParameterShowsTheBalloon_data() {
        QTest::addColumn<QString>("editName");
        QTest::addColumn<QString>("message");
        QTest::newRow("P") << "EditRepeatYear"
                           << "出错：[重现期P]数值有误，请检查！";
        QTest::newRow("t") << "EditStormTime"
                           << "出错：[降雨历时t]数值有误，请检查！";
        QTest::newRow("k") << "EditFlowK"
                           << "出错：[流量校正系数k]数值有误，请检查！";
        QTest::newRow("F") << "EditFlowArea"
                           << "出错：[汇水面积F]数值有误，请检查！";
        QTest::newRow("psi, after the other four") << "EditRunoffCoefficient"
                                                   << "出错：[综合径流系数ψ]数值有误，请检查！";
    }
    // Empties one edit and leaves the other four valid, so the message has to name exactly the
    // edit that was emptied.
    void emptyParameterShowsTheBalloon() {
        QFETCH(QString, editName);
        QFETCH(QString, message);
        const QString numerator = label("LabelFormulaTop")->text();
        QLineEdit* box = edit(qPrintable(editName));
        box->setFocus();
        box->selectAll();
        // A key press rather than clear(), because QLineEdit emits textEdited only for the user's
        // own editing, not for changes made by code.
        QTest::keyClick(box, Qt::Key_Backspace);

        QVERIFY(box->text().isEmpty());
        ErrorBalloon* balloon = m_window->balloon();
        QVERIFY(balloon->isVisible());
        QCOMPARE(balloon->text(), message);
        QVERIFY(memoLines(*m_window).isEmpty());
        // The balloon must not take the focus, or the user couldn't type the correction straight
        // away.
        QVERIFY(box->hasFocus());
        QCOMPARE(label("LabelFormulaTop")->text(), numerator); // the panel keeps its last texts
    }

    // Pins the hiding to a span instead of an instant: still visible after 3 seconds, gone at most
    // about 4 seconds later. The slack keeps a slow machine from failing the test.
    void balloonHidesAfterFiveSeconds() {
        QLineEdit* box = edit("EditStormTime");
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        ErrorBalloon* balloon = m_window->balloon();
        QVERIFY(balloon->isVisible());
        QTest::qWait(3000);
        QVERIFY(balloon->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!balloon->isVisible(), 4000);
    }

    void filteredCharactersStillRecalculate_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("minus") << "-";
        QTest::newRow("exponent") << "e";
        QTest::newRow("comma") << ",";
        QTest::newRow("letter") << "x";
        QTest::newRow("space") << " ";
    }
    // The key has to leave the text alone, and the report has to show the area of 1000 rather than
    // the starting 500.
    void filteredCharactersStillRecalculate() {
        QFETCH(QString, typed);
        QLineEdit* area = edit("EditFlowArea");
        area->setText(QStringLiteral("1000"));
        area->setFocus();
        // Puts the cursor at the end with nothing selected, so a character that got through would
        // show up as an addition, such as 1000x, and fail the comparison.
        area->end(false);
        QTest::keyClicks(area, typed);
        QCOMPARE(area->text(), QStringLiteral("1000"));
        QVERIFY(memoLines(*m_window).join('\n').contains(QStringLiteral("汇水面积 F = 1000m2")));
    }

    // Starts from k = 1: typing .25 at the end gives 1.25, and one Backspace gives 1.2, which the
    // report has to show.
    void digitsPointAndBackspacePass() {
        QLineEdit* k = edit("EditFlowK");
        k->setFocus();
        k->end(false);
        QTest::keyClicks(k, QStringLiteral(".25"));
        QCOMPARE(k->text(), QStringLiteral("1.25"));
        QTest::keyClick(k, Qt::Key_Backspace);
        QCOMPARE(k->text(), QStringLiteral("1.2"));
        QVERIFY(memoLines(*m_window).join('\n').contains(QStringLiteral("流量校正系数k = 1.2")));
        // With this attribute off, an input method can't compose text in the box, so characters
        // arrive as the key events that the tests above send.
        QVERIFY(!k->testAttribute(Qt::WA_InputMethodEnabled));
    }

    // Clicking a province also selects its first city, so 广州 is current without a click of its
    // own.
    void cityWithTwentyOneFormulas() {
        clickItem("ListBoxProvince", QStringLiteral("广东"));
        QCOMPARE(selected("ListBoxCity"), QStringLiteral("广州"));
        QComboBox* chooser = combo("ComboBoxFormulaInCity");
        QCOMPARE(chooser->count(), 21);
        QCOMPARE(chooser->itemText(0), QStringLiteral("公式一 式1"));
        // The trailing space matters: without it 公式十 would also match 公式十一. The indexes 9, 10, 19
        // and 20 are where the Chinese numerals change form, at 10, 11, 20 and 21.
        QVERIFY(chooser->itemText(9).startsWith(QStringLiteral("公式十 ")));
        QVERIFY(chooser->itemText(10).startsWith(QStringLiteral("公式十一 ")));
        QVERIFY(chooser->itemText(19).startsWith(QStringLiteral("公式二十 ")));
        QCOMPARE(chooser->itemText(20), QStringLiteral("公式二十一 式21"));
        QCOMPARE(label("Label_Notice")->text(), QStringLiteral("共包括21个公式"));
        QVERIFY(chooser->isEnabled());

        chooser->setCurrentIndex(20);
        // The coefficients tell the entries apart: entry 0 of this city has 2001 and entry 20 has
        // 2021, so this proves that the report follows the chosen entry.
        QVERIFY(memoLines(*m_window).join('\n').contains(QStringLiteral("q=2021(1+0.811lgP)")));
    }

    // Entry 2 is the first user row from init(); its fields 1800, 0.8, 7 and 0.7 reappear in that
    // order in the formula line of the report.
    void userFormulasFollowTheCatalogue() {
        QComboBox* chooser = combo("ComboBoxFormulaInCity");
        QCOMPARE(chooser->count(), 4);
        QCOMPARE(chooser->itemText(2), QStringLiteral("公式三 自定义"));
        chooser->setCurrentIndex(2);
        const QString report = memoLines(*m_window).join('\n');
        QVERIFY(report.contains(QStringLiteral("q=1800(1+0.8lgP)/(t+7)^0.7")));
        // The heading for conditions of use has to be left out altogether for this formula, not
        // printed with nothing after it.
        QVERIFY(!report.contains(QStringLiteral("适用条件：")));
    }

    void evaluationErrorShowsTheErrorBoxAndEmptiesTheMemo() {
        // Has to exist before the choice below, because the error box opens while
        // setCurrentIndex() is still running and would otherwise wait for a click.
        MessageBoxCloser closer;
        // Entry 3 is the user row with 20Q11 as its coefficient. It is listed like the others and
        // fails only when it is chosen and calculated.
        combo("ComboBoxFormulaInCity")->setCurrentIndex(3);
        QCOMPARE(closer.seen.size(), 1);
        QCOMPARE(closer.seen[0].icon, int(QMessageBox::Critical));
        QVERIFY(!closer.seen[0].text.isEmpty());
        QVERIFY(memoLines(*m_window).isEmpty());
    }

    // 深圳 has two stored formulas and a third entry that the window fills in itself. That entry is
    // not counted in the notice, and both the chooser and the editing commands are off while this
    // city is shown.
    void automaticCity() {
        clickItem("ListBoxProvince", QStringLiteral("广东"));
        clickItem("ListBoxCity", QStringLiteral("深圳"));
        QComboBox* chooser = combo("ComboBoxFormulaInCity");
        QCOMPARE(chooser->count(), 3);
        QCOMPARE(chooser->itemText(2), QStringLiteral("临时"));
        QVERIFY(!chooser->isEnabled());
        QVERIFY(!button("ButtonModify")->isEnabled());
        QVERIFY(!m_window->editingCommandsEnabled());
        QCOMPARE(label("Label_Notice")->text(), QStringLiteral("共包括2个公式 [按P-t自动计算]"));
        QVERIFY(!memoLines(*m_window).isEmpty());

        // A new P changes the text of the third entry from 临时 to the interpolated formula for P =
        // 5 and makes it the current one, although the chooser is disabled for the user.
        typeInto("EditRepeatYear", QStringLiteral("5"));
        QCOMPARE(chooser->itemText(2), QStringLiteral("插值法公式 P=5"));
        QCOMPARE(chooser->currentIndex(), 2);
        QVERIFY(memoLines(*m_window).join('\n').contains(QStringLiteral("插值法")));

        // Leaving for an ordinary city has to lift the lock again; otherwise the chooser would
        // stay disabled for the rest of the session.
        clickItem("ListBoxCity", QStringLiteral("广州"));
        QVERIFY(chooser->isEnabled());
        QVERIFY(button("ButtonModify")->isEnabled());
    }

    // For a value read from a table, the panel shows one caption in place of the fraction labels.
    // The second half checks the way back: the caption is emptied and the labels return.
    void tableCityShowsTheCaption() {
        clickItem("ListBoxProvince", QStringLiteral("重庆"));
        QComboBox* chooser = combo("ComboBoxFormulaInCity");
        QCOMPARE(chooser->itemText(chooser->count() - 1), QStringLiteral("直接查表"));
        QCOMPARE(m_window->formulaPanel()->caption(), QStringLiteral("q = 381.6 (L/s.ha)"));
        QVERIFY(!m_window->formulaPanel()->labelsVisible());

        clickItem("ListBoxProvince", QStringLiteral("北京"));
        QVERIFY(m_window->formulaPanel()->caption().isEmpty());
        QVERIFY(m_window->formulaPanel()->labelsVisible());
    }

    // Here P comes from a fixed list of 2, 5 and 10. The combo box takes the exact place of the
    // edit, and the hidden edit keeps following the choice.
    void periodListCity() {
        clickItem("ListBoxProvince", QStringLiteral("江苏"));
        QComboBox* periods = combo("ComboBoxRepeatYear");
        QLineEdit* repeatYear = edit("EditRepeatYear");
        QVERIFY(periods->isVisible());
        QVERIFY(!repeatYear->isVisible());
        QCOMPARE(periods->geometry(), repeatYear->geometry());
        QCOMPARE(periods->count(), 3);
        QCOMPARE(periods->itemText(0), QStringLiteral("2"));
        QCOMPARE(periods->itemText(2), QStringLiteral("10"));
        QCOMPARE(repeatYear->text(), QStringLiteral("2"));

        periods->setCurrentIndex(1);
        QCOMPARE(repeatYear->text(), QStringLiteral("5"));
        QCOMPARE(m_window->currentInput().A_重现期, 5.0);
        QVERIFY(memoLines(*m_window).join('\n').contains(QStringLiteral("P = 5年")));
        // Choosing a period also switches the formula: period entry 1, P = 5, brings up formula
        // entry 1.
        QCOMPARE(combo("ComboBoxFormulaInCity")->currentIndex(), 1);

        clickItem("ListBoxProvince", QStringLiteral("北京"));
        QVERIFY(!periods->isVisible());
        QVERIFY(repeatYear->isVisible());
    }

    // The user's P stays where the period list offers it, and comes back when the list goes.
    void periodListKeepsTheUsersPeriod_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen"); // in the period list; empty: none chosen
        QTest::addColumn<QString>("shown");  // P in the list's city
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("after"); // P back in 北京
        QTest::newRow("offered") << "5"
                                 << ""
                                 << "5" << 1 << "5";
        // The match goes by value, not spelling: 10.0 selects the entry 10, and the user's own
        // 10.0 returns afterwards.
        QTest::newRow("offered, written otherwise") << "10.0"
                                                    << ""
                                                    << "10" << 2 << "10.0";
        // 3 is not in the list, so the first entry, 2, is used in this city only; back in 北京 the
        // edit shows 3 again.
        QTest::newRow("not offered: the first stands in") << "3"
                                                          << ""
                                                          << "2" << 0 << "3";
        // An explicit choice replaces the remembered value, so 10 stays after leaving and the
        // typed 3 is dropped.
        QTest::newRow("chosen in the list: the user's choice") << "3"
                                                               << "10"
                                                               << "10" << 2 << "10";
    }
    void periodListKeepsTheUsersPeriod() {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(QString, shown);
        QFETCH(int, entry);
        QFETCH(QString, after);
        typeInto("EditRepeatYear", typed);
        clickItem("ListBoxProvince", QStringLiteral("江苏"));
        QComboBox* periods = combo("ComboBoxRepeatYear");
        if (!chosen.isEmpty())
            periods->setCurrentIndex(periods->findText(chosen));
        QCOMPARE(periods->currentText(), shown);
        QCOMPARE(edit("EditRepeatYear")->text(), shown);
        // Formula and period entries run in parallel in this city, so one number, entry, describes
        // both.
        QCOMPARE(combo("ComboBoxFormulaInCity")->currentIndex(), entry);
        QCOMPARE(m_window->currentInput().A_重现期, shown.toDouble());

        clickItem("ListBoxProvince", QStringLiteral("北京"));
        QCOMPARE(edit("EditRepeatYear")->text(), after);
        QCOMPARE(m_window->currentInput().A_重现期, after.toDouble());
        // Formatting the number again drops a trailing zero: 10.0 in the edit has to read P = 10年
        // in the report.
        QVERIFY(memoLines(*m_window).join('\n').contains(QStringLiteral("P = %1年").arg(after.toDouble())));
    }

    // With P empty no formula can be worked out; the panel shows none rather than the last city's.
    void emptyPeriodShowsNoOtherCitysFormula() {
        // With an empty string typeInto() only selects the old text; the Backspace on the next
        // line is what deletes it.
        typeInto("EditRepeatYear", QString());
        QTest::keyClick(edit("EditRepeatYear"), Qt::Key_Backspace);
        QVERIFY(m_window->formulaPanel()->labelsVisible()); // the same formula: its texts stay
        clickItem("ListBoxProvince", QStringLiteral("广东"));
        QCOMPARE(selected("ListBoxCity"), QStringLiteral("广州"));
        QVERIFY(!m_window->formulaPanel()->labelsVisible());
        QVERIFY(m_window->formulaPanel()->caption().isEmpty());
        QVERIFY(memoLines(*m_window).isEmpty());
        QCOMPARE(label("Label_Notice")->text(), QStringLiteral("共包括21个公式"));

        // A valid P is enough to fill the panel again, now with the first formula of 广州, the city
        // chosen while P was empty.
        typeInto("EditRepeatYear", QStringLiteral("2"));
        QVERIFY(m_window->formulaPanel()->labelsVisible());
        QCOMPARE(label("LabelFormulaTop")->text(), QStringLiteral("2001(1+0.811lgP)"));
    }

    // A city and province known from the user's file alone leave the lists with their last formula.
    void deletingTheLastFormulaLeavesNothingShown() {
        // The window from init() has to go before the file is replaced, so that the new window
        // starts with the new rows.
        m_window.reset();
        m_world->writeUserFormulaFile(
            {QStringLiteral("0|900"), QStringLiteral("50001|广西|南宁|4369|1800|0.8||7|0.7")});
        m_window = m_world->createWindow(m_catalogue);
        m_window->show();
        QTRY_COMPARE(m_window->windowTitle(), QStringLiteral("Pluvane(Ver1.05)")); // restored
        clickItem("ListBoxProvince", QStringLiteral("广西"));
        QCOMPARE(label("Label_Notice")->text(), QStringLiteral("共包括1个公式"));

        // Queued before the command, because the command doesn't return until its question is
        // answered. The timer fires in the message box's own event loop and clicks Ok there.
        QTimer::singleShot(0, this, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        m_window->Menu_DelCurrentFormulaClick();
        QVERIFY(list("ListBoxProvince")->findItems(QStringLiteral("广西"), Qt::MatchExactly).isEmpty());
        // Row -1 means that no province is selected: the window must not slip to a neighbouring
        // one after the deletion.
        QCOMPARE(list("ListBoxProvince")->currentRow(), -1);
        QCOMPARE(list("ListBoxCity")->count(), 0);
        QCOMPARE(label("Label_Notice")->text(), QString());
        QCOMPARE(combo("ComboBoxFormulaInCity")->count(), 0);
        QVERIFY(!m_window->formulaPanel()->labelsVisible());
        QVERIFY(memoLines(*m_window).isEmpty());
        QVERIFY(!m_window->currentFormula());

        // The next click works as ever.
        clickItem("ListBoxProvince", QStringLiteral("北京"));
        // Two instead of the usual four, since the file written above has no rows for 北京.
        QCOMPARE(label("Label_Notice")->text(), QStringLiteral("共包括2个公式"));
        QVERIFY(!memoLines(*m_window).isEmpty());
    }

    // Unlike the test above, the province itself stays in the list and can be selected; it just
    // has no city to show.
    void provinceWithAllFormulasDeletedShowsNoResult() {
        clickItem("ListBoxProvince", QStringLiteral("海南"));
        QCOMPARE(selected("ListBoxProvince"), QStringLiteral("海南"));
        QCOMPARE(list("ListBoxCity")->count(), 0);
        // Nothing of the last city stays to be taken for this one's result.
        QVERIFY(memoLines(*m_window).isEmpty());
        QCOMPARE(combo("ComboBoxFormulaInCity")->count(), 0);
        QVERIFY(!m_window->currentFormula());
    }

    void denominatorIsCentredUnderTheNumerator() {
        QCOMPARE(label("LabelFormulaLeft")->text(), QStringLiteral("q="));
        QCOMPARE(label("LabelFormulaRight")->text(), QStringLiteral("(L/s.ha)"));
        QLabel* top = label("LabelFormulaTop");
        QLabel* denominator = label("LabelFormulaBottom1");
        QLabel* exponent = label("LabelFormulaBottom2");
        QCOMPARE(denominator->text(), QStringLiteral("(t+8)"));
        QCOMPARE(exponent->text(), QStringLiteral("0.711"));
        const int w1 = QFontMetrics(denominator->font()).horizontalAdvance(denominator->text());
        const int w2 = QFontMetrics(exponent->font()).horizontalAdvance(exponent->text());
        // The denominator's label also covers the left margin that centres denominator and
        // exponent as a pair. With made-up widths of 150 for the numerator, 40 and 30 for the two
        // texts, the margin is (150 - 40 - 30) / 2 = 40 and the label 40 + 40 = 80 wide; the
        // exponent then ends at 110, leaving 40 on the right as well.
        QCOMPARE(denominator->width(), (top->width() - w1 - w2) / 2 + w1);
        QCOMPARE(exponent->x(), denominator->x() + denominator->width());
    }

    // A fitted formula's seven-digit coefficients: the fraction shrinks to fit, every digit stays on screen.
    void longCoefficientsAreNeverCutOff() {
        auto* panel = m_window->findChild<FormulaPanel*>(QStringLiteral("PanelFormula"));
        QVERIFY(panel);
        panel->setTexts({QStringLiteral("q="), QStringLiteral("2000.032(1+0.5999976lgP)"),
                         QStringLiteral("(t+10.00012)"), QStringLiteral("0.7000035"),
                         QStringLiteral("(L/s.ha)")});
        QLabel* top = label("LabelFormulaTop");
        QLabel* denominator = label("LabelFormulaBottom1");
        QLabel* exponent = label("LabelFormulaBottom2");
        // 14 px is the numerator's full size, checked further down, so anything smaller shows that
        // the fraction was shrunk.
        QVERIFY(top->font().pixelSize() < 14);
        QVERIFY(QFontMetrics(top->font()).horizontalAdvance(top->text()) <= top->contentsRect().width());
        QVERIFY(QFontMetrics(denominator->font()).horizontalAdvance(denominator->text()) <=
                denominator->contentsRect().width());
        // The exponent's text is measured from its own x to the edge of the parent, because it
        // stands last in the row and would be cut off there.
        QVERIFY(exponent->x() + QFontMetrics(exponent->font()).horizontalAdvance(exponent->text()) <=
                exponent->parentWidget()->width());
        // A short formula gets the full size back.
        panel->setTexts({QStringLiteral("q="), QStringLiteral("2001(1+0.811lgP)"), QStringLiteral("(t+8)"),
                         QStringLiteral("0.711"), QStringLiteral("(L/s.ha)")});
        QCOMPARE(top->font().pixelSize(), 14);
        QCOMPARE(exponent->font().pixelSize(), 12);
    }

    // The extra 100 px go entirely into the right-hand column: the panel grows from 228 to 328 and
    // the edits from 105 to 205.
    void wideningTheWindowWidensThePanelAndTheEdits() {
        QWidget* panel = m_window->formulaPanel();
        QCOMPARE(panel->geometry(), QRect(210, 56, 228, 42));
        QCOMPARE(label("LabelFormulaTop")->height(), 20);
        m_window->resize(m_window->width() + 100, m_window->height());
        // The new size may reach the layout only after some events have run, so this line waits;
        // the plain comparisons below rely on it having done so.
        QTRY_COMPARE(panel->width(), 328);
        QCOMPARE(edit("EditFlowK")->width(), 205);
        QWidget* bottom = m_window->findChild<QWidget*>(QStringLiteral("PanelBottom"));
        // After a resize the denominator's label is half as wide as the lower panel, not the width
        // worked out from the texts in the centring test.
        QCOMPARE(label("LabelFormulaBottom1")->width(), bottom->width() / 2);
    }

    void listRowsAndHints() {
        QListWidget* provinces = list("ListBoxProvince");
        QCOMPARE(provinces->visualItemRect(provinces->item(0)).height(), 18);
        const QRect second = provinces->visualItemRect(provinces->item(1));
        QTest::mouseMove(provinces->viewport(), second.center());
        QTRY_COMPARE(provinces->toolTip(), provinces->item(1)->text());
        // This point has to lie below the last row to get an empty hint. Twelve rows of 18 px end
        // at 216, so one more province in the fixture would reach it in this 235 px list.
        QTest::mouseMove(provinces->viewport(), QPoint(10, provinces->viewport()->height() - 5));
        QTRY_COMPARE(provinces->toolTip(), QString());
    }

    // The window's own commands; the program attaches the others (tst_programcommands).
    void menusHoldTheWindowsOwnCommands() {
        QVERIFY(m_window->fileMenu()->menuAction()->isVisible());
        QVERIFY(m_window->editMenu()->menuAction()->isVisible()); // the formula editing commands
        QVERIFY(!m_window->fileMenu()->actions().isEmpty());
        QVERIFY(!m_window->editMenu()->actions().isEmpty());
    }

private:
    // findChild() matches the type and the object name together and gives null if either differs,
    // so the names passed to these helpers have to follow the window's object names.
    QLineEdit* edit(const char* name) const {
        return m_window->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QLabel* label(const char* name) const { return m_window->findChild<QLabel*>(QString::fromLatin1(name)); }
    QComboBox* combo(const char* name) const {
        return m_window->findChild<QComboBox*>(QString::fromLatin1(name));
    }
    QListWidget* list(const char* name) const {
        return m_window->findChild<QListWidget*>(QString::fromLatin1(name));
    }
    QPushButton* button(const char* name) const {
        return m_window->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Gives an empty string when the list has no current item, so a comparison with a name then
    // fails cleanly.
    QString selected(const char* name) const {
        const QListWidgetItem* item = list(name)->currentItem();
        return item ? item->text() : QString();
    }

    // Sends a real mouse click to the viewport, as item rectangles are in its coordinates, then
    // confirms that the row became current. It doesn't scroll, so the row has to be in view. A
    // failed check here leaves only this helper: the test is marked as failed, but its body goes
    // on.
    void clickItem(const char* listName, const QString& text) {
        QListWidget* names = list(listName);
        const QList<QListWidgetItem*> found = names->findItems(text, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                          names->visualItemRect(found.first()).center());
        QCOMPARE(selected(listName), text);
    }

    // Selecting everything first makes the first key replace the old text. Each character is an
    // edit of its own, so for 10.0 the window also sees 1, 10 and 10. on the way.
    void typeInto(const char* editName, const QString& text) {
        QLineEdit* box = edit(editName);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // The second column starts at the first text width of at least 220 px in the window's font.
    void checkPaddedLine(const QString& line, const QString& first, const QString& second) {
        QVERIFY2(line.startsWith(first) && line.endsWith(second), qPrintable(line));
        // Cuts off the second column and keeps the first with its padding. Spaces at the start of
        // second, as in the line with t, count as part of that column and not as padding.
        const QString padded = line.left(line.size() - second.size());
        const QFontMetrics metrics(mainWindowFont());
        QVERIFY(metrics.horizontalAdvance(padded) >= 220);
        // Together with the line above, this proves that the padding is the shortest possible.
        // With a first text of 130 px and spaces of 7 px, 13 spaces reach 221 and pass, while 12
        // reach only 214.
        QVERIFY(metrics.horizontalAdvance(padded.chopped(1)) < 220);
        QVERIFY(padded.mid(first.size()).trimmed().isEmpty());
    }

    // Kept until cleanupTestCase(), since each window of the run is created from the catalogue
    // built in it.
    std::unique_ptr<WindowWorld> m_catalogueHome;
    QString m_catalogue;
    std::unique_ptr<WindowWorld> m_world;
    // Declared after m_world on purpose of order: members are destroyed in reverse, so the window
    // goes first here too, as in cleanup().
    std::unique_ptr<TFormStormCalc> m_window;
};

QTEST_MAIN(TestMainWindowBrowsing)
#include "tst_mainwindowbrowsing.moc"
