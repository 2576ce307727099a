/*
 * Drives the add/modify formula dialog from outside, finding its boxes and buttons by object name,
 * and checks how six text rows travel into a formula record and back. init() gives each test
 * function and each data row a new dialog with coefficients already filled in, so a case varies
 * just the rows, the record or the clipboard it is about. Row texts go in through fillRows() and
 * come back through rowTexts(), both in the order set by rowBoxes(), while the resulting record is
 * read with formula(). Messages the dialog raises at a box are collected in m_shown.
 */
#include "dialogparts.h"
#include "modaldriver.h"
#include "ui/edit/tformaddmodifyformula.h"
#include "ui/text/fontsetup.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The add/modify dialog's title, source and ranges rows: typed, checked at OK with the balloon at the
// failing box, shown from the record given, and filled with the P of a formula pasted for one return period.
class TestFormulaInfoFields : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first init(), so the fonts are registered by the time a dialog is
    // built; rowsFitTheClosedDialog() depends on label widths.
    void initTestCase() { registerFontSubstitutions(); }

    // Qt Test calls this before each test function and again before each data row, so no typed
    // text carries over from one case to the next.
    void init() {
        m_owner = std::make_unique<QWidget>();
        m_owner->resize(460, 700);
        m_owner->show();
        // The test object outlives the single cases, so messages left by the previous one must go.
        m_shown.clear();
        // Stands in for the balloon: records "object name|text", the form the balloon column of
        // faultsStayInTheDialog_data() is written in.
        m_dialog = new TFormAddModifyFormula(m_owner.get(), [this](QWidget* box, const QString& text) {
            m_shown << box->objectName() + u'|' + text;
        });
        TFormulaObject start;
        start.Formula_Type = 4369;
        start.a1 = QStringLiteral("2011");
        start.c = QStringLiteral("0.811");
        start.b = QStringLiteral("8");
        start.n = QStringLiteral("0.711");
        m_dialog->setFormula(TFormAddModifyFormula::Purpose::Add, QStringLiteral("广西"),
                             QStringLiteral("南宁"), start);
        m_dialog->show();
    }
    // Releases the owner alone; m_dialog keeps its old value until the next init() assigns it and
    // must not be used in between.
    void cleanup() { m_owner.reset(); }

    void typedRowsAreSaved_data() {
        QTest::addColumn<QStringList>("rows");  // title, source, P low, P high, t low, t high
        QTest::addColumn<QStringList>("saved"); // title, source, stated range
        // The blanks around the title are trimmed on saving, and each filled end becomes one
        // condition, joined by "|" with P before T.
        QTest::newRow("all stated") << QStringList{" 南宁公式 ", "南住建〔2015〕号", "2", "100", "5", "1440"}
                                    << QStringList{"南宁公式", "南住建〔2015〕号", "P≥2|P≤100|T≥5|T≤1440"};
        // Six empty strings: the title falls back to "自定义", while source and range stay empty.
        QTest::newRow("nothing stated") << QStringList(6) << QStringList{"自定义", "", ""};
        // Equal ends collapse, so 2 and 2 give "P=2" and not "P≥2|P≤2"; the blank lower t adds no
        // condition.
        QTest::newRow("one P, an upper t")
            << QStringList{"", "某年鉴", "2", "2", "", "120"} << QStringList{"自定义", "某年鉴", "P=2|T≤120"};
    }
    void typedRowsAreSaved() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, saved);
        fillRows(rows);
        QTest::mouseClick(part<QPushButton>(m_dialog, "ButtonOK"), Qt::LeftButton);
        // Checked ahead of the result, so that a refused OK reports the balloon text and not just
        // a wrong result code.
        QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join('\n')));
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        const TFormulaObject entered = m_dialog->formula();
        // The extra parentheses keep the commas inside the braces from being taken as macro
        // arguments.
        QCOMPARE((QStringList{entered.A_title, entered.A_source, entered.A_validity}), saved);
    }

    void faultsStayInTheDialog_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("balloon");
        // One character over the limit of 60, the shortest title that is refused.
        QTest::newRow("title too long") << QStringList{QString(61, u'题'), "", "", "", "", ""}
                                        << "EditFormulaTitle|出错：标题最多 60 个字符（输入了 61 个）";
        QTest::newRow("P not a number")
            << QStringList{"", "", "2年", "", "", ""} << "EditPeriodLow|出错：适用范围的P 下限应为数：2年";
        // Each end is a valid number by itself; the pair is at fault, and the balloon goes to the
        // upper box.
        QTest::newRow("t ends reversed")
            << QStringList{"", "", "", "", "120", "5"}
            << "EditDurationHigh|出错：适用范围的 t 上限 5 分钟小于下限 120 分钟";
    }
    void faultsStayInTheDialog() {
        QFETCH(QStringList, rows);
        QFETCH(QString, balloon);
        fillRows(rows);
        QTest::mouseClick(part<QPushButton>(m_dialog, "ButtonOK"), Qt::LeftButton);
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(m_shown, QStringList{balloon});
        // The part before the first "|" is the box name, so the focus must land on the same box
        // the balloon points at.
        QCOMPARE(m_dialog->focusWidget()->objectName(), balloon.section(u'|', 0, 0));
        QCOMPARE(rowTexts(), rows); // nothing lost
    }

    // A modified formula shows what it states; a range the rows cannot show ("T>5") survives an edit of P.
    void recordFillsTheRows() {
        TFormulaObject given;
        given.id = QStringLiteral("12");
        given.Formula_Type = 4369;
        given.a1 = QStringLiteral("1");
        given.c = QStringLiteral("2");
        given.b = QStringLiteral("3");
        given.n = QStringLiteral("4");
        given.A_title = QStringLiteral("【存疑】目录公式");
        given.A_source = QStringLiteral("某年鉴");
        given.A_validity = QStringLiteral("P≥2|P≤100|T>5");
        m_dialog->setFormula(TFormAddModifyFormula::Purpose::Modify, QStringLiteral("北京"),
                             QStringLiteral("北京"), given);
        // "T>5" is a strict bound, which neither t row can show, so both stay blank.
        QCOMPARE(rowTexts(), (QStringList{"【存疑】目录公式", "某年鉴", "2", "100", "", ""}));
        QCOMPARE(m_dialog->formula().A_validity, given.A_validity);
        part<QLineEdit>(m_dialog, "EditPeriodHigh")->setText(QStringLiteral("50"));
        // Just the edited upper P changes, 100 to 50; "T>5" is carried over from the record
        // although its rows are blank.
        QCOMPARE(m_dialog->formula().A_validity, QStringLiteral("P≥2|P≤50|T>5"));
        // A user formula titled "自定义" shows an empty title, saved as "自定义" again.
        given.id = QStringLiteral("50001");
        given.A_title = QStringLiteral("自定义");
        m_dialog->setFormula(TFormAddModifyFormula::Purpose::Modify, QStringLiteral("北京"),
                             QStringLiteral("北京"), given);
        QCOMPARE(rowTexts().first(), QString());
        QCOMPARE(m_dialog->formula().A_title, QStringLiteral("自定义"));
    }

    // Through the real clipboard: a formula printed for P=2 fills both P rows, saved as its stated range.
    void pastedSinglePeriodIsKept_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("typedFirst"); // P low, P high typed before the paste
        QTest::addColumn<QString>("validity");
        QTest::newRow("P=2年") << "q=2001/(t+8)^0.711 (P=2年)" << QStringList{"", ""} << "P=2";
        // Here P is still a variable of the formula (lgP), so the paste states no return period
        // and the range stays empty.
        QTest::newRow("no P given") << "q=2001(1+0.811lgP)/(t+8)^0.711" << QStringList{"", ""} << "";
        QTest::newRow("a range typed first stays")
            << "q=2001/(t+8)^0.711 (P=2年)" << QStringList{"1", "3"} << "P≥1|P≤3";
    }
    void pastedSinglePeriodIsKept() {
        QFETCH(QString, clipboard);
        QFETCH(QStringList, typedFirst);
        QFETCH(QString, validity);
        part<QLineEdit>(m_dialog, "EditPeriodLow")->setText(typedFirst[0]);
        part<QLineEdit>(m_dialog, "EditPeriodHigh")->setText(typedFirst[1]);
        QGuiApplication::clipboard()->setText(clipboard);
        // Set up before the click below, because it is what presses the fill button in the dialog
        // that click opens.
        onNextModal([](QWidget* modal) { part<QPushButton>(modal, "ButtonPasteFill")->click(); }, m_dialog);
        part<QPushButton>(m_dialog, "ButtonPasteFormula")->click();
        QCOMPARE(part<QLineEdit>(m_dialog, "Edit_a1_1")->text(), QStringLiteral("2001"));
        QCOMPARE(m_dialog->formula().A_validity, validity);
        QTest::mouseClick(part<QPushButton>(m_dialog, "ButtonOK"), Qt::LeftButton);
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    }

    // The rows sit between the formula and the buttons, inside the closed dialog.
    void rowsFitTheClosedDialog() {
        QWidget* rows = m_dialog->findChild<QWidget*>("PanelFormulaInfo");
        QVERIFY(rows->isVisible());
        QVERIFY(rows->geometry().bottom() < part<QPushButton>(m_dialog, "ButtonOK")->y());
        // bottom() is y + height - 1: a button at y 10 and 5 high ends at 14 and fits a dialog 15
        // high.
        QVERIFY(part<QPushButton>(m_dialog, "ButtonOK")->geometry().bottom() < m_dialog->height());
        QVERIFY(rows->y() >= m_dialog->findChild<QWidget*>("PanelExpression_1")->geometry().bottom());
        // Seen under Xvfb: "适用 t (分钟)：" was cut off at its closing bracket.
        for (const QLabel* label : rows->findChildren<QLabel*>())
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
    }

private:
    // Fixes the row order: title, source, P low, P high, t low, t high. The data tables,
    // fillRows() and rowTexts() all count on it, so a change here means changing the rows of data
    // too.
    QList<QLineEdit*> rowBoxes() const {
        QList<QLineEdit*> boxes;
        for (const char* name : {"EditFormulaTitle", "EditFormulaSourth", "EditPeriodLow", "EditPeriodHigh",
                                 "EditDurationLow", "EditDurationHigh"})
            boxes << part<QLineEdit>(m_dialog, name);
        return boxes;
    }
    void fillRows(const QStringList& texts) {
        const QList<QLineEdit*> boxes = rowBoxes();
        // value(i) yields an empty string past the end of the list, so a shorter list clears the
        // remaining boxes.
        for (qsizetype i = 0; i < boxes.size(); ++i)
            boxes[i]->setText(texts.value(i));
    }
    QStringList rowTexts() const {
        QStringList texts;
        for (const QLineEdit* box : rowBoxes())
            texts << box->text();
        return texts;
    }

    std::unique_ptr<QWidget> m_owner;
    TFormAddModifyFormula* m_dialog = nullptr;
    QStringList m_shown;
};

// Supplies main() for this test program. The .moc include after it is needed because a Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TestFormulaInfoFields)
#include "tst_formulainfofields.moc"
