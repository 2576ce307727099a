/*
 * Fits rainfall intensity formulas to a table and turns each fit into a formula record ready to be
 * saved. fitTable chooses between one fit over all points and one per return period; fitOne
 * selects the points, checks that they suffice, converts them to q, runs the solver and builds the
 * record. The error figures are computed from that record, and the source text quotes them, so the
 * three steps must keep this order.
 */
#include "calc/fit/tablefit.h"

#include "calc/formulatexts.h"
#include "catalogue/formulatype.h"
#include "core/error.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {
constexpr int SignificantDigits = 7;

// Fixed-point text with seven significant digits, never an exponent (the formula texts do not read one).
QString coefficientText(double value) {
    // Zero has no logarithm, and converting the resulting infinity to int would be undefined.
    if (value == 0)
        return QStringLiteral("0");
    const int magnitude = int(std::floor(std::log10(std::abs(value))));
    // 1234.567891 has magnitude 3, so 3 decimals: "1234.568". From 10000000 up the count is held
    // at 0 and all integer digits are written, more than seven of them. The cap of 12 means a
    // value such as 1e-13 comes out as "0".
    const int decimals = std::clamp(SignificantDigits - 1 - magnitude, 0, 12);
    QString text = QString::number(value, 'f', decimals);
    // Zeros are stripped only behind a decimal point: "100.0000" becomes "100", while a text
    // written without decimals keeps the zeros that belong to its integer part.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

QString numbersText(const std::vector<double>& values) {
    QStringList texts;
    for (double value : values)
        texts << QString::number(value);
    return texts.join(u'、');
}

// Values are converted to q here, whatever the table's unit, so the solver only sees q. Without a
// `P` all points are taken.
std::vector<ModelPoint> modelPoints(const FitTable& table, std::optional<double> P) {
    std::vector<ModelPoint> points;
    for (const FitPoint& point : table.points) {
        if (!P || point.P == *P)
            points.push_back(
                {point.P, point.t, tableValueAsQ(point.value, point.t, table.unit, table.conversion)});
    }
    return points;
}

// Compares with exact equality, so `P` must be the very value the points hold, not one read back
// from rounded text. Unit and conversion go along, since the part is converted and checked like a
// full table.
FitTable subTable(const FitTable& table, double P) {
    FitTable part{table.unit, {}, {}, table.conversion};
    for (const FitPoint& point : table.points) {
        if (point.P == P)
            part.points.push_back(point);
    }
    return part;
}

// With a single duration (t + b)^n is one constant that the leading coefficient can absorb, so
// many pairs of b and n would fit equally well.
void requireFittable(const FitTable& table, std::size_t parameters, const QString& what) {
    if (table.points.size() < parameters)
        throw Error(QStringLiteral("%1只有%2个点，少于公式的%3个参数")
                        .arg(what)
                        .arg(table.points.size())
                        .arg(parameters));
    if (durationsOf(table).size() < 2)
        throw Error(QStringLiteral("%1只有一个历时，定不出 b 与 n：需要至少两个不同的历时").arg(what));
}

// A missing `P` means the total formula: all points and four parameters (a1, c, b, n). With a `P`
// only its points are used and c is not fitted, which leaves three.
FittedFormula fitOne(const FitTable& table, std::optional<double> P, const QString& tableName,
                     LeastSquaresSolver& solver) {
    const FitTable part = P ? subTable(table, *P) : table;
    const bool withC = !P;
    const QString what = P ? QStringLiteral("P=%1年的表").arg(*P) : QStringLiteral("表");
    requireFittable(part, withC ? 4 : 3, what);
    const std::vector<ModelPoint> points = modelPoints(part, std::nullopt);
    FittedFormula fitted;
    fitted.P = P;
    ModelFit fit;
    try {
        fit = fitIntensityModel(points, withC, logLinearStart(points, withC), solver);
    } catch (const Error& error) {
        // Prefixes the solver's message with the table it concerns, because in a run over several
        // return periods the message alone would not tell which one failed.
        throw Error(what + QStringLiteral("：") + error.message());
    }
    fitted.coefficients = fit.coefficients;
    fitted.iterations = fit.iterations;
    fitted.formula = fittedFormulaRecord(fit.coefficients, table.unit, P, table.conversion);
    // The figures are those of the record as saved: its text coefficients, evaluated by the run.
    IntensitySelection saved = selectionOfFormula(fitted.formula, fitted.formula.A_title);
    // The selection is made from the record alone, so the table's own conversion has to be set
    // before the source is built; otherwise the figures could rest on a different i to q
    // conversion than the fit.
    saved.conversion = table.conversion;
    fitted.figures = checkTable(part, IntensitySource(saved));
    describeFit(fitted.formula, part, tableName, fitted.figures, P);
    return fitted;
}
} // namespace

QString fitFormText(FitForm form) {
    return form == FitForm::Total ? QStringLiteral("总公式 q=167A1(1+ClgP)/(t+b)^n")
                                  : QStringLiteral("单一重现期公式 q=167A/(t+b)^n");
}

TFormulaObject fittedFormulaRecord(const IntensityCoefficients& coefficients, FitUnit unit,
                                   std::optional<double> P, const IntensityConversion& conversion) {
    // Tables in mm/h are saved as mm/min formulas too: the fit was made in q, so the table's time
    // unit no longer matters and iFromQ gives a1 for both.
    const bool perMinute = unit == FitUnit::MillimetrePerMinute || unit == FitUnit::MillimetrePerHour;
    TFormulaObject formula;
    formula.Formula_Type = (perMinute ? FormulaType::QuantityIPerMin : FormulaType::QuantityQ) +
                           FormulaType::StyleOne + FormulaType::LogCommon;
    // The run turns i into q by the same conversion: the i formula's a1 is the fitted q's a1 as i.
    formula.a1 = coefficientText(perMinute ? conversion.iFromQ(coefficients.a1) : coefficients.a1);
    formula.c = coefficientText(coefficients.c);
    formula.b = coefficientText(coefficients.b);
    formula.n = coefficientText(coefficients.n);
    formula.A_title = P ? QStringLiteral("拟合 P=%1").arg(*P) : QStringLiteral("拟合 总公式");
    formula.A_condition = P ? QStringLiteral("P=%1").arg(*P) : QString();
    // Stated as its range too, which a saved user formula keeps: used by hand at another P, the report warns.
    formula.A_validity = formula.A_condition;
    // Comes after the coefficients and the type are set, since the formula texts are built from
    // them.
    BuildFormulaTexts(formula);
    return formula;
}

void describeFit(TFormulaObject& formula, const FitTable& table, const QString& tableName,
                 const FitFigures& figures, std::optional<double> P) {
    const QString form = P ? QStringLiteral("P=%1年的单一重现期公式").arg(*P) : QStringLiteral("总公式");
    // Each arg call fills the lowest-numbered markers still open, so the calls must follow the
    // numbering: %1 and %2, then %3, then %4 to %8.
    formula.A_source =
        QStringLiteral("由%1（%2，%3个点；P=%4年；t=%5分钟）按最小二乘拟合的%6（%7）；%8")
            .arg(tableName.isEmpty() ? QStringLiteral("粘贴的表") : tableName, fitUnitText(table.unit))
            .arg(table.points.size())
            .arg(numbersText(returnPeriodsOf(table)), numbersText(durationsOf(table)), form,
                 table.conversion.noteText(), figuresSummary(figures));
}

TableFit fitTable(const FitTable& table, FitForm form, const QString& tableName, LeastSquaresSolver& solver,
                  CalculationProgress* progress) {
    TableFit result;
    result.form = form;
    // With one return period 1 + C·lgP is a constant, and C cannot be told apart from A1.
    if (form == FitForm::Total && returnPeriodsOf(table).size() < 2)
        throw Error(QStringLiteral("总公式需要至少两个重现期的数值，表中只有一个；可改为拟合单一重现期公式"));
    solver.prepare(); // once, so a missing module is not blamed on the first P's table
    if (form == FitForm::Total) {
        expectSteps(progress, 1);
        result.formulas.push_back(fitOne(table, std::nullopt, tableName, solver));
        advanceStep(progress);
        return result;
    }
    const auto periods = returnPeriodsOf(table);
    expectSteps(progress, qint64(periods.size()));
    // An Error from any one period leaves the function and drops the formulas already fitted, so
    // the caller gets either no result or one without failed periods. For periods 2, 5 and 10
    // three steps are announced and three formulas come back in that order.
    for (double P : periods) {
        result.formulas.push_back(fitOne(table, P, tableName, solver));
        advanceStep(progress);
    }
    return result;
}
