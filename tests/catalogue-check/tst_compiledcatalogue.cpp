// Every catalogue formula, compiled once, gives at every P and t the value and the error of the single run's
// text path to the last bit, and none of them needs the text path to do so.
#include "builtcatalogue.h"
#include "calc/compiledformula.h"
#include "calc/flowreport.h"
#include "calc/intensitysource.h"
#include "calc/numbertext.h"
#include "calculationprobe.h"
#include "checkgrid.h"
#include "core/error.h"

#include <QTest>
#include <cmath>
#include <cstring>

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

QString outcome(const std::function<double()>& evaluate) {
    try {
        const double value = evaluate();
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return QStringLiteral("%1 (%2)").arg(value, 0, 'g', 17).arg(bits, 16, 16, QLatin1Char('0'));
    } catch (const Error& error) {
        return QStringLiteral("error \"%1\"").arg(error.message());
    }
}
} // namespace

class CompiledCatalogue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_catalogue = std::make_unique<BuiltCatalogue>();
        QVERIFY(!m_catalogue->entries().empty());
    }

    void compiledEqualsTextPath_data() { addFormulaRows(*m_catalogue); }

    void compiledEqualsTextPath() {
        QFETCH(int, entry);
        QFETCH(int, formula);
        const TFormulaObject& checked = *m_catalogue->entries()[entry].formulas[formula];
        const CompiledFormula compiled = CompiledFormula::compile(checked);
        QVERIFY(compiled.isCompiled());
        for (double P : periods()) {
            for (double t : durations()) {
                const QString expected = outcome([&] { return evaluateFormulaText(checked, P, t); });
                const QString actual = outcome([&] { return compiled.evaluate(P, t); });
                if (actual != expected)
                    QFAIL(qPrintable(QStringLiteral("P=%1 t=%2: compiled %3, text path %4")
                                         .arg(P, 0, 'g', 17)
                                         .arg(t, 0, 'g', 17)
                                         .arg(actual, expected)));
            }
        }
    }

    void compiledGivesTheReportsIntensity_data() { addFormulaRows(*m_catalogue); }

    // Tied to the whole run: where the formula's conditions hold, the compiled value converted to q and
    // rounded to three decimals is the report's q.
    void compiledGivesTheReportsIntensity() {
        QFETCH(int, entry);
        QFETCH(int, formula);
        const TFormulaObject& checked = *m_catalogue->entries()[entry].formulas[formula];
        const CompiledFormula compiled = CompiledFormula::compile(checked);
        for (double P : periodsFor(checked)) {
            for (double t : StandardDurations) {
                const ProbeResult run = runSingleFormula(checked, P, t);
                if (!run.hasValue())
                    continue;
                const double q = RoundHalfUp(intensityAsQ(compiled.evaluate(P, t), checked.Formula_Type), 3);
                if (q != run.q)
                    QFAIL(qPrintable(QStringLiteral("P=%1 t=%2: compiled q=%3, the report's q=%4")
                                         .arg(P)
                                         .arg(t)
                                         .arg(q, 0, 'g', 17)
                                         .arg(run.q, 0, 'g', 17)));
            }
        }
    }

    void sourceGivesTheRunsAnswer_data() { addFormulaRows(*m_catalogue); }

    // Every chooser entry of every city as tables, storms and fits take it: the source's answer (compiled
    // where the formula is chosen by hand) is the run's, q to the bit, message, title and mark alike.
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

QTEST_GUILESS_MAIN(CompiledCatalogue)
#include "tst_compiledcatalogue.moc"
