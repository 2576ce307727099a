/*
 * Builds the calculation reports for a fit and for a check of a formula against a table. Both
 * start from fitDocument, which gives the title and the basis section, and then append the
 * results, the chart if there is one, and the warnings. Sections appear in the order of the calls.
 * The figures arrive already computed; the code here only formats them, through residualTable and
 * figuresSummary, so both reports show deviations alike.
 */
#include "calc/fit/fitdocument.h"

#include "calc/formulabasis.h"
#include "catalogue/formulatype.h"

namespace {
ReportColumn number(const QString& title, const QString& unit, int decimals) {
    return {title, unit, ReportAlign::Right, decimals};
}

// The command line's residual rows, cell for cell.
ReportTable residualTable(const FitTable& table, const FitFigures& figures, const QString& caption) {
    ReportTable report;
    report.caption = caption;
    // The columns and the cells of each row below are matched by position, and the cells are
    // already text. A change of decimals has to be made in both places: 3 for the q values, 4 for
    // the deviation, 2 for the percentage.
    report.columns = {number(QStringLiteral("P"), QStringLiteral("年"), -1),
                      number(QStringLiteral("t"), QStringLiteral("min"), -1),
                      number(QStringLiteral("表值 %1").arg(fitUnitText(table.unit)), {}, -1),
                      number(QStringLiteral("表q"), QStringLiteral("L/(s·ha)"), 3),
                      number(QStringLiteral("公式q"), QStringLiteral("L/(s·ha)"), 3),
                      number(QStringLiteral("偏差i"), QStringLiteral("mm/min"), 4),
                      number(QStringLiteral("相对偏差"), QStringLiteral("%"), 2),
                      {QStringLiteral("备注"), {}, ReportAlign::Left, -1}};
    // P, t and the table value keep QString::number's short form, so 5 prints as "5" and not
    // "5.000". The deviations go through fixedText, because a tiny negative one would otherwise
    // print as "-0.0000".
    for (const FitResidual& r : figures.residuals) {
        report.rows << QStringList{QString::number(r.point.P),
                                   QString::number(r.point.t),
                                   QString::number(r.point.value),
                                   QString::number(r.tableQ, 'f', 3),
                                   QString::number(r.formulaQ, 'f', 3),
                                   fixedText(r.deviationI, 4),
                                   fixedText(r.relativePercent, 2),
                                   r.outsideCondition ? QStringLiteral("公式条件以外") : QString()};
    }
    return report;
}

ReportTable coefficientTable(const FittedFormula& fitted) {
    const TFormulaObject& f = fitted.formula;
    ReportTable table;
    table.caption = QStringLiteral("%1 的系数").arg(f.A_title);
    table.columns = {number(QStringLiteral("类型"), {}, 0), number(QStringLiteral("a1"), {}, -1),
                     number(QStringLiteral("c"), {}, -1),   number(QStringLiteral("b"), {}, -1),
                     number(QStringLiteral("n"), {}, -1),   number(QStringLiteral("迭代次数"), {}, 0)};
    table.rows << QStringList{QString::number(f.Formula_Type),   f.a1, f.c, f.b, f.n,
                              QString::number(fitted.iterations)};
    // The note applies only to formulas in L/(s·ha), where a1 is 167 times the coefficient for
    // mm/min: an a1 of 1670 gives A1 = 10.0000. It divides the numeric coefficient, while the row
    // above shows the formula's own text.
    if (FormulaType::unitOf(f.Formula_Type) == FormulaType::Unit::LitrePerSecondHectare)
        table.notes << QStringLiteral("A1 = a1/167 = %1").arg(fitted.coefficients.a1 / 167, 0, 'f', 4);
    return table;
}

// Gives one warning for each point outside the condition, in table order. The subject tells the
// formulas apart when several lists are joined. An empty result is what makes the callers' "no
// warnings" sentence apply.
QList<ReportWarning> outsideWarnings(const FitFigures& figures, const QString& subject) {
    QList<ReportWarning> warnings;
    for (const FitResidual& r : figures.residuals) {
        if (r.outsideCondition)
            warnings << ReportWarning{subject,
                                      {},
                                      QStringLiteral("P=%1年，t=%2分钟 在公式的适用条件以外")
                                          .arg(QString::number(r.point.P), QString::number(r.point.t))};
    }
    return warnings;
}

// The title must end in the three characters "计算书", because exactly three are cut to get the
// subject: "暴雨强度公式拟合计算书" leaves "暴雨强度公式拟合".
ReportDocument fitDocument(const QString& title, const FitTable& table, const QString& tableName,
                           const ReportTitleBlock& titleBlock) {
    // The subject is "…计算书" without its last word.
    ReportDocument document = reportDocumentOf(title, titleBlock, title.chopped(3));
    document.addHeading(QStringLiteral("计算依据"));
    document.addParagraph(tableSummary(table, tableName));
    return document;
}

void addChart(ReportDocument& document, const QByteArray& chartPng) {
    // Without a picture the heading is left out too, so no empty section appears.
    if (chartPng.isEmpty())
        return;
    document.addHeading(QStringLiteral("拟合图"));
    document.addFigure({QStringLiteral("表值与公式"), chartPng, 160});
}
} // namespace

ReportDocument fitReportDocument(const FitTable& table, const QString& tableName, const TableFit& fit,
                                 const ReportTitleBlock& titleBlock, const QByteArray& chartPng) {
    ReportDocument document =
        fitDocument(QStringLiteral("暴雨强度公式拟合计算书"), table, tableName, titleBlock);
    document.addParagraph(
        QStringLiteral("拟合：%1；按 q 的最小二乘求系数，各点的公式q由与主窗口相同的计算得出。")
            .arg(fitFormText(fit.form)));
    document.addParagraph(table.conversion.noteText());
    // Collected over all formulas, because the warnings form a single section after the chart, not
    // one under each formula.
    QList<ReportWarning> warnings;
    document.addHeading(QStringLiteral("拟合结果"));
    for (const FittedFormula& fitted : fit.formulas) {
        // Level 2 places each formula under the results heading, with its statement, coefficients,
        // summary and residuals together.
        document.addHeading(fitted.formula.A_title, 2);
        addStatementLines(document, formulaStatementLines(fitted.formula));
        document.addTable(coefficientTable(fitted));
        document.addParagraph(figuresSummary(fitted.figures));
        document.addTable(residualTable(table, fitted.figures,
                                        QStringLiteral("%1 的各点偏差").arg(fitted.formula.A_title)));
        warnings += outsideWarnings(fitted.figures, fitted.formula.A_title);
    }
    addChart(document, chartPng);
    document.addHeading(QStringLiteral("警告"));
    document.addWarnings(warnings, QStringLiteral("没有警告：各点均在所拟合公式的适用条件之内。"));
    return document;
}

ReportDocument checkReportDocument(const FitTable& table, const QString& tableName, const FitCheck& check,
                                   const TFormulaObject* formula, const ReportTitleBlock& titleBlock,
                                   const QByteArray& chartPng) {
    ReportDocument document =
        fitDocument(QStringLiteral("暴雨强度公式校核计算书"), table, tableName, titleBlock);
    document.addParagraph(QStringLiteral("校核：%1").arg(check.label));
    // A null formula means that P and t decide which one applies, so there is no single statement
    // to print and a sentence takes its place.
    if (formula)
        addStatementLines(document, formulaStatementLines(*formula));
    else
        document.addFormula(QStringLiteral("公式：按P、t自动选择"));
    document.addParagraph(table.conversion.noteText());
    document.addHeading(QStringLiteral("校核结果"));
    document.addParagraph(figuresSummary(check.figures));
    document.addTable(residualTable(table, check.figures, QStringLiteral("各点偏差")));
    addChart(document, chartPng);
    document.addHeading(QStringLiteral("警告"));
    // A check has one set of figures, so its warnings need no collecting; the check's label is
    // their subject.
    document.addWarnings(outsideWarnings(check.figures, check.label),
                         QStringLiteral("没有警告：各点均在公式的适用条件之内。"));
    return document;
}
