// Formulas whose published form is known, run as the user runs them (the city's path, or the formula chosen
// by hand), give the q of that form: the corrected 广州 total formula and every city of the fourth pass.
#include "builtcatalogue.h"
#include "calculationprobe.h"

#include <QTest>
#include <cmath>

namespace {
// q = a1(1 + c·lgP)/(t + b)^n in L/(s·ha), computed here from the published numbers, not by the program.
double styleOne(double a1, double c, double b, double n, double p, double t) {
    return a1 * (1 + c * std::log10(p)) / std::pow(t + b, n);
}
} // namespace

class CataloguePublished : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void publishedForm_data();
    void publishedForm();

private:
    std::unique_ptr<BuiltCatalogue> m_catalogue;
};

void CataloguePublished::initTestCase() {
    m_catalogue = std::make_unique<BuiltCatalogue>();
}

void CataloguePublished::publishedForm_data() {
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("city");
    QTest::addColumn<int>("entry"); // chooser entry, for a city without an automatic path
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("tolerance"); // the report shows q to three decimals

    QTest::newRow("广州 中心城区 短历时 总公式, corrected a1 and b")
        << "广东"
        << "广州（中心城区 总公式）" << 0 << 2.0 << 10.0 << styleOne(13290.630, 0.607, 39.126, 0.956, 2, 10)
        << 0.0011;
    QTest::newRow("武汉, i in mm/min")
        << "湖北"
        << "武汉" << 0 << 2.0 << 10.0 << styleOne(9.686, 0.887, 11.23, 0.658, 2, 10) * 167 << 0.0011;
    QTest::newRow("北京 I区 t≤5") << "北京"
                                  << "北京（I区）" << 0 << 5.0 << 5.0
                                  << styleOne(1558, 0.955, 5.551, 0.835, 5, 5) << 0.0011;
    QTest::newRow("北京 I区 t>5") << "北京"
                                  << "北京（I区）" << 0 << 5.0 << 10.0
                                  << styleOne(2719, 0.960, 11.591, 0.902, 5, 10) << 0.0011;
    QTest::newRow("北京 II区 t≤5") << "北京"
                                   << "北京（II区）" << 0 << 10.0 << 5.0
                                   << styleOne(591, 0.893, 1.859, 0.436, 10, 5) << 0.0011;
    QTest::newRow("北京 II区 t>5") << "北京"
                                   << "北京（II区）" << 0 << 10.0 << 30.0
                                   << styleOne(1602, 1.037, 11.593, 0.681, 10, 30) << 0.0011;
    QTest::newRow("上海 式一") << "上海"
                               << "上海（式一）" << 0 << 5.0 << 30.0
                               << styleOne(1600, 0.846, 7.0, 0.656, 5, 30) << 0.0011;
    // a1, b and n are written into the report with five decimals before q is computed from them.
    QTest::newRow("上海 式二, coefficients in P")
        << "上海"
        << "上海（式二）" << 0 << 5.0 << 30.0
        << 5544 * (std::pow(5, 0.3) - 0.42) /
               std::pow(30 + 10 + 7 * std::log10(5), 0.82 + 0.07 * std::log10(5))
        << 0.01;
    QTest::newRow("泉州") << "福建"
                          << "泉州" << 0 << 2.0 << 10.0 << styleOne(1470.505, 0.750, 10.257, 0.604, 2, 10)
                          << 0.0011;
}

void CataloguePublished::publishedForm() {
    QFETCH(QString, province);
    QFETCH(QString, city);
    QFETCH(int, entry);
    QFETCH(double, p);
    QFETCH(double, t);
    QFETCH(double, q);
    QFETCH(double, tolerance);
    const CatalogueEntry* found = m_catalogue->entry(province, city);
    QVERIFY2(found, qPrintable(province + u'/' + city));
    const ProbeResult result =
        runEntry(province, city, found->formulas, m_catalogue->database(), p, t, entry);
    QVERIFY2(result.hasValue(), qPrintable(result.message));
    QVERIFY2(std::abs(result.q - q) <= tolerance,
             qPrintable(QStringLiteral("q = %1, published form gives %2").arg(result.q).arg(q, 0, 'f', 4)));
}

QTEST_GUILESS_MAIN(CataloguePublished)
#include "tst_cataloguepublished.moc"
