// Every official 深圳 depth cell comes back from the zone's table as the table and storm windows show it: in
// q, in i and in H, to the rounding the publication prints. With the older factor (q = i ÷ 0.006) each one is
// 0.2 % high, which is why the standard's q = 167·i is the default.
#include "builtcatalogue.h"
#include "calc/storms/depthcurve.h"
#include "calc/tables/intensitytable.h"
#include "officialdepths.h"

#include <QMap>
#include <QTest>
#include <cmath>

namespace {
// The catalogue keeps q = 167·H/t to four decimals: i and H carry that rounding, divided by 167.
constexpr double StoredQRounding = 0.5e-4;

QString threeDecimals(double value) {
    return QString::number(value, 'f', 3);
}
} // namespace

class CatalogueOfficialUnits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_catalogue = std::make_unique<BuiltCatalogue>();
        for (const OfficialDepth& depth : readOfficialDepths())
            m_zones[depth.zone] << depth;
        QCOMPARE(m_zones.size(), 4);
    }

    void everyCellInEveryUnit_data() {
        QTest::addColumn<QString>("zone");
        for (const QString& zone : m_zones.keys())
            QTest::newRow(qPrintable(zone)) << zone;
    }

    void everyCellInEveryUnit() {
        QFETCH(QString, zone);
        const QList<OfficialDepth>& depths = m_zones[zone];
        const IntensitySource source = sourceOf(zone, IntensityConversion());
        QList<double> periods, durations;
        for (const OfficialDepth& depth : depths) {
            if (!periods.contains(depth.repeatYear))
                periods << depth.repeatYear;
            if (!durations.contains(depth.stormTime))
                durations << depth.stormTime;
        }
        const IntensityTable table = buildIntensityTable(source, periods, durations);
        QStringList failures;
        for (const OfficialDepth& depth : depths) {
            const qsizetype row = durations.indexOf(depth.stormTime);
            const qsizetype column = periods.indexOf(depth.repeatYear);
            const double H = depth.depth.toDouble();
            const double t = depth.stormTime;
            const std::optional<double> q = table.value(row, column, TableUnit::Q);
            const std::optional<double> i = table.value(row, column, TableUnit::IPerMinute);
            const std::optional<double> h = table.value(row, column, TableUnit::Depth);
            if (!q || !i || !h) {
                failures << depth.name() + QStringLiteral(": empty cell");
                continue;
            }
            if (std::abs(*q - depth.officialQ()) > StoredQRounding + 1e-9)
                failures << depth.name() + QStringLiteral(": q %1").arg(*q, 0, 'f', 4);
            if (std::abs(*i - H / t) > StoredQRounding / 167 + 1e-12)
                failures << depth.name() + QStringLiteral(": i %1").arg(*i, 0, 'f', 6);
            if (threeDecimals(*h) != depth.depth)
                failures << depth.name() + QStringLiteral(": H %1").arg(*h, 0, 'f', 4);
            // A design storm's depth-duration curve is the same H.
            const double stormDepth = DepthCurve(source, depth.repeatYear).at(t);
            if (threeDecimals(stormDepth) != depth.depth)
                failures << depth.name() + QStringLiteral(": storm H %1").arg(stormDepth, 0, 'f', 4);
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    }

    // The older factor reads the same stored q as 1/0.006 = 166.67 per mm/min: every depth 167/166.67 high.
    void olderFactorIsTwoPerMilleHigh() {
        for (auto zone = m_zones.cbegin(); zone != m_zones.cend(); ++zone) {
            const IntensitySource source = sourceOf(zone.key(), IntensityConversion::legacy());
            for (const OfficialDepth& depth : zone.value()) {
                const double H = DepthCurve(source, depth.repeatYear).at(depth.stormTime);
                const double percent = (H / depth.depth.toDouble() - 1) * 100;
                QVERIFY2(percent > 0.19 && percent < 0.21,
                         qPrintable(depth.name() + QStringLiteral(": %1 %").arg(percent)));
            }
        }
    }

    // The figure a storm over the western zone shows: 5 years, 120 minutes.
    void westernStormDepth() {
        const QString zone = QStringLiteral("深圳（西部流域和水系）");
        QCOMPARE(threeDecimals(DepthCurve(sourceOf(zone, IntensityConversion()), 5).at(120)),
                 QStringLiteral("103.472"));
        QCOMPARE(threeDecimals(DepthCurve(sourceOf(zone, IntensityConversion::legacy()), 5).at(120)),
                 QStringLiteral("103.679"));
    }

private:
    IntensitySource sourceOf(const QString& zone, IntensityConversion conversion) const {
        const CatalogueEntry* city = m_catalogue->entry(QStringLiteral("广东"), zone);
        if (!city)
            throw std::runtime_error("no catalogue entry for the zone");
        IntensitySelection selection = m_catalogue->selectionOf(*city, 0);
        selection.conversion = conversion;
        return IntensitySource(selection);
    }

    std::unique_ptr<BuiltCatalogue> m_catalogue;
    QMap<QString, QList<OfficialDepth>> m_zones;
};

QTEST_GUILESS_MAIN(CatalogueOfficialUnits)
#include "tst_catalogueofficialunits.moc"
