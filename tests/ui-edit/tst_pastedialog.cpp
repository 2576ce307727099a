/*
 * Puts a text on the real clipboard, presses the dialog's paste button and acts inside the modal
 * paste dialog through a handler set up beforehand. The handler copies what the modal shows into
 * local variables, then fills or cancels; after the click returns, the test compares those copies
 * and the state of the main dialog. init() starts each case from the coefficients 1, 2, 3 and 4,
 * which makes it visible whether a paste changed the boxes. The clipboard is shared by the whole
 * program, so each test sets it before opening the paste dialog.
 */
#include "dialogparts.h"
#include "modaldriver.h"
#include "ui/edit/tformaddmodifyformula.h"
#include "ui/text/fontsetup.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// "粘贴公式" through the real clipboard: the reading shown, confirmed where it had to guess, and the dialog's
// lists and boxes filled only by "填入".
class TestPasteDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFontSubstitutions(); }

    void init() {
        m_owner = std::make_unique<QWidget>();
        m_owner->resize(460, 600);
        m_owner->show();
        // No balloon handler is passed, as these tests read their messages from labels in the
        // paste dialog.
        m_dialog = new TFormAddModifyFormula(m_owner.get(), {});
        TFormulaObject start;
        start.Formula_Type = 4369;
        // Four different values, none equal to a pasted coefficient in the tables below, so a box
        // that was not filled or was filled from the wrong term shows up.
        start.a1 = QStringLiteral("1");
        start.c = QStringLiteral("2");
        start.b = QStringLiteral("3");
        start.n = QStringLiteral("4");
        m_dialog->setFormula(TFormAddModifyFormula::Purpose::Add, QStringLiteral("广西"),
                             QStringLiteral("南宁"), start);
        m_dialog->show();
    }
    void cleanup() { m_owner.reset(); }

    void pasteFillsTheDialog_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QString>("shown"); // the formula text the paste dialog shows
        // Matched with contains(), so a row may give just the beginning of the worked result.
        QTest::addColumn<QString>("sanity");
        QTest::addColumn<QList<int>>("lists");  // type, style, logarithm
        QTest::addColumn<QStringList>("boxes"); // a1, c or a1c, b, n
        // The product stays as written in the a1 box, with × turned into *. The sanity value
        // follows from it: 167*12.475 = 2083.325, times 1+0.827*lg2 = 1.24895, divided by
        // 19.25^0.687 = 7.628, gives about 341.11.
        QTest::newRow("167 written out") << "q = 167×12.475(1+0.827lgP)/(t+9.25)^0.687" << false
                                         << "q=167*12.475(1+0.827lgP)/(t+9.25)^0.687 (L/s.ha)"
                                         << "P=2年、t=10分钟：q = 341.113 L/(s·ha)" << QList<int>{0, 0, 0}
                                         << QStringList{"167*12.475", "0.827", "9.25", "0.687"};
        // The "^" before 0.624 is missing. The reading puts it back, but as a guess, so this row
        // expects the confirmation box.
        QTest::newRow("exponent lost in the copy") << "q=1563.609(1+0.633lgP)/(t+6.947)0.624" << true
                                                   << "q=1563.609(1+0.633lgP)/(t+6.947)^0.624 (L/s.ha)"
                                                   << "P=5年、t=60分钟：q = " << QList<int>{0, 0, 0}
                                                   << QStringList{"1563.609", "0.633", "6.947", "0.624"};
        // Full-width signs are read as their ASCII forms. In this style the second box takes the
        // whole factor of lnP, 600, where the first style holds 0.827 from inside 1+0.827lgP.
        QTest::newRow("i in mm/h, style two, ln")
            << "i＝（748.5＋600lnP）／（t＋9.25）^0.687 mm/h" << false
            << "i=(748.5+600lnP)/(t+9.25)^0.687 (mm/h)"
            << "P=2年、t=10分钟：q = " << QList<int>{2, 1, 1} << QStringList{"748.5", "600", "9.25", "0.687"};
    }

    void pasteFillsTheDialog() {
        QFETCH(QString, clipboard);
        QFETCH(bool, asks);
        QFETCH(QString, shown);
        QFETCH(QString, sanity);
        QFETCH(QList<int>, lists);
        QFETCH(QStringList, boxes);
        QGuiApplication::clipboard()->setText(clipboard);
        QString formulaText;
        QString coefficients;
        // Starts at the value a row that asks must not end with, so such a row fails if the
        // handler never sets it.
        bool fillBeforeConfirming = true;
        onNextModal(
            [&](QWidget* modal) {
                // The box holds the clipboard text untouched, × and full-width signs included; the
                // tidied form appears in the label alone. A check that fails in here returns from
                // the lambda, not from the test function.
                QCOMPARE(part<QPlainTextEdit>(modal, "EditPastedFormula")->toPlainText(), clipboard);
                formulaText = part<QLabel>(modal, "LabelPastedFormula")->text();
                coefficients = part<QLabel>(modal, "LabelPastedCoefficients")->text();
                auto* fill = part<QPushButton>(modal, "ButtonPasteFill");
                // Has to be read before the confirmation is clicked, since that click is what
                // enables the button when the reading was a guess.
                fillBeforeConfirming = fill->isEnabled();
                auto* confirm = part<QCheckBox>(modal, "CheckBoxPasteConfirmed");
                QCOMPARE(confirm->isVisible(), asks);
                if (asks) {
                    QVERIFY(part<QLabel>(modal, "LabelPastedMessage")
                                ->text()
                                .contains(QStringLiteral("指数可能")));
                    confirm->click();
                }
                QVERIFY(fill->isEnabled());
                fill->click();
            },
            m_dialog);
        part<QPushButton>(m_dialog, "ButtonPasteFormula")->click();
        QCOMPARE(formulaText, shown);
        QVERIFY2(coefficients.contains(sanity), qPrintable(coefficients));
        // A reading without a guess can be filled at once; a guessed one has to be confirmed
        // first.
        QCOMPARE(fillBeforeConfirming, !asks);
        // Same order as the lists column: type, style, logarithm.
        QCOMPARE((QList<int>{part<QComboBox>(m_dialog, "ComboBoxType_DanWei")->currentIndex(),
                             part<QComboBox>(m_dialog, "ComboBoxType_YangShi")->currentIndex(),
                             part<QComboBox>(m_dialog, "ComboBoxType_DuiShu")->currentIndex()}),
                 lists);
        QCOMPARE((QStringList{part<QLineEdit>(m_dialog, "Edit_a1_1")->text(),
                              part<QLineEdit>(m_dialog, "Edit_c_1")->text(),
                              part<QLineEdit>(m_dialog, "Edit_b_1")->text(),
                              part<QLineEdit>(m_dialog, "Edit_n_1")->text()}),
                 boxes);
        // Filled, not saved: the dialog is still open for OK or 取消.
        QVERIFY(m_dialog->isVisible());
        // 0 is also the result of a rejected QDialog, so it shows that nothing was accepted, and
        // the visibility check above shows that the dialog was not closed.
        QCOMPARE(m_dialog->result(), 0);
    }

    // A text it cannot read, or a reading the user cancels, leaves every box as it was.
    void refusedOrCancelledPasteChangesNothing_data() {
        // The message column also decides the button: a row with a message expects filling to be
        // refused, the row without one expects it to be offered and then cancelled.
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("message");
        QTest::newRow("prose") << "请见附件图片"
                               << "无法识别的一段";
        // Two brackets open and one closes, as the one after lgP is missing.
        QTest::newRow("unbalanced") << "q=1750(1+0.740lgP/(t+10.4)^0.73"
                                    << "括号不配对";
        QTest::newRow("readable, cancelled") << "q=1750(1+0.740lgP)/(t+10.400)^0.730"
                                             << "";
    }

    void refusedOrCancelledPasteChangesNothing() {
        QFETCH(QString, clipboard);
        QFETCH(QString, message);
        QGuiApplication::clipboard()->setText(clipboard);
        QString shown;
        bool fillOffered = true;
        onNextModal(
            [&](QWidget* modal) {
                // Copied while the paste dialog is open, before the cancel click ends it.
                shown = part<QLabel>(modal, "LabelPastedMessage")->text();
                fillOffered = part<QPushButton>(modal, "ButtonPasteFill")->isEnabled();
                part<QPushButton>(modal, "ButtonPasteCancel")->click();
            },
            m_dialog);
        part<QPushButton>(m_dialog, "ButtonPasteFormula")->click();
        QVERIFY2(shown.contains(message), qPrintable(shown));
        QCOMPARE(fillOffered, message.isEmpty());
        // Read through formula(), so the check covers the record the dialog would hand out, not
        // just the texts in its boxes.
        const TFormulaObject formula = m_dialog->formula();
        QCOMPARE((QStringList{formula.a1, formula.c, formula.b, formula.n}),
                 (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(formula.Formula_Type, 4369);
    }

    // Correcting the text in the box reads it again.
    void editingTheTextReadsAgain() {
        // Breaks off inside the second bracket, so the first reading has to fail.
        QGuiApplication::clipboard()->setText(QStringLiteral("q=1750(1+0.740lgP)/(t+10.400"));
        QString before;
        QString after;
        onNextModal(
            [&](QWidget* modal) {
                before = part<QLabel>(modal, "LabelPastedFormula")->text();
                part<QPlainTextEdit>(modal, "EditPastedFormula")
                    ->setPlainText(QStringLiteral("q=1750(1+0.740lgP)/(t+10.400)^0.730"));
                // Read straight after setPlainText() with no return to the event loop, so the new
                // reading must be made at once; a delayed one would still show the old label here.
                after = part<QLabel>(modal, "LabelPastedFormula")->text();
                part<QPushButton>(modal, "ButtonPasteFill")->click();
            },
            m_dialog);
        part<QPushButton>(m_dialog, "ButtonPasteFormula")->click();
        QCOMPARE(before, QStringLiteral("读不出公式"));
        QCOMPARE(after, QStringLiteral("q=1750(1+0.740lgP)/(t+10.400)^0.730 (L/s.ha)"));
        // Shows that the fill used the corrected text, as the clipboard still holds the broken
        // one.
        QCOMPARE(part<QLineEdit>(m_dialog, "Edit_a1_1")->text(), QStringLiteral("1750"));
    }

private:
    // Owns the parent widget; cleanup() resets it after each case, and m_dialog is not valid again
    // until the next init().
    std::unique_ptr<QWidget> m_owner;
    TFormAddModifyFormula* m_dialog = nullptr;
};

// Supplies a main() of its own, so this file builds as a separate test program.
QTEST_MAIN(TestPasteDialog)
#include "tst_pastedialog.moc"
