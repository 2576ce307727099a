#pragma once

#include <QStringView>
#include <QVarLengthArray>

// One token of a formula text: an operator character, or an operand given by its span in the text.
// An operand span may hold spaces ("1 0" is the operand 10); they are dropped when it is read.
struct FormulaToken {
    char16_t op = 0; // 0 for an operand
    qsizetype begin = 0;
    qsizetype end = 0;

    bool isOperand() const { return op == 0; }
};

// Formula texts are a few dozen characters: the tokens live on the stack.
using FormulaTokens = QVarLengthArray<FormulaToken, 48>;

// QVarLengthArray has no takeLast() in Qt 6.4.
template <typename Array> auto popLast(Array& array) {
    auto value = array.last();
    array.removeLast();
    return value;
}
