/*
 * Cuts a formula text into operator tokens and operand spans in one pass, checking neither numbers
 * nor syntax; spans are positions in the caller's text, which must outlive their use.
 */
#include "calc/formulascanner.h"

bool isOperatorChar(char16_t ch) {
    switch (ch) {
    case u'(':
    case u')':
    case u'+':
    case u'-':
    case u'*':
    case u'/':
    case u'^':
    case u'g':
        return true;
    default:
        return false;
    }
}

FormulaTokens scanFormula(QStringView text) {
    FormulaTokens tokens;
    qsizetype operandBegin = -1;
    qsizetype operandEnd = -1;
    const auto endOperand = [&] {
        if (operandBegin >= 0)
            tokens.append(FormulaToken{0, operandBegin, operandEnd});
        operandBegin = -1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (ch == u' ')
            continue;
        if (isOperatorChar(ch)) {
            endOperand();
            tokens.append(FormulaToken{ch, i, i + 1});
            continue;
        }
        if (operandBegin < 0)
            operandBegin = i;
        // Moves only on a non-space, so trailing spaces stay outside: "1 0 +2" gives the span 0 to
        // 3.
        operandEnd = i + 1;
    }
    endOperand();
    return tokens;
}
