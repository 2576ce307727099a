#include "calc/formulaprogram.h"

#include "calc/formulaoperand.h"
#include "calc/formulaoperators.h"
#include "calc/formulapostfix.h"
#include "calc/formulascanner.h"
#include "calc/formulaselection.h"
#include "calc/formulatexts.h"
#include "core/error.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
constexpr std::array<double, 19> PowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                             1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

bool isSlot(QStringView operand, char16_t upper) {
    return operand.size() == 1 && (operand[0] == QChar(upper) || operand[0] == QChar(upper).toLower());
}

bool mentions(QStringView operand, char16_t upper) {
    return operand.contains(QChar(upper), Qt::CaseInsensitive);
}
} // namespace

std::optional<double> writtenValue(double value) {
    if (!(value >= 1e-4 && value < 1e15))
        return std::nullopt;
    // Whole numbers below 10^15 are written as they are: most P, and block edges at whole minutes.
    // (Positive values below 10^15: a conversion to a whole number truncates, which is floor, without a
    // call.)
    if (double(std::int64_t(value)) == value)
        return value;
    // 15 digits: the value scaled into [10^14, 10^15) and rounded to a whole number m, then m/10^s. The
    // product is y + error exactly (fma), the division rounds once, as reading "m·10^−s" does. The power of
    // ten of the first digit comes from the binary exponent (times log10 2, rounded down): at most one short.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int binaryExponent = int((bits >> 52) & 0x7FF) - 1023;
    // (10^−4 has the binary exponent −14, which gives 19 for 18: at or above 10^−4 no more than 18 is
    // needed.)
    int s = std::min(18, 14 - int(std::floor(binaryExponent * 0.30102999566398114)));
    for (int tries = 0; tries < 3; ++tries) {
        if (s < 0 || s >= int(PowersOfTen.size()))
            return std::nullopt;
        const double scale = PowersOfTen[std::size_t(s)];
        const double y = value * scale;
        if (y < 1e14) {
            ++s;
            continue;
        }
        if (y > 1e15 || (y == 1e15 && std::fma(value, scale, -y) >= 0)) {
            --s;
            continue;
        }
        const double whole = double(std::int64_t(y));
        const double half = (y - whole) - 0.5; // exact: y has at most 6 bits after the point here
        // |error| is at most half of y's last place, 1/16: only a y that close to a tie needs it.
        const double error = std::abs(half) > 0.0625 ? 0 : std::fma(value, scale, -y);
        if (half == -error)
            return std::nullopt; // an exact tie: left to the text
        const double m = half > -error ? whole + 1 : whole;
        return m / scale;
    }
    return std::nullopt;
}

std::optional<FormulaProgram> FormulaProgram::of(const TFormulaObject& formula) {
    if (hasIntervalVariables(formula))
        return std::nullopt;
    TFormulaObject texts = formula;
    BuildFormulaTexts(texts);
    FormulaProgram program;
    program.m_text = texts.A_计算公式;
    if (program.m_text.isEmpty())
        return std::nullopt;
    const QStringView text(program.m_text);
    const FormulaTokens postfix = toPostfix(scanFormula(text));
    int depth = 0;
    for (const FormulaToken& token : postfix) {
        const bool arithmetic = token.op == u'+' || token.op == u'-' || token.op == u'*' ||
                                token.op == u'/' || token.op == u'^' || token.op == u'g';
        if (arithmetic) {
            // A stack the text path would find short throws there; the program leaves it to the text.
            if (depth < 2 && postfix.size() > 1)
                return std::nullopt;
            --depth;
            program.m_steps.push_back({Kind::Operator, token.op, 0});
            continue;
        }
        ++depth;
        const QStringView operand = text.mid(token.begin, token.end - token.begin);
        if (isSlot(operand, u'P')) {
            program.m_steps.push_back({Kind::Period, 0, 0});
        } else if (isSlot(operand, u'T')) {
            program.m_steps.push_back({Kind::Duration, 0, 0});
        } else if (mentions(operand, u'P') || mentions(operand, u'T')) {
            // "2T": P or t written into a longer operand; only the text path reads that.
            return std::nullopt;
        } else {
            try {
                program.m_steps.push_back({Kind::Literal, 0, readOperand(operand)});
            } catch (const Error&) {
                return std::nullopt;
            }
        }
    }
    return program;
}

std::optional<double> FormulaProgram::evaluate(double P, double t) const {
    const std::optional<double> period = writtenValue(P);
    const std::optional<double> duration = writtenValue(t);
    if (!period || !duration)
        return std::nullopt;
    const double periodValue = *period;
    const double durationValue = *duration;
    const auto operand = [&](const Step& step) {
        return step.kind == Kind::Period ? periodValue
                                         : (step.kind == Kind::Duration ? durationValue : step.literal);
    };
    if (m_steps.size() == 1)
        return operand(m_steps.front());
    // evaluatePostfix's loop: the value is the last operator's result.
    QVarLengthArray<double, 32> values;
    double result = 0;
    for (const Step& step : m_steps) {
        if (step.kind != Kind::Operator) {
            values.append(operand(step));
            continue;
        }
        const double right = popLast(values);
        const double left = popLast(values);
        result = applyOperator(step.op, left, right);
        values.append(result);
    }
    return result;
}
