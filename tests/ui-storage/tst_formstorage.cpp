/*
 * Types into the storage window's named fields, presses Enter or its button, and compares
 * result(), resultText(), the chart and the fault label with expected values. Qt Test calls init()
 * before each test, so each starts from a catalogue holding one Beijing formula and makes a window
 * of its own. The usual order is choose() for the formula, then any fields that fill() leaves
 * alone, then fill(), which types a complete valid catchment and presses calculate. The bad-input
 * test starts from such a result, so it also shows that a failed calculation clears the earlier
 * one.
 */
#include "fakeformulacatalogue.h"
#include "programrun.h"
#include "ui/storage/tformstorage.h"
#include "windowchildren.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The window "调蓄池计算" driven through its widgets: the command line's numbers, faults, chart, export.
class TestFormStorage : public QObject {
    Q_OBJECT

private slots:
    void init();
    void givesTheCommandLinesNumbers();
    void opensWithoutAFault();
    void badInputIsNamedAndKept();
    void chartShowsTheChosenPeriod();
    void oldEstimatesAreLabelled();
    void enterInAnyFieldCalculates_data();
    void enterInAnyFieldCalculates();
    void segmentCatchmentIsNamed();
    void exportsCsvXlsxAndDocx();
    void fitsTheScreen();
    void longStormsRunOffTheWindowThread();
    void longStormsCanBeCancelled();

private:
    void fill(TFormStorage& window);
    FakeFormulaCatalogue m_catalogue;
};

namespace {
// The lines of a result without the storm's label, which names the formula as each side chose it.
QStringList withoutLabel(const QString& text) {
    // Only the line beginning with "设计暴雨：" is cut, and it keeps everything from "，芝加哥" on, so the
    // storm's method and settings are still compared. If that text is missing, indexOf gives -1
    // and mid(-1) returns the whole line, which brings the label back into the comparison.
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (line.startsWith(QStringLiteral("设计暴雨：")))
            line = line.mid(line.indexOf(QStringLiteral("，芝加哥")));
    }
    return lines;
}
} // namespace

// A fresh catalogue for every test, so nothing one test adds reaches the next. The formula's
// numbers are the ones givesTheCommandLinesNumbers() passes on the command line (4369, 2001,
// 0.811, 8, 0.711); change both together.
void TestFormStorage::init() {
    m_catalogue = FakeFormulaCatalogue();
    m_catalogue.add("北京", "北京", 4369, "2001", "0.811", "8", "0.711", "经典");
}

// Ends with a click on calculate but does not check the outcome, because oldEstimatesAreLabelled()
// expects a fault from it. It does not touch the storm length, the time step or the old estimates,
// so a test sets those before calling it and they take part in the calculation.
void TestFormStorage::fill(TFormStorage& window) {
    type(child<QLineEdit>(window, "EditRepeatYears"), "2,5,10");
    type(child<QLineEdit>(window, "EditPeakRatio"), "0.4");
    type(child<QLineEdit>(window, "EditArea"), "10");
    type(child<QLineEdit>(window, "EditPsi"), "0.6");
    type(child<QLineEdit>(window, "EditTc"), "15");
    type(child<QLineEdit>(window, "EditOutflow"), "500");
    type(child<QLineEdit>(window, "EditEmptyFlow"), "100");
    type(child<QLineEdit>(window, "EditEfficiency"), "0.5");
    type(child<QLineEdit>(window, "EditDownstream"), "90");
    // Every field has to be typed before this click, as the window calculates from what the boxes
    // hold at that moment.
    QTest::mouseClick(child<QPushButton>(window, "ButtonCalculate"), Qt::LeftButton);
}

void TestFormStorage::givesTheCommandLinesNumbers() {
    TFormStorage window(m_catalogue);
    window.choose("北京", "北京", 0);
    fill(window);
    QVERIFY(window.result().has_value());
    // The arguments repeat the values typed by fill() one for one. A value changed there has to be
    // changed here too, or the two texts differ for a reason that has nothing to do with the
    // window.
    const ProgramOutcome cli = runProgram(
        QStringLiteral(PLUVANE_CALC_PATH),
        {"storage", "--type",       "4369",  "--a1",         "2001",   "--c",     "0.811", "--b",
         "8",       "--n",          "0.711", "--P",          "2,5,10", "--r",     "0.4",   "--F-ha",
         "10",      "--psi",        "0.6",   "--tc",         "15",     "--Q-out", "500",   "--empty-flow",
         "100",     "--efficiency", "0.5",   "--downstream", "90"});
    // Checked before the texts are compared, so a program that rejects its arguments shows its own
    // message instead of a long difference.
    QCOMPARE(cli.err, QString());
    QCOMPARE(withoutLabel(window.resultText()), withoutLabel(cli.out));
    QCOMPARE(child<QPlainTextEdit>(window, "MemoResults")->toPlainText(), window.resultText());
    // fill() gives a downstream capacity of 90 against an outflow of 500, so the warning has to
    // appear.
    QVERIFY(window.resultText().contains(QStringLiteral("超过下游管渠排水能力 90 L/s")));
}

void TestFormStorage::opensWithoutAFault() {
    TFormStorage window(m_catalogue);
    window.choose("北京", "北京", 0);
    QVERIFY(!window.result().has_value());
    // isHidden() asks about the label's own flag. The window is never shown here, so isVisible()
    // would be false for any child and would prove nothing.
    QVERIFY(child<QLabel>(window, "LabelFault")->isHidden());
    QVERIFY(
        child<QPlainTextEdit>(window, "MemoResults")->toPlainText().contains(QStringLiteral("后按“计算”")));
}

void TestFormStorage::badInputIsNamedAndKept() {
    TFormStorage window(m_catalogue);
    // Needed for the isVisible() check below, which is true only when the label and all its
    // parents are shown.
    window.show();
    window.choose("北京", "北京", 0);
    fill(window);
    QVERIFY(window.result().has_value());
    auto* tc = child<QLineEdit>(window, "EditTc");
    // "0" reads as a number but breaks the rule that tc is greater than 0, so this reaches the
    // range check; "abc" further down stops earlier, at the number check.
    type(tc, "0");
    QTest::keyClick(tc, Qt::Key_Return);
    QVERIFY(!window.result().has_value());
    QCOMPARE(child<QLabel>(window, "LabelFault")->text(), QStringLiteral("集水时间tc应大于 0：0"));
    QVERIFY(child<QLabel>(window, "LabelFault")->isVisible());
    QCOMPARE(tc->text(), QStringLiteral("0"));
    // A fault must not leave old numbers beside it: the text, the CSV button and the chart are all
    // cleared, although a valid result was on show a moment ago.
    QVERIFY(child<QPlainTextEdit>(window, "MemoResults")->toPlainText().isEmpty());
    QVERIFY(!child<QPushButton>(window, "ButtonExportCsv")->isEnabled());
    QVERIFY(child<QChartView>(window, "ChartStorage")->chart()->series().isEmpty());
    type(tc, "abc");
    QTest::keyClick(tc, Qt::Key_Return);
    QCOMPARE(child<QLabel>(window, "LabelFault")->text(), QStringLiteral("集水时间tc应为数值：abc"));
    // A decimal comma gets its own hint. In this window commas separate return periods, so "1,5"
    // must be refused here and not read as 1.5 or as 1.
    type(tc, "1,5");
    QTest::keyClick(tc, Qt::Key_Return);
    QCOMPARE(child<QLabel>(window, "LabelFault")->text(),
             QStringLiteral("集水时间tc应为数值：1,5（小数点应为“.”，不用逗号）"));
    QCOMPARE(tc->text(), QStringLiteral("1,5"));
    // A valid value brings the result back and hides the label, so a fault does not outlast its
    // cause.
    type(tc, "15");
    QTest::keyClick(tc, Qt::Key_Return);
    QVERIFY(window.result().has_value());
    QVERIFY(child<QLabel>(window, "LabelFault")->isHidden());
}

void TestFormStorage::chartShowsTheChosenPeriod() {
    TFormStorage window(m_catalogue);
    window.choose("北京", "北京", 0);
    fill(window);
    QChart* chart = child<QChartView>(window, "ChartStorage")->chart();
    auto* period = child<QComboBox>(window, "ComboPeriod");
    QCOMPARE(period->count(), 3);
    // Three periods were typed, 2, 5 and 10, and the last one is selected after a calculation;
    // index 2 is P = 10.
    QCOMPARE(period->currentIndex(), 2);
    QCOMPARE(chart->series().size(), 3);
    // Index i runs in the order the periods were typed, the same as in the combo box. Three
    // decimals is how the title writes V, so the texts can be compared as they are.
    const auto volume = [&](int i) {
        return QString::number(window.result()->series[i].shaving.volumeM3, 'f', 3);
    };
    QCOMPARE(chart->title(), QStringLiteral("P = 10 年：V = %1 m³").arg(volume(2)));
    // No click on calculate follows: choosing a period alone has to redraw the chart from the
    // result already held.
    period->setCurrentIndex(0);
    QCOMPARE(chart->title(), QStringLiteral("P = 2 年：V = %1 m³").arg(volume(0)));
    // Seen under Xvfb: until the limit is reached the outflow, drawn later, hid the inflow under it.
    const auto* in = qobject_cast<QLineSeries*>(chart->series()[0]);
    const auto* out = qobject_cast<QLineSeries*>(chart->series()[1]);
    QCOMPARE(in->name(), QStringLiteral("进流"));
    QCOMPARE(out->name(), QStringLiteral("出流"));
    // With a pen wider by 2, the inflow still shows a strip of 1 on each side where both lines run
    // along the same points.
    QVERIFY(in->pen().widthF() >= out->pen().widthF() + 2);
}

void TestFormStorage::oldEstimatesAreLabelled() {
    TFormStorage window(m_catalogue);
    window.choose("北京", "北京", 0);
    // Checked before typing, because Qt disables the contents of a checkable group box while it is
    // unchecked.
    child<QGroupBox>(window, "GroupOldThrottle")->setChecked(true);
    type(child<QLineEdit>(window, "EditOldAlpha"), "0.3");
    type(child<QLineEdit>(window, "EditOldB"), "8");
    type(child<QLineEdit>(window, "EditOldThrottleN"), "0.7");
    type(child<QLineEdit>(window, "EditOldQi"), "72");
    // fill() replaces only the catchment's fields, so the four estimate values typed above are
    // still there when it presses calculate.
    fill(window);
    // t is missing: named, nothing computed.
    QCOMPARE(child<QLabel>(window, "LabelFault")->text(), QStringLiteral("请输入脱过系数法的t（min）"));
    type(child<QLineEdit>(window, "EditOldT"), "20");
    QTest::mouseClick(child<QPushButton>(window, "ButtonCalculate"), Qt::LeftButton);
    QVERIFY(window.resultText().contains(QStringLiteral(
        "GB 50014-2006（2016年版）第4.14.5条，旧规范；现行标准为 GB 50014-2021 第5.14节与 GB 51174")));
    // The volume belongs to exactly these inputs: α 0.3, b 8, n 0.7, Qi 72 and t 20. Changing one
    // of them means working out a new expected value.
    QVERIFY(window.resultText().contains(QStringLiteral("V = 1067.6 m³")));
}

// Qt Test calls this first and then runs enterInAnyFieldCalculates() once for each row. The row is
// named after the field, so a failure says which box ignored Enter.
void TestFormStorage::enterInAnyFieldCalculates_data() {
    QTest::addColumn<QString>("field");
    for (const char* name :
         {"EditRepeatYears", "EditArea", "EditTc", "EditOutflow", "EditFreeboard", "EditOldD",
          "EditOldSeparateBeta", "EditOldTi", "EditOldQdr", "EditOldAlpha", "EditOldT"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Enter in a field computes, on every page: the estimates' fields as the catchment's.
void TestFormStorage::enterInAnyFieldCalculates() {
    QFETCH(QString, field);
    TFormStorage window(m_catalogue);
    window.show();
    window.choose("北京", "北京", 0);
    // Each list holds field names and values in turn, and the loop below steps by two: in the
    // first list, i = 2 types "1.2" into EditOldSeparateBeta. A list must therefore have an even
    // length.
    const QList<std::pair<const char*, QStringList>> boxes{
        {"GroupOldSeparate", {"EditOldD", "6", "EditOldSeparateBeta", "1.2"}},
        {"GroupOldCombined",
         {"EditOldTi", "1", "EditOldN", "5", "EditOldN0", "3", "EditOldQdr", "0.1", "EditOldCombinedBeta",
          "1.2"}},
        {"GroupOldThrottle",
         {"EditOldAlpha", "0.3", "EditOldB", "8", "EditOldThrottleN", "0.7", "EditOldQi", "72", "EditOldT",
          "20"}}};
    for (const auto& [box, values] : boxes) {
        // All three groups are switched on, so a row may name a field on any page and still find
        // it enabled.
        child<QGroupBox>(window, box)->setChecked(true);
        for (qsizetype i = 0; i < values.size(); i += 2)
            type(child<QLineEdit>(window, values[i].toLatin1().constData()), values[i + 1]);
    }
    fill(window);
    QVERIFY(window.result().has_value());
    auto* tc = child<QLineEdit>(window, "EditTc");
    // A failed calculation empties the result first. Without this step the result left by fill()
    // would satisfy the last checks even if Enter did nothing.
    type(tc, "0");
    QTest::keyClick(tc, Qt::Key_Return);
    QVERIFY(!window.result().has_value());
    type(tc, "15");
    auto* edit = child<QLineEdit>(window, field.toLatin1().constData());
    QVERIFY(edit->isEnabled());
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(window.result().has_value());
    // One estimate for each of the three groups, so Enter in one field computes all the pages and
    // not just its own.
    QCOMPARE(window.result()->oldEstimates.size(), 3);
}

void TestFormStorage::segmentCatchmentIsNamed() {
    TFormStorage window(m_catalogue);
    window.choose("北京", "北京", 0);
    // The values arrive by call and not by typing, and fill() is avoided in this test because it
    // would overwrite the area, psi and tc given here.
    window.setCatchment(4.5, 0.6111111111111112, 11.20205227632, QStringLiteral("管渠计算表管段 C 出口"));
    // All the digits are kept in the box, since the calculation reads its text back. Shown as
    // 0.611, psi would no longer equal the value given, and the check on the catchment below would
    // fail.
    QCOMPARE(child<QLineEdit>(window, "EditPsi")->text(), QStringLiteral("0.6111111111111112"));
    type(child<QLineEdit>(window, "EditOutflow"), "300");
    QTest::mouseClick(child<QPushButton>(window, "ButtonCalculate"), Qt::LeftButton);
    QCOMPARE(window.result()->design.catchment.psi, 0.6111111111111112);
    QVERIFY(window.resultText().contains(QStringLiteral("汇水范围：管渠计算表管段 C 出口。")));
    // Typing another F makes the catchment the user's own.
    type(child<QLineEdit>(window, "EditArea"), "5");
    QTest::mouseClick(child<QPushButton>(window, "ButtonCalculate"), Qt::LeftButton);
    QVERIFY(!window.resultText().contains(QStringLiteral("汇水范围")));
}

void TestFormStorage::exportsCsvXlsxAndDocx() {
    QTemporaryDir folder;
    TFormStorage window(m_catalogue);
    window.choose("北京", "北京", 0);
    fill(window);
    // The ending of the name chooses the format, and an empty string from exportTo() means
    // success.
    for (const char* name : {"a.csv", "a.xlsx", "a.docx"})
        QCOMPARE(window.exportTo(folder.filePath(name)), QString());
    QFile csv(folder.filePath("a.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    QVERIFY(text.contains(QStringLiteral("时间(min),进流(L/s),出流(L/s),存水(m³)")));
    // series[2] is P = 10, the third of the periods that fill() types.
    QVERIFY(text.contains(QString::number(window.result()->series[2].shaving.volumeM3, 'f', 3)));
    // The size only rules out an empty or stub file; the contents of the workbook and the document
    // are not read here.
    QVERIFY(QFile(folder.filePath("a.xlsx")).size() > 1000);
    QVERIFY(QFile(folder.filePath("a.docx")).size() > 1000);
    // The folder "missing" does not exist and is not made on the way: the export has to return a
    // message.
    QCOMPARE(window.exportTo(folder.filePath("missing/a.csv")).isEmpty(), false);
}

// Every input and button on the screen it opens on (the small desktop, and 1920 × 1080 at 150 %), and the
// chart keeps most of the height: a tab widget as tall as the old estimates' page once left it a sliver.
void TestFormStorage::fitsTheScreen() {
    TFormStorage window(m_catalogue);
    window.resize(1100, 700);
    window.show();
    // The layout has its real sizes only once the window is exposed, so the chart is measured
    // after this.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int chart = child<QChartView>(window, "ChartStorage")->height();
    QVERIFY2(chart >= window.height() / 2,
             qPrintable(QStringLiteral("%1 of %2").arg(chart).arg(window.height())));
    // The available geometry leaves out panels and taskbars. minimumSizeHint() is the smallest
    // size the layout accepts, so if that fits, the user can shrink the window until everything is
    // reachable.
    const QRect screen = window.screen()->availableGeometry();
    QVERIFY2(window.minimumSizeHint().width() <= screen.width() &&
                 window.minimumSizeHint().height() <= screen.height(),
             qPrintable(QStringLiteral("%1×%2 on %3×%4")
                            .arg(window.minimumSizeHint().width())
                            .arg(window.minimumSizeHint().height())
                            .arg(screen.width())
                            .arg(screen.height())));
}

// 30 day-long storms at 1 min: a worker thread, its progress shown, the same numbers as on the window's own.
void TestFormStorage::longStormsRunOffTheWindowThread() {
    TFormStorage window(m_catalogue);
    window.show();
    window.choose("北京", "北京", 0);
    type(child<QLineEdit>(window, "EditStormLength"), "1440");
    type(child<QLineEdit>(window, "EditTimeStep"), "1");
    fill(window);
    QVERIFY(window.result().has_value()); // 3 × 1440 blocks: on the window's thread
    const double fiveYear = window.result()->series[1].shaving.volumeM3;
    QStringList periods;
    // The loop writes 2 to 31, so P = 5 stands at index 3 here, while it was at index 1 in
    // "2,5,10"; the comparison below relies on both places.
    for (int P = 1; P <= 30; ++P)
        periods << QString::number(P + 1);
    type(child<QLineEdit>(window, "EditRepeatYears"), periods.join(u','));
    QTest::mouseClick(child<QPushButton>(window, "ButtonCalculate"), Qt::LeftButton);
    // Looked up with no wait, so the click itself has to create the dialog before it returns.
    QVERIFY(window.findChild<QProgressDialog*>("DialogProgress"));
    QTRY_VERIFY_WITH_TIMEOUT(window.result().has_value(), 30000);
    QCOMPARE(window.result()->series.size(), 30);
    QCOMPARE(window.result()->series[3].P, 5.0);
    QCOMPARE(window.result()->series[3].shaving.volumeM3, fiveYear);
    // Polled, because the dialog may go a little later than the result arrives.
    QTRY_VERIFY(!window.findChild<QProgressDialog*>("DialogProgress"));
}

void TestFormStorage::longStormsCanBeCancelled() {
    TFormStorage window(m_catalogue);
    window.show();
    window.choose("北京", "北京", 0);
    QStringList periods;
    for (int P = 1; P <= 100; ++P)
        periods << QString::number(P);
    type(child<QLineEdit>(window, "EditRepeatYears"), periods.join(u','));
    type(child<QLineEdit>(window, "EditStormLength"), "10000");
    type(child<QLineEdit>(window, "EditTimeStep"), "1");
    fill(window);
    auto* progress = window.findChild<QProgressDialog*>("DialogProgress");
    QVERIFY(progress);
    // The search takes no name, as the cancel button is the push button a QProgressDialog holds.
    QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    // Cancelling is a request to work under way elsewhere, so the message is waited for.
    // Afterwards there is no result, and the typed storm length stays for another try.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(window, "LabelFault")->text(), QStringLiteral("已取消计算"),
                              10000);
    QVERIFY(!window.result().has_value());
    QCOMPARE(child<QLineEdit>(window, "EditStormLength")->text(), QStringLiteral("10000"));
}

// The .moc include after this is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the test's meta-object code is not linked.
QTEST_MAIN(TestFormStorage)
#include "tst_formstorage.moc"
