/*
 * Composes a formula's texts from its coefficients, with the type code deciding symbol, logarithm,
 * unit and style. The style functions write two variants side by side: a display body as a reader
 * expects it, and a calculation text with explicit products and a bracketed exponent.
 * BuildFormulaTexts stores both in the formula it is given, the second after cleanCalculationText
 * has put it into the scanner's syntax, and returns the pieces for the panel.
 */
#include "calc/formulatexts.h"

#include "catalogue/formulatype.h"
#include "core/textutil.h"

namespace {
QString leftText(int type) {
    switch (FormulaType::symbolOf(type)) {
    case FormulaType::Symbol::I:
        return QStringLiteral("i=");
    case FormulaType::Symbol::Q:
        return QStringLiteral("q=");
    default:
        return {};
    }
}

QString logText(int type) {
    switch (FormulaType::logarithmOf(type)) {
    case FormulaType::Logarithm::Common:
        return QStringLiteral("lg");
    case FormulaType::Logarithm::Natural:
        return QStringLiteral("ln");
    default:
        return {};
    }
}

QString unitText(int type) {
    switch (FormulaType::unitOf(type)) {
    case FormulaType::Unit::MillimetrePerHour:
        return QStringLiteral("(mm/h)");
    case FormulaType::Unit::MillimetrePerMinute:
        return QStringLiteral("(mm/min)");
    case FormulaType::Unit::LitrePerSecondHectare:
        return QStringLiteral("(L/s.ha)");
    default:
        return {};
    }
}

// Style one writes its own "+" unless b brings a sign: b "8" -> "(t+8)", b "-8" -> "(t-8)".
QString signedB(const QString& b) {
    if (b.startsWith(u'+') || b.startsWith(u'-'))
        return b;
    return u'+' + b;
}

// The display body, the calculation text before clean-up, numerator and denominator of one style.
struct StyleTexts {
    QString numerator;
    QString denominator;
    QString displayBody;
    QString calculation;
};

// For a1 10, a1c 5, b 8, n 0.7 and lg, the display body is "(10+5lgP)/(t+8)^0.7" and the
// calculation "(10+5*lgP)/(t+8)^(0.7)". The values are listed in the member order of StyleTexts;
// as all four are strings, a swap would still compile.
StyleTexts styleTwoTexts(const TFormulaObject& f, const QString& log) {
    return {f.a1 + u'+' + f.a1c + log + u'P', QStringLiteral("(t+") + f.b + u')',
            u'(' + f.a1 + u'+' + f.a1c + log + QStringLiteral("P)/(t+") + f.b + QStringLiteral(")^") + f.n,
            u'(' + f.a1 + u'+' + f.a1c + u'*' + log + QStringLiteral("P)/(t+") + f.b + QStringLiteral(")^(") +
                f.n + u')'};
}

StyleTexts styleOneTexts(const TFormulaObject& f, const QString& log) {
    const QString b = signedB(f.b);
    const QString denominator = QStringLiteral("(t") + b + u')';
    // The brackets keep an n such as "0.6+0.1" one exponent; without them "^" would take only the
    // 0.6.
    const QString power = QStringLiteral(")^(") + f.n + u')';
    // Without a P term the numerator is a1 alone: "2011/(t+8)^(0.7)". This compares text, so a c
    // of "0.0" still writes the term.
    if (trimText(f.c) == u"0") {
        return {f.a1, denominator, f.a1 + QStringLiteral("/(t") + b + QStringLiteral(")^") + f.n,
                f.a1 + QStringLiteral("/(t") + b + power};
    }
    return {f.a1 + QStringLiteral("(1+") + f.c + log + QStringLiteral("P)"), denominator,
            f.a1 + QStringLiteral("(1+") + f.c + log + QStringLiteral("P)/(t") + b + QStringLiteral(")^") +
                f.n,
            f.a1 + QStringLiteral("*(1+") + f.c + u'*' + log + QStringLiteral("P)/(t") + b + power};
}

StyleTexts styleTexts(const TFormulaObject& formula) {
    const QString log = logText(formula.Formula_Type);
    switch (FormulaType::styleOf(formula.Formula_Type)) {
    case FormulaType::Style::Two:
        return styleTwoTexts(formula, log);
    case FormulaType::Style::One:
        return styleOneTexts(formula, log);
    default:
        return {};
    }
}

// QChar::isDigit would also accept the digits of other scripts.
bool isAsciiDigit(QChar ch) {
    return ch >= u'0' && ch <= u'9';
}
} // namespace

QString cleanCalculationText(QString text) {
    // "3(2)" -> "3*(2)": a digit before "(" means a product.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text.at(i) == u'(' && isAsciiDigit(text.at(i - 1))) {
            text.insert(i, u'*');
            ++i;
        }
    }
    // This puts a "*" before every p, also inside a logarithm, so the next two replacements look
    // for "lg*P" and "ln*P" and must come after it: "0.811*lgP" -> "0.811*lg*p" -> "0.811*(10gP)".
    text.replace(u'p', QStringLiteral("*p"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("lg*P"), QStringLiteral("(10gP)"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("ln*P"), QStringLiteral("(egP)"), Qt::CaseInsensitive);
    return text;
}

PanelTexts BuildFormulaTexts(TFormulaObject& formula) {
    const int type = formula.Formula_Type;
    const StyleTexts style = styleTexts(formula);
    const QString left = leftText(type);
    const QString unit = unitText(type);
    formula.A_显示公式 = left + style.displayBody + u' ' + unit;
    formula.A_计算公式 = cleanCalculationText(style.calculation);
    const bool styled = FormulaType::styleOf(type) != FormulaType::Style::None;
    // With no style the numerator and denominator are empty, so n is withheld too rather than
    // shown alone.
    const QString exponent = styled ? formula.n : QString();
    return PanelTexts{left, style.numerator, style.denominator, exponent, unit};
}
