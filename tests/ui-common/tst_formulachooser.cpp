#include "fakeformulacatalogue.h"
#include "ui/common/formulachooser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

// The chooser offers what the catalogue holds and hands out the selection the main window would run.
class TestFormulaChooser : public QObject {
    Q_OBJECT

private slots:
    void init();
    void offersProvincesCitiesAndFormulas();
    void automaticCityHasOneEntry();
    void chooseSelectsAndSignalsOnce();
    void fullNamesAreReadable_data();
    void fullNamesAreReadable();
    void catalogueErrorIsShownAndChoosingGoesOn_data();
    void catalogueErrorIsShownAndChoosingGoesOn();

private:
    FakeFormulaCatalogue m_catalogue;
};

void TestFormulaChooser::init() {
    // Qt Test runs init() before each test function; without this reset the rows would pile up
    // from test to test.
    m_catalogue = FakeFormulaCatalogue();
    m_catalogue.add("北京", "北京", 4369, "2011", "0.811", "8", "0.711", "旧公式");
    m_catalogue.add("北京", "北京", 4369, "1602", "1.032", "11.593", "0.681", "新公式");
    m_catalogue.add("广东", "广州", 4369, "3000", "0.5", "10", "0.7", "P<5", "P<5");
    m_catalogue.add("广东", "广州", 4369, "3200", "0.5", "10", "0.7", "P≥5", "P≥5");
    m_catalogue.automatic.insert({"广东", "广州"}, AutoCityRow{1, CalcType::Condition});
}

void TestFormulaChooser::offersProvincesCitiesAndFormulas() {
    FormulaChooser chooser(m_catalogue);
    auto* formulas = chooser.findChild<QComboBox*>("ComboFormula");
    QCOMPARE(chooser.findChild<QComboBox*>("ComboProvince")->currentText(), QStringLiteral("北京"));
    QCOMPARE(formulas->count(), 2);
    formulas->setCurrentIndex(1);
    const IntensitySelection selection = chooser.selection();
    // Entries count from 0: the second 北京 row, with a1 1602, is entry 1.
    QCOMPARE(selection.chosenEntry, 1);
    QCOMPARE((*selection.formulas)[1]->a1, QStringLiteral("1602"));
    QVERIFY(selection.label.startsWith(QStringLiteral("北京 北京 ")));
}

void TestFormulaChooser::automaticCityHasOneEntry() {
    FormulaChooser chooser(m_catalogue);
    chooser.choose("广东", "广州", 0);
    auto* formulas = chooser.findChild<QComboBox*>("ComboFormula");
    QCOMPARE(formulas->count(), 1);
    const IntensitySource source(chooser.selection());
    QVERIFY(source.isAutomatic());
    // Only the first argument differs between the two calls: 3 selects the P<5 formula, 10 the P≥5
    // one.
    QCOMPARE(source.at(3, 10).formulaTitle, QStringLiteral("P<5"));
    QCOMPARE(source.at(10, 10).formulaTitle, QStringLiteral("P≥5"));
}

void TestFormulaChooser::chooseSelectsAndSignalsOnce() {
    FormulaChooser chooser(m_catalogue);
    // Attached after construction, so signals sent while the chooser is being built are not
    // counted.
    QSignalSpy changed(&chooser, &FormulaChooser::selectionChanged);
    chooser.choose("北京", "北京", 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(chooser.selection().chosenEntry, 1);
}

void TestFormulaChooser::fullNamesAreReadable_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("wholeInTheBox"); // else in the list, the entry's tooltip and the box's
    QTest::newRow("city") << "ComboCity" << true;
    QTest::newRow("formula") << "ComboFormula" << false;
}

// 广州's and 深圳's names are longer than the box was when it first showed 北京: the city box widens to the
// longest; a formula's title longer than the box can be is whole in the opened list and in the tooltips.
void TestFormulaChooser::fullNamesAreReadable() {
    QFETCH(QString, box);
    QFETCH(bool, wholeInTheBox);
    const QString longCity = QStringLiteral("广州（番禺区、南沙区 短历时）");
    const QString longTitle = QStringLiteral(
        "2021年修编 番禺区、南沙区 短历时 5≤t≤180 P=2~100年（番禺气象站1981–2020年资料，报告简本表7）");
    m_catalogue.add("广东", longCity, 4369, "3000", "0.5", "10", "0.7", longTitle);
    m_catalogue.add("广东", "深圳（中部流域和水系）单一重现期插值", 4369, "3000", "0.5", "10", "0.7", "深圳");
    QWidget window;
    auto* chooser = new FormulaChooser(m_catalogue, &window);
    (new QVBoxLayout(&window))->addWidget(chooser);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    chooser->choose("广东", longCity, 0);
    auto* combo = chooser->findChild<QComboBox*>(box);
    const QString text = combo->currentText();
    QVERIFY(text.contains(box == u"ComboCity" ? longCity : longTitle));
    QCOMPARE(combo->toolTip(), text);
    for (int i = 0; i < combo->count(); ++i)
        QCOMPARE(combo->itemData(i, Qt::ToolTipRole).toString(), combo->itemText(i));
    const int needed = combo->fontMetrics().horizontalAdvance(text);
    if (wholeInTheBox) {
        for (int i = 0; i < combo->count(); ++i)
            QTRY_VERIFY2(combo->width() > combo->fontMetrics().horizontalAdvance(combo->itemText(i)),
                         qPrintable(combo->itemText(i)));
    } else {
        QVERIFY(combo->width() < needed); // the window need not be as wide as the longest title
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        QVERIFY(combo->view()->width() > needed);
        combo->hidePopup();
    }
}

void TestFormulaChooser::catalogueErrorIsShownAndChoosingGoesOn_data() {
    QTest::addColumn<QString>("box");  // the one the user changes while the catalogue fails
    QTest::addColumn<QString>("city"); // chosen before; the user goes back to it
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("formulasBack"); // entries once back
    QTest::newRow("province: its cities fail") << "ComboProvince"
                                               << "北京"
                                               << "广东" << 2;
    QTest::newRow("city: its formulas fail") << "ComboCity"
                                             << "广州"
                                             << "深圳" << 1;
}

// A catalogue that fails under a change of province or city: the message over the window, no formula
// chosen, and once the catalogue reads again the lists follow the user as before.
void TestFormulaChooser::catalogueErrorIsShownAndChoosingGoesOn() {
    QFETCH(QString, box);
    QFETCH(QString, city);
    QFETCH(QString, failing);
    QFETCH(int, formulasBack);
    m_catalogue.add("广东", "深圳", 4369, "1500", "0.6", "9", "0.6", "深圳一");
    QWidget window;
    window.setWindowTitle(QStringLiteral("设计暴雨"));
    auto* chooser = new FormulaChooser(m_catalogue, &window);
    (new QVBoxLayout(&window))->addWidget(chooser);
    auto* changedBox = chooser->findChild<QComboBox*>(box);
    auto* formulas = chooser->findChild<QComboBox*>("ComboFormula");
    const QString province = city == u"北京" ? QStringLiteral("北京") : QStringLiteral("广东");
    chooser->choose(province, city, 0);
    const QString before = changedBox->currentText();

    QStringList shown;
    QTimer closer;
    connect(&closer, &QTimer::timeout, &closer, [&shown] {
        if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << message->windowTitle() + u'|' + message->text();
            message->buttons().constFirst()->click();
        }
    });
    closer.start(10);
    QSignalSpy changed(chooser, &FormulaChooser::selectionChanged);
    m_catalogue.failure = QStringLiteral("无法读取公式库：数据库已损坏");
    changedBox->setCurrentIndex(changedBox->findText(failing));
    QCOMPARE(shown, QStringList{QStringLiteral("设计暴雨|无法读取公式库：数据库已损坏")});
    QCOMPARE(changed.count(), 1);
    QVERIFY(!chooser->hasFormula());

    m_catalogue.failure.clear();
    changedBox->setCurrentIndex(changedBox->findText(before));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(formulas->count(), formulasBack);
    QVERIFY(chooser->hasFormula());
    QCOMPARE(shown.size(), 1);
}

QTEST_MAIN(TestFormulaChooser)
#include "tst_formulachooser.moc"
