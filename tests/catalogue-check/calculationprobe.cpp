/*
 * Runs the calculation without a window and reads the rainfall intensity back from the report
 * text. runEntry and runSingleFormula fill the inputs with the period, duration, place and copies
 * of the formulas; probe adds the fixed flow values, starts the run and sorts its end into a
 * value, no formula or a message. Because the numbers are taken from printed lines, they have only
 * the digits the report shows, and rewording those lines means changing the patterns here.
 */
#include "calculationprobe.h"

#include "calc/calculationrun.h"

#include <QRegularExpression>

namespace {
// Stands in for table autocity when one formula is checked alone: a condition-path city without tables.
class SingleFormulaCity : public AutoCityLookup {
public:
    std::optional<AutoCityRow> autoCity(const QString&, const QString&) const override {
        // The id 0 leads nowhere, since subStorm finds no row whatever it is asked.
        return AutoCityRow{0, CalcType::Condition};
    }
    std::optional<SubStormRow> subStorm(int, int, int) const override { return std::nullopt; }
};

std::optional<double> numberAfter(const QString& report, const QRegularExpression& pattern) {
    const QRegularExpressionMatch match = pattern.match(report);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Takes the inputs by value because it completes them with pointers to its own locals, which live
// just as long as the run needs them.
ProbeResult probe(RunInputs inputs, const AutoCityLookup& catalogue) {
    TFormulaObject work;
    inputs.catalogue = &catalogue;
    inputs.workFormula = &work;
    // Neutral flow values: with k = 1, 10000 m² = 1 ha and a coefficient of 1, the flow in L/s
    // equals the intensity in L/(s·ha).
    inputs.parameters.flowK = QStringLiteral("1");
    inputs.parameters.flowArea = QStringLiteral("10000");
    inputs.parameters.runoffCoefficient = QStringLiteral("1");
    // Six pixels per character: the padding only moves the second column of two report lines.
    inputs.textWidth = [](const QString& text) { return 6 * static_cast<int>(text.size()); };

    ProbeResult result;
    RunResult run;
    try {
        run = runCalculation(inputs);
    } catch (const std::exception& e) {
        result.message = QString::fromUtf8(e.what());
        return result;
    }
    if (run.status == RunStatus::NoReport) {
        result.outcome = ProbeResult::Outcome::NoFormula;
        result.message = run.panelCaption;
        return result;
    }
    if (run.status != RunStatus::Completed) {
        result.message = run.message;
        return result;
    }
    // Matching is case-sensitive and the units differ, L/S here and L/s in the table line, so
    // neither pattern can pick up the other's line.
    static const QRegularExpression qLine(QStringLiteral("暴雨强度q = ([^(]+)\\(L/S\\.ha\\)"));
    static const QRegularExpression tableLine(
        QStringLiteral("在数据库中查询到.*暴雨强度：(\\S+) \\(L/s\\.ha\\)"));
    const std::optional<double> q = numberAfter(run.report, qLine);
    // A completed run without a readable intensity returns the whole report as its message, so a
    // failing check can show it.
    if (!q) {
        result.message = run.report;
        return result;
    }
    result.outcome = ProbeResult::Outcome::Value;
    result.q = *q;
    result.tableQ = numberAfter(run.report, tableLine);
    return result;
}

QString numberText(double value) {
    // Fifteen digits drop binary noise: 0.1 + 0.2 becomes "0.3", and 2.0 becomes "2", as a user
    // would type it.
    return QString::number(value, 'g', 15);
}
} // namespace

ProbeResult runEntry(const QString& province, const QString& city, const FormulaList& formulas,
                     const AutoCityLookup& catalogue, double p, double t, int chosenEntry) {
    RunInputs inputs;
    inputs.chosenEntry = chosenEntry;
    inputs.parameters.repeatYear = numberText(p);
    inputs.parameters.stormTime = numberText(t);
    inputs.province = province;
    inputs.city = city;
    // The run rewrites the formula texts of its records, so it gets copies and the entry stays as loaded.
    FormulaList copies;
    for (const auto& formula : formulas)
        copies.push_back(std::make_unique<TFormulaObject>(*formula));
    // A pointer to a local list is enough, since probe finishes the run before it returns.
    inputs.cityFormulas = &copies;
    return probe(inputs, catalogue);
}

ProbeResult runSingleFormula(const TFormulaObject& formula, double p, double t) {
    FormulaList alone;
    alone.push_back(std::make_unique<TFormulaObject>(formula));
    RunInputs inputs;
    inputs.parameters.repeatYear = numberText(p);
    inputs.parameters.stormTime = numberText(t);
    inputs.province = QStringLiteral("检查");
    // The id serves as the city name; the lookup below ignores both names.
    inputs.city = formula.id;
    inputs.cityFormulas = &alone;
    inputs.chosenEntry = 0;
    static const SingleFormulaCity lookup;
    return probe(inputs, lookup);
}
