#include "fakeformulacatalogue.h"
#include "ui/common/formulachooser.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

// The chooser offers what the catalogue holds and hands out the selection the main window would run.
class TestFormulaChooser : public QObject {
    Q_OBJECT

private slots:
    void init();
    void offersProvincesCitiesAndFormulas();
    void automaticCityHasOneEntry();
    void chooseSelectsAndSignalsOnce();

private:
    FakeFormulaCatalogue m_catalogue;
};

void TestFormulaChooser::init() {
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
    QCOMPARE(source.at(3, 10).formulaTitle, QStringLiteral("P<5"));
    QCOMPARE(source.at(10, 10).formulaTitle, QStringLiteral("P≥5"));
}

void TestFormulaChooser::chooseSelectsAndSignalsOnce() {
    FormulaChooser chooser(m_catalogue);
    QSignalSpy changed(&chooser, &FormulaChooser::selectionChanged);
    chooser.choose("北京", "北京", 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(chooser.selection().chosenEntry, 1);
}

QTEST_MAIN(TestFormulaChooser)
#include "tst_formulachooser.moc"
