/*
 * Turns options or a short text into the rainfall formula a command works with, and reads number
 * lists within limits. A province or city takes precedence over an inline formula. The city route,
 * from options or from a 省/市/K text, ends in one helper, so names and entry numbers meet the same
 * checks, and bad input throws UsageError. The catalogue session is opened here too, and what it
 * reported is put in front of a command's own errors.
 */
#include "cli/clisource.h"

#include "calc/decimaltext.h"
#include "core/boundedread.h"
#include "core/programfolders.h"

namespace {
QString requiredOption(const CliArguments& arguments, const QString& name) {
    if (!arguments.has(name))
        throw UsageError{QStringLiteral("命令 %1 需要选项 --%2").arg(arguments.command, name)};
    return arguments.value(name);
}

IntensitySelection citySelection(FormulaCatalogue& catalogue, const QString& province, const QString& city,
                                 const std::optional<QString>& formulaText) {
    // The province is tested before its cities are asked for, so a wrong province is reported as
    // such and not as a missing city.
    requireListed(catalogue.provinces(), province, QStringLiteral("省份"));
    requireListed(catalogue.cities(province), city, QStringLiteral("城市"));
    const std::size_t count = catalogue.formulas(province, city).size();
    // A temporary set of arguments carries the entry text, so chosenEntry does the range check and
    // words the message for both routes.
    CliArguments entry;
    if (formulaText)
        entry.options.insert(QStringLiteral("formula"), *formulaText);
    return selectionOfCity(catalogue, province, city, chosenEntry(entry, count));
}
} // namespace

QStringList selectionOptions() {
    return {"province", "city", "formula", "type", "a1",        "c",    "a1c",
            "b",        "n",    "source",  "area", "condition", "title"};
}

std::unique_ptr<TFormulaObject> inlineFormula(const CliArguments& arguments) {
    bool ok = false;
    const int type = requiredOption(arguments, "type").trimmed().toInt(&ok);
    if (!ok)
        throw UsageError{QStringLiteral("--type 应为整数：%1").arg(shortQuote(arguments.value("type")))};
    auto formula = std::make_unique<TFormulaObject>();
    formula->Formula_Type = type;
    formula->a1 = requiredOption(arguments, "a1");
    // c and a1c may be left out, while type, a1, b and n may not. Apart from the type, the values
    // are kept as text and not parsed here.
    formula->c = arguments.value("c");
    formula->a1c = arguments.value("a1c");
    formula->b = requiredOption(arguments, "b");
    formula->n = requiredOption(arguments, "n");
    formula->A_source = arguments.value("source");
    formula->A_Area = arguments.value("area");
    formula->A_condition = arguments.value("condition");
    formula->A_title = arguments.value("title", QStringLiteral("自定义"));
    return formula;
}

// The user counts entries from 1 and the result counts from 0: with 3 formulas, 3 gives 2, while 0
// and 4 are refused. Without the option the first entry is taken.
int chosenEntry(const CliArguments& arguments, std::size_t formulaCount) {
    if (!arguments.has("formula"))
        return 0;
    bool ok = false;
    const int k = arguments.value("formula").trimmed().toInt(&ok);
    if (!ok || k < 1 || std::size_t(k) > formulaCount)
        throw UsageError{QStringLiteral("--formula 应为 1 到 %1 之间的整数").arg(formulaCount)};
    return k - 1;
}

void requireListed(const QStringList& names, const QString& name, const QString& what) {
    if (!names.contains(name))
        throw UsageError{QStringLiteral("没有找到%1：%2").arg(what, shortQuote(name))};
}

IntensitySelection selectionFromArguments(const CliArguments& arguments, FormulaCatalogue& catalogue) {
    // Either option alone starts the city route, so --province without --city is told that --city
    // is missing, even when --type is given too.
    if (arguments.has("province") || arguments.has("city")) {
        const std::optional<QString> formula =
            arguments.has("formula") ? std::optional<QString>(arguments.value("formula")) : std::nullopt;
        IntensitySelection selection = citySelection(catalogue, requiredOption(arguments, "province"),
                                                     requiredOption(arguments, "city"), formula);
        // The conversion is a choice of the command line and not of the catalogue, so it is set
        // after the selection is made, here and for an inline formula.
        selection.conversion = arguments.conversion;
        return selection;
    }
    if (arguments.has("type")) {
        const std::unique_ptr<TFormulaObject> formula = inlineFormula(arguments);
        IntensitySelection selection = selectionOfFormula(*formula, formula->A_title);
        selection.conversion = arguments.conversion;
        return selection;
    }
    throw UsageError{
        QStringLiteral("命令 %1 需要 --province 与 --city，或以 --type 等给出的公式").arg(arguments.command)};
}

IntensitySelection selectionFromText(const QString& text, FormulaCatalogue& catalogue) {
    const QStringList parts = text.split(u'/');
    // A name made of spaces counts as missing. Two parts take the first entry, 省/市/2 takes the
    // second, and four parts are refused.
    if (parts.size() < 2 || parts.size() > 3 || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty())
        throw UsageError{QStringLiteral("应为 省/市 或 省/市/K：%1").arg(shortQuote(text))};
    const std::optional<QString> formula =
        parts.size() == 3 ? std::optional<QString>(parts[2]) : std::nullopt;
    // The conversion is not set on this route; a caller that wants the command line's has to
    // assign it.
    return citySelection(catalogue, parts[0].trimmed(), parts[1].trimmed(), formula);
}

// An absent option returns the fallback without any check. Otherwise one bad entry refuses the
// whole list. Order and duplicates are kept, so 300,300 gives two values.
QList<double> positiveNumberList(const CliArguments& arguments, const QString& name,
                                 const QList<double>& fallback, const NumberListLimits& limits) {
    if (!arguments.has(name))
        return fallback;
    const QStringList parts = arguments.value(name).split(u',');
    // Counted before any is read: 20,000 periods would make a table of millions of cells.
    if (const QString fault = countFault(limits.countName, parts.size(), limits.maxCount); !fault.isEmpty())
        throw UsageError{QStringLiteral("--%1：%2").arg(name, fault)};
    QList<double> values;
    for (const QString& part : parts) {
        const std::optional<double> value = parseDecimal(part);
        if (!value || *value <= 0)
            throw UsageError{
                QStringLiteral("--%1 应为以逗号分隔的正数：%2").arg(name, shortQuote(part.trimmed()))};
        if (const QString fault = rangeFault(limits.range, *value); !fault.isEmpty())
            throw UsageError{QStringLiteral("--%1：%2").arg(name, fault)};
        values << *value;
    }
    return values;
}

NumberListLimits periodListLimits() {
    return {returnPeriodRange(), InputLimits::MaxReturnPeriods, QStringLiteral("重现期")};
}

NumberListLimits durationListLimits() {
    return {durationRange(), InputLimits::MaxDurations, QStringLiteral("历时")};
}

// Combines the formulas in the program's resources with the user's file for this program folder. A
// malformed line is reported and skipped, so it does not end the command; withSessionWarnings
// prints the report.
std::unique_ptr<CatalogueSession> openCatalogueSession(const QString& programFolder) {
    return CatalogueSession::opened({QStringLiteral(":/STORM"), userFormulaFileFor(programFolder),
                                     CatalogueSessionSetup::MalformedLines::ReportAndSkip});
}

// Call this once the work with the session is done, because it takes the messages reported up to
// then. They go before the command's own errors, and the exit code stays as it was.
CliOutcome withSessionWarnings(CliOutcome outcome, const CatalogueSession& session) {
    QString warnings;
    for (const QString& message : session.reported())
        warnings += QStringLiteral("出错：") + message + u'\n';
    outcome.err.prepend(warnings);
    return outcome;
}
