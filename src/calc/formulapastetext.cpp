/*
 * Turns pasted formula text into bare ASCII clauses plus the unit it names. cleanPastedText runs
 * the steps in an order that matters: superscripts become "^(…)" while they can still be told from
 * plain digits, compatibility mapping folds the wide forms, the unit is read and only then
 * deleted, signs are unified, and the cut into clauses comes last.
 */
#include "calc/formulapastetext.h"

#include <QRegularExpression>

namespace {
int superscriptDigit(QChar ch) {
    switch (ch.unicode()) {
    case 0x2070:
        return 0;
    case 0x00B9:
        return 1;
    case 0x00B2:
        return 2;
    case 0x00B3:
        return 3;
    default:
        break;
    }
    // Superscripts 4 to 9 lie in one run, so the offset from 0x2070 is the digit: 0x2077 gives 7.
    // 1, 2 and 3 sit in another block and need the cases above.
    if (ch.unicode() >= 0x2074 && ch.unicode() <= 0x2079)
        return ch.unicode() - 0x2070;
    return -1;
}

bool superscriptPoint(QChar ch) {
    // A raised point between superscript digits is rarely its own character: a middle dot or a period.
    return ch == u'·' || ch == u'.' || ch == u'˙';
}

// "(t+9.25)⁰·⁶⁸⁷" -> "(t+9.25)^(0.687)". Done before the compatibility mapping, which would make the
// superscripts plain digits and lose the exponent.
QString raiseSuperscripts(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size();) {
        // Only a superscript digit or a superscript minus opens a run; a point alone is copied as
        // ordinary text.
        if (superscriptDigit(text.at(i)) < 0 && text.at(i) != u'⁻') {
            out += text.at(i++);
            continue;
        }
        QString run;
        if (text.at(i) == u'⁻') {
            run += u'-';
            ++i;
        }
        while (i < text.size()) {
            const int digit = superscriptDigit(text.at(i));
            if (digit >= 0) {
                run += QChar(u'0' + digit);
                ++i;
            } else if (superscriptPoint(text.at(i)) && i + 1 < text.size() &&
                       superscriptDigit(text.at(i + 1)) >= 0) {
                // The point joins the run only when a superscript digit follows, so in "t²." the
                // full stop stays outside: "t^(2).".
                run += u'.';
                ++i;
            } else {
                break;
            }
        }
        out += QStringLiteral("^(") + run + u')';
    }
    return out;
}

// The first match decides: a text that names both mm/min and mm/h gives 34.
int unitOf(const QString& text) {
    if (text.contains(QStringLiteral("mm/min"), Qt::CaseInsensitive))
        return 34;
    if (text.contains(QStringLiteral("mm/h"), Qt::CaseInsensitive))
        return 50;
    if (text.contains(QStringLiteral("L/"), Qt::CaseInsensitive) || text.contains(QStringLiteral("升/")))
        return 17;
    return 0;
}
} // namespace

PastedText cleanPastedText(const QString& text) {
    QString work = raiseSuperscripts(text).normalized(QString::NormalizationForm_KC);
    // Units: "(L/s.ha)", "L/(s·hm2)", "[mm/min]", "升/(秒·公顷)". Read first, then taken out with their
    // brackets.
    PastedText result;
    result.unitCode = unitOf(work);
    static const QRegularExpression units(
        QStringLiteral("[(\\[]?\\s*(L\\s*/\\s*\\(?\\s*s\\s*[·.*⋅]?\\s*(ha|hm2|100m2)\\s*\\)?|mm\\s*/"
                       "\\s*min|mm\\s*/\\s*h|"
                       "升\\s*/\\s*\\(?秒\\s*[·.]?\\s*公顷\\)?)\\s*[)\\]]?"),
        QRegularExpression::CaseInsensitiveOption);
    work.replace(units, QString());
    static const QRegularExpression products(QStringLiteral("[×·⋅∙•✕]"));
    work.replace(products, QStringLiteral("*"));
    static const QRegularExpression dashes(QStringLiteral("[−–—‐‑﹣]"));
    work.replace(dashes, QStringLiteral("-"));
    // The mapping above has already made full-width commas and semicolons ASCII; "、" has no such
    // form and is listed itself.
    static const QRegularExpression separators(QStringLiteral("[,;\\n\\r、]"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList parts = work.split(separators);
    for (QString part : parts) {
        // Spaces go only after the split, because "\s" also matches the line breaks that separate
        // clauses.
        part.remove(spaces);
        // A sentence's closing stop would otherwise stick to the last number: "n=0.7." becomes
        // "n=0.7".
        while (part.endsWith(u'.') || part.endsWith(u'。'))
            part.chop(1);
        // Adjacent or trailing separators leave empty parts, which make no clause.
        if (!part.isEmpty())
            result.clauses.append(part);
    }
    return result;
}
