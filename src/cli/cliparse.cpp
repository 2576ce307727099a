/*
 * Reads one pasted formula and reports its coefficients with sample intensities. The command
 * checks its options and its single word, parses the text, and ends with exit code 1 when the
 * result is not usable. A usable result has its texts built first and then goes to one of two
 * printers, plain text or JSON. Both walk the same sanity points, but the text rounds q to three
 * decimals while JSON keeps the number as calculated.
 */
#include "cli/cliparse.h"

#include "calc/export/jsondocument.h"
#include "calc/formulaparse.h"
#include "calc/formulatexts.h"
#include "calc/numbertext.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
QString qText(const std::optional<double>& q) {
    return q ? QString::number(*q, 'f', 3) : QStringLiteral("不能计算");
}

// Refused leaves the switch and shares the last return, so a value outside the enum reads as
// refused too.
QString outcomeKey(PastedFormula::Outcome outcome) {
    switch (outcome) {
    case PastedFormula::Outcome::Read:
        return QStringLiteral("read");
    case PastedFormula::Outcome::NeedsConfirmation:
        return QStringLiteral("needs-confirmation");
    case PastedFormula::Outcome::Refused:
        break;
    }
    return QStringLiteral("refused");
}

QString readText(const PastedFormula& read, IntensityConversion conversion) {
    const TFormulaObject& f = read.formula;
    QStringList lines{QStringLiteral("读到的公式：") + f.A_显示公式,
                      QStringLiteral("类型：") + pastedTypeText(f.Formula_Type),
                      QStringLiteral("a1：") + f.a1,
                      QStringLiteral("c：") + f.c,
                      QStringLiteral("a1c：") + f.a1c,
                      QStringLiteral("b：") + f.b,
                      QStringLiteral("n：") + f.n};
    // The condition and the questions take a line only when there are any; the JSON form has both
    // keys even when they are empty.
    if (!f.A_condition.isEmpty())
        lines << QStringLiteral("适用条件：") + f.A_condition;
    for (const QString& question : read.questions)
        lines << QStringLiteral("须确认：") + question;
    for (const SanityPoint& point : SanityPoints) {
        // Each arg call fills the lowest marker left, so the order has to stay P, t, q.
        lines << QStringLiteral("q（P=%1年，t=%2分钟）= %3 L/(s·ha)")
                     .arg(point.P)
                     .arg(point.t)
                     .arg(qText(pastedFormulaQ(f, point.P, point.t, conversion)));
    }
    return lines.join(u'\n') + u'\n';
}

QJsonObject readJson(const PastedFormula& read, IntensityConversion conversion) {
    const TFormulaObject& f = read.formula;
    QJsonArray values;
    for (const SanityPoint& point : SanityPoints) {
        const std::optional<double> q = pastedFormulaQ(f, point.P, point.t, conversion);
        // A q that cannot be calculated becomes null, so the array keeps one entry for each point.
        values.append(QJsonObject{{"P", point.P}, {"t", point.t}, {"q", q ? QJsonValue(*q) : QJsonValue()}});
    }
    return QJsonObject{{"outcome", outcomeKey(read.outcome)},
                       {"type", f.Formula_Type},
                       {"typeText", pastedTypeText(f.Formula_Type)},
                       {"a1", f.a1},
                       {"c", f.c},
                       {"a1c", f.a1c},
                       {"b", f.b},
                       {"n", f.n},
                       {"condition", f.A_condition},
                       {"display", f.A_显示公式},
                       {"questions", QJsonArray::fromStringList(read.questions)},
                       {"q", values},
                       {"conversion", conversion.formulaText()}};
}
} // namespace

CliOutcome runParseFormulaCommand(const CliArguments& arguments) {
    checkOptions(arguments, {"format"});
    if (arguments.words.size() != 1)
        throw UsageError{QStringLiteral("用法: parse-formula 公式文本 [--format text|json]")};
    const QString format = arguments.value("format", QStringLiteral("text"));
    if (format != u"text" && format != u"json")
        throw UsageError{QStringLiteral("--format 应为 text 或 json")};
    const bool json = format == u"json";
    PastedFormula read = parsePastedFormula(arguments.words.first());
    // JSON sends the refusal to stdout with outcome and message only, text sends the message to
    // stderr; both exit with 1.
    if (!read.usable()) {
        if (json) {
            const QJsonObject refused{{"outcome", outcomeKey(read.outcome)}, {"message", read.message}};
            return {CliExit::Failure, QString::fromUtf8(jsonDocumentBytes(refused)), {}};
        }
        return {CliExit::Failure, {}, read.message + u'\n'};
    }
    // Comes before both printers, which take the display text from this formula.
    BuildFormulaTexts(read.formula);
    if (json)
        return {
            CliExit::Success, QString::fromUtf8(jsonDocumentBytes(readJson(read, arguments.conversion))), {}};
    return {CliExit::Success, readText(read, arguments.conversion), {}};
}
