/*
 * Compares a rainfall table with a source of intensities, point by point, and words the resulting
 * error figures. checkTable brings each table value to q, takes the deviations from it and sums
 * their squares for the two root mean squares. The text functions then read those figures and need
 * at least one residual, which checkTable ensures by refusing an empty table.
 */
#include "calc/fit/fitfigures.h"

#include "core/error.h"

#include <cmath>

FitFigures checkTable(const FitTable& table, const IntensitySource& source, CalculationProgress* progress) {
    if (table.points.empty())
        throw Error(QStringLiteral("表中没有数值"));
    expectSteps(progress, qint64(table.points.size()));
    FitFigures figures;
    double sumI = 0;
    double sumRelative = 0;
    for (const FitPoint& point : table.points) {
        const IntensityValue value = source.at(point.P, point.t);
        // One point without a result ends the whole check, so the figures never cover only part of
        // the table.
        if (!value.q)
            throw Error(QStringLiteral("P=%1年、t=%2分钟 没有计算结果：%3")
                            .arg(point.P)
                            .arg(point.t)
                            .arg(value.reason));
        FitResidual residual;
        residual.point = point;
        residual.tableQ = tableValueAsQ(point.value, point.t, table.unit, table.conversion);
        residual.formulaQ = *value.q;
        residual.deviationI = table.conversion.iFromQ(residual.formulaQ - residual.tableQ);
        // Relative to the table: 200 in the table and 210 from the formula give +5 %.
        residual.relativePercent = (residual.formulaQ - residual.tableQ) / residual.tableQ * 100;
        residual.outsideCondition = value.outsideCondition;
        sumI += residual.deviationI * residual.deviationI;
        sumRelative += residual.relativePercent * residual.relativePercent;
        // The index is taken before the residual is appended, so size() is already its position.
        // The empty test must come first, as there is no largest residual to read yet. On a tie
        // the earlier point stays.
        if (figures.residuals.empty() ||
            std::abs(residual.relativePercent) > std::abs(figures.largestResidual().relativePercent))
            figures.largest = figures.residuals.size();
        figures.residuals.push_back(residual);
        advanceStep(progress);
    }
    const auto count = double(figures.residuals.size());
    figures.rmsI = std::sqrt(sumI / count);
    figures.rmsRelativePercent = std::sqrt(sumRelative / count);
    return figures;
}

QString fixedText(double value, int decimals) {
    const QString text = QString::number(value, 'f', decimals);
    // Drops the sign of a value that rounds to zero: -0.00001 with 4 decimals gives "0.0000",
    // while -0.00006 stays "-0.0001".
    return text.startsWith(u'-') && text.mid(1) == QString::number(0.0, 'f', decimals) ? text.mid(1) : text;
}

QString largestDeviationText(const FitFigures& figures) {
    const FitResidual& largest = figures.largestResidual();
    return QStringLiteral("最大偏差 %1 %（P=%2年，t=%3分钟）")
        .arg(fixedText(largest.relativePercent, 2))
        .arg(largest.point.P)
        .arg(largest.point.t);
}

QString figuresSummary(const FitFigures& figures) {
    return QStringLiteral("均方根误差 %1 mm/min，相对均方根误差 %2 %，")
               .arg(fixedText(figures.rmsI, 4), fixedText(figures.rmsRelativePercent, 2)) +
           largestDeviationText(figures);
}
