// Every chooser entry of every catalogue city, as tables, storms and fits take it through IntensitySource,
// gives at every P and t the whole run's answer: q to the bit, message, title and marks.
#include "builtcatalogue.h"
#include "calc/intensitysource.h"
#include "checkgrid.h"

#include <QTest>

namespace {
// The standard grid, values between and beyond it, and values whose texts carry 15 digits or need rounding.
QList<double> periods() {
    QList<double> values = StandardPeriods;
    values << 0.25 << 0.5 << 1.5 << 2.33 << 4 << 7.1 << 30 << 33.333333333333336 << 99.99 << 200 << 1.0 / 3
           << 0.1 + 0.2 << 2.0000000000000004;
    return values;
}

QList<double> durations() {
    QList<double> values = StandardDurations;
    values << 1 << 2.5 << 7.77 << 12.345678901234567 << 40.1 << 200 << 360 << 1440 << 0.1 + 0.2
           << 10.000000000000002;
    return values;
}
} // namespace

class CatalogueIntensitySource : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_catalogue = std::make_unique<BuiltCatalogue>();
        QVERIFY(!m_catalogue->entries().empty());
    }

    void sourceGivesTheRunsAnswer_data() { addFormulaRows(*m_catalogue); }

    // The source's answer (the run's text path alone where the formula is chosen by hand, the whole run
    // otherwise) is the whole run's, q to the bit, message, title and mark alike.
    void sourceGivesTheRunsAnswer() {
        QFETCH(int, entry);
        QFETCH(int, formula);
        const CatalogueEntry& city = m_catalogue->entries()[entry];
        const IntensitySource source(m_catalogue->selectionOf(city, formula));
        const auto described = [](const IntensityValue& value) {
            return QStringLiteral("%1 \"%2\" %3 %4 \"%5\"")
                .arg(value.q ? QString::number(*value.q, 'g', 17) : QStringLiteral("none"), value.reason,
                     value.formulaTitle)
                .arg(value.outsideCondition)
                .arg(value.rangeWarnings.join(u'；'));
        };
        for (double P : periods()) {
            for (double t : durations()) {
                const QString actual = described(source.at(P, t));
                const QString expected = described(source.runAt(P, t));
                if (actual != expected)
                    QFAIL(qPrintable(QStringLiteral("P=%1 t=%2: source %3, run %4")
                                         .arg(P, 0, 'g', 17)
                                         .arg(t, 0, 'g', 17)
                                         .arg(actual, expected)));
            }
        }
    }

private:
    std::unique_ptr<BuiltCatalogue> m_catalogue;
};

QTEST_GUILESS_MAIN(CatalogueIntensitySource)
#include "tst_catalogueintensitysource.moc"
