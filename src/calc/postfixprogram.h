#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

// A calculation text in the evaluator's postfix form, operands read once, with variables: "P"/"p" and
// "t"/"T" standing alone as operands, and the placeholder characters u+E000.. for coefficients. Evaluating it
// does what TFormula does with the variables' values written in, in the same order, with the same errors.
class PostfixProgram {
public:
    enum Variable { P, T, FirstCoefficient, VariableCount = FirstCoefficient + 5 };
    using Values = std::array<double, VariableCount>;

    // The placeholder of coefficient i (0..4) in a calculation text.
    static QChar coefficientPlaceholder(int i) { return QChar(char16_t(0xE000 + i)); }

    static PostfixProgram compile(const QString& calculation);

    // False when a variable letter is part of a longer operand ("2P"): the value then depends on the digits
    // written, and only the text knows it.
    bool isCompiled() const { return m_compiled; }
    // The values must be those the written texts read back as (see writtenvalue.h).
    double evaluate(const Values& values) const;

private:
    struct Step {
        // OperatorWithLeft/Right: an operator whose left or right operand is the constant `number`, which is
        // then not pushed.
        enum class Kind : unsigned char {
            Number,
            Variable,
            Operator,
            OperatorWithLeft,
            OperatorWithRight,
            LogarithmOfBase,
            Fail
        };
        Kind kind = Kind::Number;
        char16_t op = 0;
        int index = 0;     // Variable: the variable; Fail: index into m_failures
        double number = 0; // Number, OperatorWith*: the value; LogarithmOfBase: std::log of the base
    };

    void foldConstantBases();
    void joinConstantOperands();
    void findDepth();

    bool m_compiled = false;
    bool m_single = false; // one token: read as an operand, whatever it is
    int m_depth = 1;       // the most values on the stack at once
    std::vector<Step> m_steps;
    std::vector<QString> m_failures; // messages of operands that cannot be read, thrown when reached
};
