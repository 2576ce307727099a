/*
 * Reorders scanned tokens so that a single left-to-right pass can evaluate them. Operands go
 * straight to the output, while operators wait on a stack until an incoming operator of equal or
 * lower precedence, a ")" or the end of the text releases them.
 */
#include "calc/formulapostfix.h"

int operatorPrecedence(char16_t op) {
    switch (op) {
    case u'+':
    case u'-':
        return 1;
    case u'*':
    case u'/':
        return 2;
    case u'^':
    case u'g':
        return 3;
    default:
        return 0;
    }
}

namespace {
using OperatorStack = QVarLengthArray<FormulaToken, 32>;

void closeParenthesis(OperatorStack& stack, FormulaTokens& output) {
    while (!stack.isEmpty()) {
        const FormulaToken top = popLast(stack);
        if (top.op == u'(')
            return;
        output.append(top);
    }
}

void pushOperator(const FormulaToken& current, OperatorStack& stack, FormulaTokens& output) {
    const int precedence = operatorPrecedence(current.op);
    while (!stack.isEmpty()) {
        const FormulaToken top = popLast(stack);
        // Only a strictly higher precedence waits on top: "8-3-2" gives 8 3 - 2 -, that is 3. "("
        // ranks 0, so it is put back here and shields the operators below it until its ")" comes.
        if (precedence > operatorPrecedence(top.op)) {
            stack.append(top);
            break;
        }
        output.append(top);
    }
    stack.append(current);
}
} // namespace

FormulaTokens toPostfix(const FormulaTokens& infix) {
    FormulaTokens output;
    OperatorStack stack;
    for (const FormulaToken& token : infix) {
        if (token.isOperand())
            output.append(token);
        else if (token.op == u'(')
            stack.append(token);
        else if (token.op == u')')
            closeParenthesis(stack, output);
        else
            pushOperator(token, stack, output);
    }
    while (!stack.isEmpty())
        output.append(popLast(stack));
    return output;
}
