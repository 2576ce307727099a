/*
 * Turns pasted text into a type code and coefficient texts, stopping at the first thing it cannot
 * read. Cleaned clauses are sorted into a formula, its parameters and a return period; the formula
 * is cut at its one fraction bar, each half becomes a tree, and the coefficients are picked out of
 * the trees and written back as text, not as computed numbers. A refusal is thrown from wherever
 * it arises, and parsePastedFormula turns it into a refused result. The two other entry points
 * serve a finished result: one evaluates it at a given P and t, the other puts its type code into
 * words.
 */
#include "calc/formulaparse.h"

#include "calc/flowreport.h"
#include "calc/formulaparsetree.h"
#include "calc/formulapastetext.h"
#include "calc/intensityconversion.h"
#include "catalogue/formulatype.h"
#include "core/error.h"

#include <QRegularExpression>
#include <cmath>

namespace {
using Kind = PasteNode::Kind;

// A refusal carries its whole message; reading stops at the first.
struct Refusal {
    QString message;
};

[[noreturn]] void refuse(const QString& message) {
    throw Refusal{message};
}

// A stop counts its position from the start of the text the reader was given, so offset adds where
// that half begins in the whole formula: 0 for the numerator, slash + 1 for the denominator.
[[noreturn]] void refuseAt(const QString& expression, qsizetype offset, const PasteStop& stop) {
    const qsizetype at = offset + stop.position;
    QString before = expression.left(at);
    if (before.size() > 40)
        before = QStringLiteral("…") + before.right(40);
    const QString after = at < expression.size() ? expression.mid(at, 12) : QStringLiteral("（末尾）");
    // One call with three strings fills the markers in a single pass, so a "%1" inside the pasted
    // text is not taken for a marker.
    refuse(QStringLiteral("无法读取：%1。已读到「%2」，停在「%3」").arg(stop.reason, before, after));
}

// The clauses sorted: the formula itself, the parameters it names, a single return period.
struct Clauses {
    QString formula;
    QString left;          // what the formula text equals: "q", "i", "167i" or empty
    bool times167 = false; // "q=167i" stands beside an i formula
    // Order matters: the reader takes the first name that matches.
    std::vector<PasteSymbol> symbols;
    QString condition;
};

bool isFactor167(const QString& side) {
    return side == u"167i" || side == u"167*i";
}

// Each side of an "=" except the last must be a known left side; the last is the formula.
// "q=167i=167*12.475(…)/…" has three sides: left ends as "167i" and times167 is set. A clause
// without "=" has one side and leaves left as it was.
void takeFormula(Clauses& clauses, QString clause, int& formulas) {
    // A label before the formula: "南宁市暴雨强度公式:q=…".
    const qsizetype colon = clause.lastIndexOf(u':');
    if (colon >= 0 && clause.indexOf(u'=') > colon)
        clause = clause.mid(colon + 1);
    const QStringList sides = clause.split(u'=');
    for (qsizetype i = 0; i + 1 < sides.size(); ++i) {
        const QString side = sides.at(i);
        if (side == u"q" || side == u"Q" || side == u"i" || isFactor167(side)) {
            clauses.left = side == u"Q" ? QStringLiteral("q") : side; // the last one is what the text equals
            clauses.times167 = clauses.times167 || isFactor167(side);
        } else {
            refuse(QStringLiteral("文本中像是有两个公式（「%1」之后又有“=”），请一次只粘贴一个")
                       .arg(side.left(30)));
        }
    }
    // Counted here but judged in sortClauses, so the message can tell how many formulas there
    // were.
    ++formulas;
    clauses.formula = sides.last();
}

// Sorts each clause by its shape, and the order of the tests is part of the rule: the formula
// branch takes whatever holds "=" or t, so the narrower patterns come before it. A clause that
// fits no pattern is refused, not skipped.
Clauses sortClauses(const QStringList& parts) {
    static const QRegularExpression times167(QStringLiteral("^[qQ]=167\\*?i$"));
    static const QRegularExpression period(QStringLiteral("^\\(?P=(\\d+(?:\\.\\d+)?)(?:年|a)?\\)?$"));
    static const QRegularExpression periodAfter(QStringLiteral("\\(P=(\\d+(?:\\.\\d+)?)(?:年|a)?\\)$"));
    static const QRegularExpression duration(
        QStringLiteral("^\\(?[tT][≤<=]=?\\d+(?:\\.\\d+)?(?:min|分钟)?\\)?$"));
    static const QRegularExpression parameter(QStringLiteral("^(A1|A|B|C|b|n)[=:](.+)$"));
    // The official tables print a parameter beside its value: "A 67.931-10.040Ln(P-0.378)".
    static const QRegularExpression tableParameter(QStringLiteral("^(A|B|C|b|n)(?=[0-9.-])([^t]+)$"));
    static const QRegularExpression lead(QStringLiteral("^(其中|式中):?"));
    static const QRegularExpression number(QStringLiteral("^[0-9]*\\.?[0-9]+$"));
    Clauses clauses;
    int formulas = 0;
    for (QString part : parts) {
        part.remove(lead);
        if (part.isEmpty())
            continue;
        QRegularExpressionMatch match;
        // Only a formula ending in a bracket can lack its exponent. Joined to "…^0.687", a
        // following "5" would make the exponent 0.6875; such a number falls through to the refusal
        // below.
        if (formulas == 1 && number.match(part).hasMatch() && clauses.formula.endsWith(u')')) {
            // An exponent the copy put on a line of its own: "…/(t+7.149)" then "0.692".
            clauses.formula += part;
        } else if (times167.match(part).hasMatch()) {
            // The formula branch would count "q=167i" as a second formula.
            clauses.times167 = true;
        } else if ((match = period.match(part)).hasMatch()) {
            // Only the number is captured: "(P=5年)" and "P=5a" both give "P=5". A later period
            // replaces an earlier one.
            clauses.condition = QStringLiteral("P=") + match.captured(1);
        } else if (duration.match(part).hasMatch()) {
            continue; // a duration range is the user's to enter; it does not change the coefficients
        } else if ((match = parameter.match(part)).hasMatch() ||
                   (match = tableParameter.match(part)).hasMatch()) {
            // Both patterns capture the name first and the value second. A name given twice is
            // listed twice; the stable sort keeps their order, so the reader uses the first.
            clauses.symbols.push_back({match.captured(1), match.captured(2)});
        } else if (part.contains(u'=') || part.contains(u't') || part.contains(u'T')) {
            // The period is cut off before the split at "=", where "…^0.687(P=5)" would yield an
            // extra side and be refused as two formulas.
            if ((match = periodAfter.match(part)).hasMatch()) {
                clauses.condition = QStringLiteral("P=") + match.captured(1);
                part.chop(match.capturedLength());
            }
            takeFormula(clauses, part, formulas);
        } else {
            refuse(QStringLiteral("无法识别的一段：「%1」").arg(part.left(30)));
        }
    }
    if (formulas == 0)
        refuse(QStringLiteral("没有找到公式：需要形如 q=A(1+ClgP)/(t+b)^n 的一段"));
    if (formulas > 1)
        refuse(QStringLiteral("文本中有 %1 个公式，请一次只粘贴一个").arg(formulas));
    // "A1" before "A", so that "A1" is never read as A times 1.
    std::stable_sort(
        clauses.symbols.begin(), clauses.symbols.end(),
        [](const PasteSymbol& a, const PasteSymbol& b) { return a.name.size() > b.name.size(); });
    return clauses;
}

// Returns the index of the one "/" outside all brackets. Brackets are counted first, because a
// missing one would shift the depth and hide the bar. In "(1/2)(1+0.8lgP)/(t+9)^0.7" the first "/"
// stands at depth 1 and is passed over.
qsizetype divisionSign(const QString& expression) {
    int depth = 0;
    int opened = 0;
    int closed = 0;
    for (QChar ch : expression) {
        opened += ch == u'(';
        closed += ch == u')';
    }
    if (opened != closed)
        refuse(QStringLiteral("括号不配对：左括号 %1 个，右括号 %2 个").arg(opened).arg(closed));
    qsizetype found = -1;
    for (qsizetype i = 0; i < expression.size(); ++i) {
        const QChar ch = expression.at(i);
        depth += (ch == u'(') - (ch == u')');
        if (ch != u'/' || depth != 0)
            continue;
        if (found >= 0)
            refuse(QStringLiteral("分数线“/”不止一条：「%1」").arg(expression.left(60)));
        found = i;
    }
    if (found < 0)
        refuse(
            QStringLiteral("没有找到分数线“/”：公式应为 分子/(t+b)^n，读到「%1」").arg(expression.left(60)));
    return found;
}

// "(t+9.25)" -> b "9.25"; "(t+31.178-1.281Ln(P-0.836))" -> "31.178-1.281LN(P-0.836)".
std::optional<QString> bOf(const PasteNode& group) {
    // The node must be a bracket with exactly one plain +t and at least one other term, none of
    // them holding t.
    if (group.kind != Kind::Group)
        return std::nullopt;
    std::vector<SignedTerm> terms = termsOf(group.left);
    QString b;
    bool sawT = false;
    for (const SignedTerm& term : terms) {
        // A second t, or "-t", fails this test and is then turned away by the next one.
        if (term.node->kind == Kind::T && !term.minus && !sawT) {
            sawT = true;
            continue;
        }
        if (containsKind(*term.node, Kind::T))
            return std::nullopt;
        // A subtracted bracket keeps its brackets, or the sign would reach only its first term:
        // "(t-(3-1))" gives "-(3-1)".
        QString text = pasteText(*term.node);
        if (terms.size() == 2 && term.node->kind == Kind::Group && !term.minus)
            text = pasteText(*term.node->left); // a parameter's own brackets: "(t+(31.178-…))"
        b += (term.minus ? QStringLiteral("-") : (b.isEmpty() ? QString() : QStringLiteral("+"))) + text;
    }
    if (!sawT || b.isEmpty())
        return std::nullopt;
    return b;
}

// Removes one level of brackets. "lgP" and "lg(P)" thus both have the argument "P", and the
// exponent "(0.687)" becomes "0.687".
QString unbracketed(const PasteNode& node) {
    return node.kind == Kind::Group ? pasteText(*node.left) : pasteText(node);
}

struct Denominator {
    QString b;
    QString n;
    bool exponentGuessed = false;
};

// The text in read serves the messages alone; the decision rests on the tree. A factor beside the
// power is refused: "2(t+8)^0.7" is a product of a number and a power, and neither side is a plain
// (t+b).
Denominator readDenominator(const PasteNodePtr& node, const QString& read) {
    const QString shown = QStringLiteral("。已读到分母「%1」").arg(read.left(60));
    if (node->kind == Kind::Pow) {
        const std::optional<QString> b = bOf(*node->left);
        if (!b)
            refuse(QStringLiteral("无法读取：分母应为 (t+b)^n") + shown);
        if (containsKind(*node->right, Kind::T))
            refuse(QStringLiteral("无法读取：指数 n 里不能有 t") + shown);
        return {*b, unbracketed(*node->right), false};
    }
    // A superscript lost on copy: "(t+9.25)0.687", or the exponent set before the bracket, "0.551(t+8.534)".
    if (node->kind == Kind::Mul && node->left && node->right) {
        // Each side is tried as the bracket with the other as its exponent. Only a plain number
        // passes for a lost exponent, so "(t+9.25)lgP" is not guessed at.
        for (const auto& [group, exponent] :
             {std::pair{node->left, node->right}, std::pair{node->right, node->left}}) {
            if (exponent->kind != Kind::Number)
                continue;
            if (const std::optional<QString> b = bOf(*group))
                return {*b, exponent->text, true};
        }
    }
    // The bracket itself was readable, so the message can say that just the exponent is missing.
    if (bOf(*node))
        refuse(QStringLiteral("无法读取：分母 (t+b) 后没有找到指数 n") + shown);
    refuse(QStringLiteral("无法读取：分母应为 (t+b)^n") + shown);
}

// A bracket "(1+0.827lgP)" or "(A+BlgP)": its constant and its factor of the logarithm of P.
struct LogGroup {
    QString constant;
    QString factor;
    bool natural = false;
    bool lostLog = false; // "(1+0.811P)": a copy that dropped "lg"
};

// Accepts exactly two terms: a positive number, then a term whose last factor is the logarithm of
// P and whose other factors are numbers. "(1-0.5lgP)" gives constant "1" and factor "-0.5";
// "(1+lgP)" gives factor "1". "(1+0.8lg(P-0.3))" does not fit, since the argument must be P alone.
std::optional<LogGroup> logGroupOf(const PasteNode& node) {
    if (node.kind != Kind::Group)
        return std::nullopt;
    const std::vector<SignedTerm> terms = termsOf(node.left);
    if (terms.size() != 2 || terms[0].node->kind != Kind::Number || terms[0].minus)
        return std::nullopt;
    std::vector<PasteNodePtr> factors = factorsOf(terms[1].node);
    const PasteNode& last = *factors.back();
    const bool isLog = last.kind == Kind::Log && unbracketed(*last.left) == u"P";
    // A bare P counts only beside a constant written exactly "1", so "(2+0.8P)" is not taken for a
    // lost lg.
    const bool lost = last.kind == Kind::P && terms[0].node->text == u"1";
    if (!isLog && !lost)
        return std::nullopt;
    // The last factor is the logarithm and stays out of the product: "2*0.4lgP" gives "2*0.4".
    QString factor = factors.size() == 1 ? QStringLiteral("1") : QString();
    for (std::size_t i = 0; i + 1 < factors.size(); ++i) {
        if (factors[i]->kind != Kind::Number)
            return std::nullopt;
        factor += (factor.isEmpty() ? QString() : QStringLiteral("*")) + factors[i]->text;
    }
    return LogGroup{terms[0].node->text, (terms[1].minus ? QStringLiteral("-") : QString()) + factor,
                    isLog && last.natural, lost};
}

QString productText(const std::vector<PasteNodePtr>& factors) {
    if (factors.size() == 1)
        return unbracketed(*factors.front());
    QString text;
    // Several factors keep their brackets, as "*" would otherwise reach only the first term: 167
    // and (67.931-10.040LN(P-0.378)) give "167*(67.931-10.040LN(P-0.378))".
    for (const PasteNodePtr& factor : factors)
        text += (text.isEmpty() ? QString() : QStringLiteral("*")) + pasteText(*factor);
    return text;
}

PastedFormula read(const QString& text) {
    if (text.trimmed().isEmpty())
        refuse(QStringLiteral("没有公式文本：粘贴的内容是空的"));
    // Measured on the raw text, before cleaning and pattern matching begin.
    if (text.size() > PastedFormulaMaxLength)
        refuse(QStringLiteral("公式文本过长：%1 个字符，最多读 %2 个字符")
                   .arg(text.size())
                   .arg(PastedFormulaMaxLength));
    const PastedText cleaned = cleanPastedText(text);
    const Clauses clauses = sortClauses(cleaned.clauses);
    const QString& expression = clauses.formula;
    const qsizetype slash = divisionSign(expression);
    const QString top = expression.left(slash);
    const QString bottom = expression.mid(slash + 1);
    PasteNodePtr numerator;
    PasteNodePtr denominator;
    try {
        // Parameters are put in during the parse, so both trees hold their values, not their
        // names.
        numerator = parsePasteExpression(top, clauses.symbols);
    } catch (const PasteStop& stop) {
        refuseAt(expression, 0, stop);
    }
    try {
        denominator = parsePasteExpression(bottom, clauses.symbols);
    } catch (const PasteStop& stop) {
        refuseAt(expression, slash + 1, stop);
    }
    // Tested on the tree and not on the text, so a t inside a parameter's value is found too.
    if (containsKind(*numerator, Kind::T))
        refuse(QStringLiteral("无法读取：t 只能出现在分母 (t+b) 里，读到分子「%1」").arg(top.left(60)));
    const Denominator den = readDenominator(denominator, bottom);

    PastedFormula result;
    TFormulaObject& f = result.formula;
    f.b = den.b;
    f.n = den.n;
    f.A_condition = clauses.condition;
    std::vector<PasteNodePtr> factors = factorsOf(numerator);
    std::optional<LogGroup> group;
    std::vector<PasteNodePtr> others;
    for (const PasteNodePtr& factor : factors) {
        // The first bracket that fits becomes the log group; a second one stays an ordinary
        // factor.
        std::optional<LogGroup> found = group ? std::nullopt : logGroupOf(*factor);
        if (found)
            group = found;
        else
            others.push_back(factor);
    }
    // "q=167i, i=12.475(…)" is stored as q with a1 "167*12.475"; in "q=167i=167×12.475(…)" the 167 is
    // written.
    const bool iWithFactor = clauses.times167 && clauses.left == u"i";
    const QString prefix = iWithFactor ? QStringLiteral("167*") : QString();
    bool natural = false;
    int style = FormulaType::StyleOne;
    // With no bracket in lg P the whole numerator goes into a1, and c is "0" so that 1+c·lgP is 1.
    if (!group) {
        f.a1 = prefix + productText(factors);
        f.c = QStringLiteral("0");
    } else if (group->constant == u"1" && (!others.empty() || group->factor != u"1")) {
        f.a1 = prefix + (others.empty() ? QStringLiteral("1") : productText(others));
        f.c = group->factor;
        natural = group->natural;
    } else {
        // The leading factors go into both terms: "20(12.5+8.1lgP)" gives a1 "20*12.5" and a1c
        // "20*8.1". A bare "(1+lgP)" lands here too, with "1" in both.
        style = FormulaType::StyleTwo;
        const QString k = others.empty() ? QString() : productText(others) + u'*';
        f.a1 = prefix + k + group->constant;
        f.a1c = prefix + k + group->factor;
        natural = group->natural;
    }
    // The type has one logarithm flag for the whole formula, so an ln in a parameter or in the
    // denominator sets it as well.
    natural = natural || containsNaturalLog(*numerator) || containsNaturalLog(*denominator);
    if (group && group->lostLog)
        result.questions
            << QStringLiteral("lg 可能在复制时丢失了：(1+%1P) 读作 (1+%1lgP)？").arg(group->factor);
    if (den.exponentGuessed)
        result.questions << QStringLiteral("指数可能在复制时丢失了上标：%1？").arg(den.n);

    // q is the default and also covers "q=167i=…" and an i formula that was given its 167 above. A
    // unit in the text counts only for "i" or for a formula with no left side; beside "q=" it is
    // not consulted.
    int quantity = FormulaType::QuantityQ;
    if (clauses.left == u"i" && !iWithFactor)
        quantity = cleaned.unitCode == FormulaType::QuantityIPerHour ? FormulaType::QuantityIPerHour
                                                                     : FormulaType::QuantityIPerMin;
    else if (clauses.left.isEmpty() && cleaned.unitCode != 0)
        quantity = cleaned.unitCode;
    f.Formula_Type = quantity + style + (natural ? FormulaType::LogNatural : FormulaType::LogCommon);
    result.outcome =
        result.questions.isEmpty() ? PastedFormula::Outcome::Read : PastedFormula::Outcome::NeedsConfirmation;
    return result;
}
} // namespace

// A PasteStop from the reader has become a Refusal by now. The refused result keeps its default
// outcome, Refused, and an untouched formula.
PastedFormula parsePastedFormula(const QString& text) {
    try {
        return read(text);
    } catch (const Refusal& refusal) {
        PastedFormula refused;
        refused.message = refusal.message;
        return refused;
    }
}

std::optional<double> pastedFormulaQ(const TFormulaObject& formula, double P, double t,
                                     IntensityConversion conversion) {
    // Two failures end alike, with no value: a result that is NaN or infinite, and an Error thrown
    // by the evaluation or the conversion.
    try {
        const double value = evaluateFormulaText(formula, P, t);
        if (!std::isfinite(value))
            return std::nullopt;
        return conversion.qFromValue(value, formula.Formula_Type);
    } catch (const Error&) {
        return std::nullopt;
    }
}

QString pastedTypeText(int type) {
    QStringList parts;
    switch (FormulaType::unitOf(type)) {
    case FormulaType::Unit::LitrePerSecondHectare:
        parts << QStringLiteral("q L/(s·ha)");
        break;
    case FormulaType::Unit::MillimetrePerMinute:
        parts << QStringLiteral("i mm/min");
        break;
    case FormulaType::Unit::MillimetrePerHour:
        parts << QStringLiteral("i mm/h");
        break;
    // Adds no words, so the bracketed text then begins with the style.
    case FormulaType::Unit::None:
        break;
    }
    parts << (FormulaType::styleOf(type) == FormulaType::Style::Two
                  ? QStringLiteral("样式二 (a1+a1c·lgP)/(t+b)^n")
                  : QStringLiteral("样式一 a1(1+c·lgP)/(t+b)^n"));
    parts << (FormulaType::logarithmOf(type) == FormulaType::Logarithm::Natural ? QStringLiteral("ln")
                                                                                : QStringLiteral("lg"));
    return QStringLiteral("%1（%2）").arg(type).arg(parts.join(QStringLiteral("，")));
}
