/*
 * Computes a postfix token list with a stack of doubles: operands are read from the stretch of
 * text their token marks and pushed, and an arithmetic operator replaces the top two values with
 * its result.
 */
#include "calc/formulaevaluation.h"

#include "calc/formulaerrors.h"
#include "calc/formulaoperand.h"
#include "calc/formulaoperators.h"
#include "core/error.h"

namespace {
bool isArithmetic(char16_t op) {
    return op == u'+' || op == u'-' || op == u'*' || op == u'/' || op == u'^' || op == u'g';
}

QStringView tokenText(QStringView text, const FormulaToken& token) {
    return text.mid(token.begin, token.end - token.begin);
}
} // namespace

double evaluatePostfix(QStringView text, const FormulaTokens& postfix) {
    if (postfix.size() == 1)
        return readOperand(tokenText(text, postfix.first()));

    // Up to 32 pending values fit without a heap allocation.
    QVarLengthArray<double, 32> values;
    double result = 0;
    for (const FormulaToken& token : postfix) {
        if (!isArithmetic(token.op)) {
            // Operands, and an unmatched "(" that then fails as an unknown value.
            values.append(readOperand(tokenText(text, token)));
            continue;
        }
        if (values.size() < 2)
            throw Error(FormulaErrors::UnbalancedStack);
        // The right operand was pushed last, so it comes off first: for 8 2 - the right is 2 and
        // the left 8, giving 6. Swapping the two pops would break "-", "/" and "^".
        const double right = popLast(values);
        const double left = popLast(values);
        result = applyOperator(token.op, left, right);
        values.append(result);
    }
    return result;
}
