#include "calc/postfixprogram.h"

#include "calc/formulaerrors.h"
#include "calc/formulaoperand.h"
#include "calc/formulaoperators.h"
#include "calc/formulapostfix.h"
#include "calc/formulascanner.h"
#include "core/error.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace {
bool isArithmetic(char16_t op) {
    return op == u'+' || op == u'-' || op == u'*' || op == u'/' || op == u'^' || op == u'g';
}

constexpr int Plain = -1;
constexpr int Mixed = -2;

int variableOf(QChar ch) {
    switch (ch.unicode()) {
    case u'P':
    case u'p':
        return PostfixProgram::P;
    case u'T':
    case u't':
        return PostfixProgram::T;
    default:
        if (ch.unicode() >= 0xE000 && ch.unicode() < 0xE000 + PostfixProgram::VariableCount - 2)
            return PostfixProgram::FirstCoefficient + (ch.unicode() - 0xE000);
        return Plain;
    }
}

// The variable an operand is (spaces aside), Plain when it holds none, Mixed when one is joined with more.
int operandVariable(QStringView operand) {
    int variable = Plain;
    bool others = false;
    for (const QChar ch : operand) {
        if (ch == u' ')
            continue;
        const int v = variableOf(ch);
        if (v == Plain)
            others = true;
        else if (variable != Plain)
            return Mixed;
        else
            variable = v;
    }
    return variable != Plain && others ? Mixed : variable;
}
} // namespace

PostfixProgram PostfixProgram::compile(const QString& calculation) {
    PostfixProgram program;
    const auto fail = [&program](const QString& message) {
        Step step;
        step.kind = Step::Kind::Fail;
        step.index = int(program.m_failures.size());
        program.m_failures.push_back(message);
        program.m_steps.push_back(step);
    };
    program.m_compiled = true;
    if (calculation.isEmpty()) {
        program.m_single = true;
        fail(FormulaErrors::InvalidExpression);
        return program;
    }
    const FormulaTokens postfix = toPostfix(scanFormula(calculation));
    program.m_single = postfix.size() == 1;
    for (const FormulaToken& token : postfix) {
        Step step;
        if (isArithmetic(token.op) && !program.m_single) {
            step.kind = Step::Kind::Operator;
            step.op = token.op;
            program.m_steps.push_back(step);
            continue;
        }
        const QStringView text = QStringView(calculation).mid(token.begin, token.end - token.begin);
        const int variable = operandVariable(text);
        if (variable == Mixed)
            return PostfixProgram();
        if (variable != Plain) {
            step.kind = Step::Kind::Variable;
            step.index = variable;
            program.m_steps.push_back(step);
            continue;
        }
        // Operands, a lone operator and an unmatched "(" are read now; one that fails throws when reached.
        try {
            step.number = readOperand(text);
        } catch (const Error& error) {
            fail(error.message());
            continue;
        }
        program.m_steps.push_back(step);
    }
    if (!program.m_single) {
        program.foldConstantBases();
        program.joinConstantOperands();
    }
    program.findDepth();
    return program;
}

// "10gP" as written is 10, P, g: the base's logarithm is the same every time, so it is taken once here.
void PostfixProgram::foldConstantBases() {
    std::vector<Step> folded;
    folded.reserve(m_steps.size());
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        const Step& base = m_steps[i];
        const bool foldable =
            i + 2 < m_steps.size() && base.kind == Step::Kind::Number && base.number > 0 &&
            base.number != 1 && std::isfinite(base.number) &&
            (m_steps[i + 1].kind == Step::Kind::Number || m_steps[i + 1].kind == Step::Kind::Variable) &&
            m_steps[i + 2].kind == Step::Kind::Operator && m_steps[i + 2].op == u'g';
        if (!foldable) {
            folded.push_back(base);
            continue;
        }
        folded.push_back(m_steps[i + 1]);
        Step logarithm;
        logarithm.kind = Step::Kind::LogarithmOfBase;
        logarithm.number = std::log(base.number);
        folded.push_back(logarithm);
        i += 2;
    }
    m_steps = std::move(folded);
}

// "2011*(X)" pushes 2011, works out X, multiplies: the constant is taken by the operator instead, one step
// fewer each time. Only where every operator has its two operands (no "too few operands" fault can arise),
// so the operands are known by their place; pushing a constant has no effect of its own, so the order of
// the operations and the fault reached first are unchanged.
void PostfixProgram::joinConstantOperands() {
    std::vector<std::size_t> starts; // per value on the stack, the step its working-out starts at
    std::vector<bool> joined(m_steps.size(), false);
    std::vector<Step> steps = m_steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Step& step = steps[i];
        if (step.kind == Step::Kind::LogarithmOfBase) {
            if (starts.empty())
                return;
            continue;
        }
        if (step.kind != Step::Kind::Operator) {
            starts.push_back(i);
            continue;
        }
        if (starts.size() < 2)
            return;
        const std::size_t right = starts.back();
        starts.pop_back();
        const std::size_t left = starts.back();
        if (right == i - 1 && steps[right].kind == Step::Kind::Number) {
            step.kind = Step::Kind::OperatorWithRight;
            step.number = steps[right].number;
            joined[right] = true;
        } else if (right == left + 1 && steps[left].kind == Step::Kind::Number) {
            step.kind = Step::Kind::OperatorWithLeft;
            step.number = steps[left].number;
            joined[left] = true;
        }
    }
    m_steps.clear();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!joined[i])
            m_steps.push_back(steps[i]);
    }
}

void PostfixProgram::findDepth() {
    int depth = 0;
    for (const Step& step : m_steps) {
        if (step.kind == Step::Kind::Number || step.kind == Step::Kind::Variable)
            m_depth = std::max(m_depth, ++depth);
        else if (step.kind == Step::Kind::Operator && depth >= 2)
            --depth;
    }
}

double PostfixProgram::evaluate(const Values& values) const {
    QVarLengthArray<double, 32> stack(m_depth); // on the stack up to 32 values
    qsizetype size = 0;
    double result = 0;
    for (const Step& step : m_steps) {
        switch (step.kind) {
        case Step::Kind::Number:
            stack[size++] = step.number;
            break;
        case Step::Kind::Variable:
            stack[size++] = values[std::size_t(step.index)];
            break;
        case Step::Kind::Fail:
            throw Error(m_failures[std::size_t(step.index)]);
        case Step::Kind::Operator:
            if (size < 2)
                throw Error(FormulaErrors::UnbalancedStack);
            --size;
            result = applyOperator(step.op, stack[size - 1], stack[size]);
            stack[size - 1] = result;
            break;
        case Step::Kind::OperatorWithLeft:
            result = applyOperator(step.op, step.number, stack[size - 1]);
            stack[size - 1] = result;
            break;
        case Step::Kind::OperatorWithRight:
            result = applyOperator(step.op, stack[size - 1], step.number);
            stack[size - 1] = result;
            break;
        case Step::Kind::LogarithmOfBase:
            result = logarithmOfBase(step.number, stack[size - 1]);
            stack[size - 1] = result;
            break;
        }
    }
    // One token is read as an operand and is the value; otherwise the last operator's result is.
    return m_single && size > 0 ? stack[0] : result;
}
