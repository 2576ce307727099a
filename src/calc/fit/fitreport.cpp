/*
 * Turns a table and the results of fitting or checking it into tab-separated plain text or JSON.
 * Both outputs of a run are built from the same FitFigures, so they describe the same residuals,
 * and nothing is recalculated here apart from the A1 quotient. The helpers in the unnamed
 * namespace build the parts that a fit and a check share, and the public functions put them in
 * order. The table is described first, then the formula or formulas with their figures. The text
 * form ends with the note of the table's conversion, because the deviations depend on it.
 */
#include "calc/fit/fitreport.h"

#include "catalogue/formulatype.h"

#include <QJsonArray>
#include <QStringList>

namespace {
// Every value, or past `named` of them the first few, the last and their count.
QString joined(const std::vector<double>& values, std::size_t named = 0) {
    QStringList texts;
    // The last value takes one of the `named` places, so only named - 1 are listed before the
    // ellipsis. With named = 4 and ten values, the first three appear, then "…", the tenth and the
    // count 10. A limit of 0 or 1 cuts nothing, since there would be no room for both a first and
    // a last value.
    const bool cut = named > 1 && values.size() > named;
    for (std::size_t i = 0; i < (cut ? named - 1 : values.size()); ++i)
        texts << QString::number(values[i]);
    if (!cut)
        return texts.join(u'、');
    return texts.join(u'、') + QStringLiteral("…") + QString::number(values.back()) +
           QStringLiteral("（共%1个）").arg(values.size());
}

QString residualRows(const FitTable& table, const FitFigures& figures) {
    QString text = QStringLiteral("  P(年)\tt(分钟)\t表值 %1\t表q\t公式q\t偏差i(mm/min)\t相对偏差(%)\n")
                       .arg(fitUnitText(table.unit));
    // P, t and the table value keep the default number format of up to six significant digits,
    // while q has three fixed decimals. Deviations go through fixedText so that one rounding to
    // zero carries no minus sign. The remark about the formula's condition adds a further column,
    // tab included, just on the rows it concerns.
    for (const FitResidual& r : figures.residuals) {
        text += QStringLiteral("  %1\t%2\t%3\t%4\t%5\t%6\t%7%8\n")
                    .arg(r.point.P)
                    .arg(r.point.t)
                    .arg(r.point.value)
                    .arg(r.tableQ, 0, 'f', 3)
                    .arg(r.formulaQ, 0, 'f', 3)
                    .arg(fixedText(r.deviationI, 4), fixedText(r.relativePercent, 2))
                    .arg(r.outsideCondition ? QStringLiteral("\t（公式条件以外）") : QString());
    }
    return text;
}

QString coefficientLine(const FittedFormula& fitted) {
    const TFormulaObject& f = fitted.formula;
    QString line =
        QStringLiteral("  类型 %1  a1=%2  c=%3  b=%4  n=%5").arg(f.Formula_Type).arg(f.a1, f.c, f.b, f.n);
    // A formula in q also gets its coefficient in mm/min, taken from the fitted number: a1 = 1670
    // gives A1 = 10.0000.
    if (FormulaType::unitOf(f.Formula_Type) == FormulaType::Unit::LitrePerSecondHectare)
        line += QStringLiteral("  （A1=a1/167=%1）").arg(fitted.coefficients.a1 / 167, 0, 'f', 4);
    return line + QStringLiteral("  迭代%1次\n").arg(fitted.iterations);
}

// The numbers go in unrounded, unlike those of the text rows. A reader that needs two decimals
// must round them itself or use the ready-made summary.
QJsonObject figuresJson(const FitFigures& figures) {
    QJsonArray residuals;
    for (const FitResidual& r : figures.residuals) {
        residuals.append(QJsonObject{{"P", r.point.P},
                                     {"t", r.point.t},
                                     {"value", r.point.value},
                                     {"tableQ", r.tableQ},
                                     {"formulaQ", r.formulaQ},
                                     {"deviationI", r.deviationI},
                                     {"relativePercent", r.relativePercent},
                                     {"outsideCondition", r.outsideCondition}});
    }
    // This throws std::out_of_range when there are no residuals, so the figures must cover at
    // least one point. parseFitTable ensures that for tables it reads by refusing one without
    // points.
    const FitResidual& largest = figures.largestResidual();
    return {{"rmsI", figures.rmsI},
            {"rmsRelativePercent", figures.rmsRelativePercent},
            {"largest", QJsonObject{{"P", largest.point.P},
                                    {"t", largest.point.t},
                                    {"deviationI", largest.deviationI},
                                    {"relativePercent", largest.relativePercent}}},
            {"summary", figuresSummary(figures)},
            {"residuals", residuals}};
}

QJsonObject tableJson(const FitTable& table, const QString& tableName) {
    QJsonArray empty;
    for (const FitTableCell& cell : table.emptyCells)
        empty.append(QJsonObject{{"row", cell.row}, {"column", cell.column}});
    // The point count is cast because QJsonValue has no constructor for an unsigned size, and the
    // conversion would be ambiguous.
    return {{"name", tableName},
            {"unit", fitUnitCode(table.unit)},
            {"conversion", table.conversion.key()},
            {"points", qint64(table.points.size())},
            {"emptyCells", empty}};
}
} // namespace

QString tableSummary(const FitTable& table, const QString& tableName, std::size_t named) {
    // Asked for first because the text decides the ending: a table without gaps returns an empty
    // string, and the line then stops after the durations, with no dangling semicolon.
    const QString empty = emptyCellsText(table);
    return QStringLiteral("表%1：%2个点，%3，P=%4年，t=%5分钟")
               .arg(tableName.isEmpty() ? QString() : u' ' + tableName)
               .arg(table.points.size())
               .arg(fitUnitText(table.unit), joined(returnPeriodsOf(table), named),
                    joined(durationsOf(table), named)) +
           (empty.isEmpty() ? QString() : QStringLiteral("；") + empty);
}

QString fitText(const FitTable& table, const QString& tableName, const TableFit& fit) {
    QString text =
        tableSummary(table, tableName) + u'\n' + QStringLiteral("拟合 ") + fitFormText(fit.form) + u'\n';
    // A fit may hold several formulas, so title, display form, coefficients, figures and residual
    // rows are repeated for each one. The table line above and the conversion note below are
    // common to them and appear once.
    for (const FittedFormula& fitted : fit.formulas) {
        text += u'\n' + fitted.formula.A_title + u'\n';
        text += QStringLiteral("  ") + fitted.formula.A_显示公式 + u'\n';
        text += coefficientLine(fitted);
        text += QStringLiteral("  ") + figuresSummary(fitted.figures) + u'\n';
        text += residualRows(table, fitted.figures);
    }
    return text + u'\n' + table.conversion.noteText() + u'\n';
}

QString checkText(const FitTable& table, const QString& tableName, const FitCheck& check) {
    return tableSummary(table, tableName) + u'\n' + QStringLiteral("校核 ") + check.label + u'\n' +
           QStringLiteral("  ") + figuresSummary(check.figures) + u'\n' + residualRows(table, check.figures) +
           u'\n' + table.conversion.noteText() + u'\n';
}

QJsonObject fitJson(const FitTable& table, const QString& tableName, const TableFit& fit) {
    QJsonArray formulas;
    for (const FittedFormula& fitted : fit.formulas) {
        const TFormulaObject& f = fitted.formula;
        // P becomes JSON null when the fitted formula carries no return period of its own, so the
        // key is there in either case and a reader can test its value.
        formulas.append(QJsonObject{{"P", fitted.P ? QJsonValue(*fitted.P) : QJsonValue()},
                                    {"title", f.A_title},
                                    {"type", f.Formula_Type},
                                    {"a1", f.a1},
                                    {"c", f.c},
                                    {"b", f.b},
                                    {"n", f.n},
                                    {"condition", f.A_condition},
                                    {"display", f.A_显示公式},
                                    {"source", f.A_source},
                                    {"iterations", fitted.iterations},
                                    {"figures", figuresJson(fitted.figures)}});
    }
    return {{"table", tableJson(table, tableName)},
            {"mode", "fit"},
            {"form", fit.form == FitForm::Total ? "total" : "single"},
            {"formulas", formulas}};
}

// Shares the "table" and "mode" keys with fitJson, but its figures sit at the top level, because a
// check concerns one selection and not a list of formulas.
QJsonObject checkJson(const FitTable& table, const QString& tableName, const FitCheck& check) {
    return {{"table", tableJson(table, tableName)},
            {"mode", "check"},
            {"formula", check.label},
            {"figures", figuresJson(check.figures)}};
}
