/*
 * Turns the arguments of a command line into a CliArguments in one pass from left to right, and
 * gives commands two checks to run on the result. Faults leave as UsageError. The conversion
 * option is taken out of the options map and stored converted, so checkOptions does not meet it
 * and a command need not list it as allowed.
 */
#include "cli/cliarguments.h"

#include "calc/decimaltext.h"
#include "cli/clioutcome.h"
#include "core/boundedread.h"

namespace {
// Options that stand alone, without a value ("fit --check --province …").
const QStringList FlagOptions{QStringLiteral("check")};
const QString ConversionOption = QStringLiteral("conversion");

IntensityConversion conversionOf(const QString& value) {
    if (const std::optional<IntensityConversion> conversion = IntensityConversion::fromKey(value))
        return *conversion;
    throw UsageError{QString::fromUtf16(IntensityConversionRefused) + QStringLiteral("：") + value};
}
} // namespace

CliArguments parseCliArguments(const QStringList& given) {
    // The global option before the command word: "pluvane-calc --conversion 0.006 table …".
    QStringList arguments = given;
    // Kept as text until the pass is over, so that the option given both before and after the
    // command word is found as a repeat.
    std::optional<QString> conversion;
    if (!arguments.isEmpty() && arguments.first() == QStringLiteral("--") + ConversionOption) {
        if (arguments.size() < 2)
            throw UsageError{QStringLiteral("选项 --%1 缺少值").arg(ConversionOption)};
        conversion = arguments[1];
        arguments = arguments.mid(2);
    }
    CliArguments parsed;
    if (arguments.isEmpty())
        return parsed; // no command: the help, as a usage fault
    // Looked for before options are paired with values, so "eval -h" gives the help, and so does a
    // bad conversion value followed by --help.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        parsed.command = QStringLiteral("help");
        return parsed;
    }
    parsed.command = arguments.first();
    // After "eval" everything is the expression, even when it begins with "--".
    const bool literalWords = parsed.command == u"eval";
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (literalWords || !argument.startsWith(QStringLiteral("--")) || argument.size() == 2) {
            parsed.words << argument;
            continue;
        }
        const QString name = argument.mid(2);
        if (FlagOptions.contains(name)) {
            if (parsed.options.contains(name))
                throw UsageError{QStringLiteral("选项 %1 重复").arg(shortQuote(argument))};
            parsed.options.insert(name, QString());
            continue;
        }
        if (i + 1 >= arguments.size())
            throw UsageError{QStringLiteral("选项 %1 缺少值").arg(shortQuote(argument))};
        // The next argument is the value whatever it looks like: "--P --t" gives P the value
        // "--t".
        const QString& value = arguments[++i];
        if (RepeatableCliOptions.contains(name)) {
            // "--compare A --compare B" leaves A in options and both in repeated; the entry in
            // options is what has() and checkOptions see.
            parsed.repeated[name] << value;
            if (parsed.options.contains(name))
                continue;
        } else if (parsed.options.contains(name)) {
            throw UsageError{QStringLiteral("选项 %1 重复").arg(shortQuote(argument))};
        }
        parsed.options.insert(name, value);
    }
    if (parsed.options.contains(ConversionOption)) {
        if (conversion)
            throw UsageError{QStringLiteral("选项 --%1 重复").arg(ConversionOption)};
        conversion = parsed.options.take(ConversionOption);
    }
    if (conversion)
        parsed.conversion = conversionOf(*conversion);
    return parsed;
}

void checkOptions(const CliArguments& arguments, const QStringList& allowed) {
    // The map runs in key order, so of "--zeta 1 --alpha 2" alpha is the one named when neither is
    // allowed.
    for (auto it = arguments.options.cbegin(); it != arguments.options.cend(); ++it) {
        if (!allowed.contains(it.key()))
            throw UsageError{QStringLiteral("命令 %1 不认识选项 --%2")
                                 .arg(shortQuote(arguments.command), shortQuote(it.key()))};
    }
}

double numberOption(const CliArguments& arguments, const QString& name, double fallback) {
    if (!arguments.has(name))
        return fallback;
    // Only text that does not parse is refused; no range is applied here.
    const std::optional<double> value = parseDecimal(arguments.value(name));
    if (!value)
        throw UsageError{QStringLiteral("--%1 应为数值：%2").arg(name, shortQuote(arguments.value(name)))};
    return *value;
}
