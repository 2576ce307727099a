/*
 * Compares a run's inputs with fixed limits and returns a sentence for each one outside them,
 * changing no number. parameterWarnings goes through P, t, k, F and ψ in that order; P, t and ψ
 * have helpers that append to the list passed in, while k and F are compared in place. Each input
 * adds at most one line, so the order of the checks is the order of the warnings.
 */
#include "calc/designchecks.h"

#include "calc/numbertext.h"

namespace {
QString g(double value) {
    return GeneralNumberText(value, ExponentDigits::AtLeastThree);
}

QString cited(const QString& text, const QString& clause, const QString& detail = {}) {
    return text + DesignCode::citation(clause, detail);
}

void checkPeriod(QStringList& warnings, double P) {
    using namespace DesignCode;
    // Both limits are themselves accepted: P = 2 and P = 100 give no line, P = 1 gives the first.
    if (P < MinPipePeriodYears)
        warnings << cited(QStringLiteral("重现期P = %1年 小于雨水管渠设计重现期的最小值 %2 年")
                              .arg(g(P), g(MinPipePeriodYears)),
                          QStringLiteral("4.1.3"), QStringLiteral("，表4.1.3"));
    else if (P > MaxFloodPeriodYears)
        warnings << cited(QStringLiteral("重现期P = %1年 大于内涝防治设计重现期的最大值 %2 年")
                              .arg(g(P), g(MaxFloodPeriodYears)),
                          QStringLiteral("4.1.4"), QStringLiteral("，表4.1.4"));
}

void checkDuration(QStringList& warnings, double t) {
    using namespace DesignCode;
    if (t < MinDurationMinutes)
        warnings << cited(
            QStringLiteral("降雨历时t = %1分钟 小于地面集水时间宜采用的下限 %2 分钟，而 t = t1 + t2")
                .arg(g(t), g(MinDurationMinutes)),
            QStringLiteral("4.1.11"));
    else if (t > MaxPlausibleDurationMinutes)
        warnings << QStringLiteral("降雨历时t = %1分钟 长于一日（%2 分钟）")
                            .arg(g(t), g(MaxPlausibleDurationMinutes)) +
                        plausibilityMark();
}

void checkPsi(QStringList& warnings, double psi) {
    using namespace DesignCode;
    // Negated so that NaN is caught along with zero and negatives. Below, the higher limit is
    // tested first, so ψ = 1.2 gets the line about 1 and not the one about 0.7 as well.
    if (!(psi > 0))
        warnings << QStringLiteral("综合径流系数ψ = %1 不在 0～1 之间").arg(g(psi)) + plausibilityMark();
    else if (psi > MaxPsi)
        warnings << cited(
            QStringLiteral("综合径流系数ψ = %1 大于 1，计算的径流系数大于 1 时应按 1 取值；本计算仍用 %1")
                .arg(g(psi)),
            QStringLiteral("4.1.8"), QStringLiteral("第3款"));
    else if (psi > MaxPsiWithoutMeasures)
        warnings << cited(
            QStringLiteral("综合径流系数ψ = %1 高于 %2，").arg(g(psi), g(MaxPsiWithoutMeasures)) +
                psiAdvice(),
            QStringLiteral("4.1.8"));
}
} // namespace

namespace DesignCode {
QString citation(const QString& clause, const QString& detail) {
    // All three go in with one call, so a "%1" inside a detail would stay as it is.
    return QStringLiteral("（%1 第%2条%3）").arg(Edition, clause, detail);
}

QString rationalAreaAdvice() {
    return QStringLiteral("应采用数学模型法确定雨水设计流量");
}

QString psiAdvice() {
    return QStringLiteral("应采用渗透、调蓄等措施");
}

QString plausibilityMark() {
    return QStringLiteral("（合理性检查，非规范条文）");
}
} // namespace DesignCode

QStringList parameterWarnings(const TInputData& input) {
    using namespace DesignCode;
    QStringList warnings;
    checkPeriod(warnings, input.A_重现期);
    checkDuration(warnings, input.A_降雨历时);
    const double k = input.A_流量校正系数;
    // A negated range, so that a NaN k warns too; 0.5 and 2 themselves pass.
    if (!(k >= MinPlausibleK && k <= MaxPlausibleK))
        warnings << QStringLiteral("流量校正系数k = %1 不在 %2～%3 之间")
                            .arg(g(k), g(MinPlausibleK), g(MaxPlausibleK)) +
                        QStringLiteral("（合理性检查，非规范条文；%1 第4.1.7条的 Qs = qΨF 不含此系数）")
                            .arg(Edition);
    // F is in m² here, the worksheet's area in ha.
    const double areaM2 = input.A_汇水面积;
    // 200 ha * 10000 = 2,000,000 m², the 2 km² of the text; exactly that much gives no warning.
    if (areaM2 > MaxRationalAreaHa * 10000)
        warnings << cited(QStringLiteral("汇水面积 F = %1m2 大于 2 km²，").arg(g(areaM2)) +
                              rationalAreaAdvice(),
                          QStringLiteral("4.1.7"));
    checkPsi(warnings, input.A_综合径流系数);
    return warnings;
}
