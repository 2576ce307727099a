/*
 * Validates the user's choices, then gathers return period guidance and the requested checks into
 * one PipeChecks. Choices that cannot be used throw, whereas a return period outside the
 * standard's range only adds a warning and the calculation goes on. The flood and redevelopment
 * runs fill the same segment list, which is sized to the sheet before either starts.
 */
#include "calc/pipes/pipechecks.h"

#include "calc/inputlimits.h"
#include "calc/numbertext.h"
#include "calc/pipes/floodcheck.h"
#include "calc/pipes/redevelopmentcheck.h"
#include "core/error.h"

namespace {
// The largest ψ raise accepted; 4.1.8-3 itself goes to 50 %, and the cap at 1 bounds the result anyway.
constexpr double MaxPsiRaisePercent = 100;

QString years(double value) {
    return significantText(value, 12);
}

QString outsideText(const QString& what, double P, const PeriodRange& range, const QString& where) {
    return QStringLiteral("%1 P=%2 年不在 GB 50014-2021 %3（%4）规定的 %5 内；P 为用户输入，请核对")
        .arg(what, years(P), range.clause, where, range.text());
}

// Without a city there is no range to look up, so the function stops after at most one note. An
// area type cannot be lost that way, because checkPipeCheckDesign has already refused one without
// a city.
void addPeriodGuidance(PipeChecks& checks, const PipeDesign& design) {
    const PipeCheckDesign& choice = checks.design;
    if (!choice.city) {
        if (choice.floodP)
            checks.notes << QStringLiteral(
                "城镇类型未选择：表4.1.3、表4.1.4 的重现期范围未显示（城镇类型为用户选择）。");
        return;
    }
    const CityClass city = *choice.city;
    const QString cityText = QStringLiteral("城镇类型 %1（用户选择；%2，表4.1.3 注3）")
                                 .arg(cityClassName(city), cityClassHelp(city));
    if (choice.area) {
        const PeriodRange range = pipePeriodRange(city, *choice.area);
        const QString where = cityClassName(city) + u'、' + areaTypeName(*choice.area);
        checks.notes << QStringLiteral(
                            "雨水管渠设计重现期指引（GB 50014-2021 第4.1.3条、%1）：%2，城区类型 %3"
                            "（用户选择）：%4；设计重现期 P=%5 年为用户输入。")
                            .arg(range.clause, cityText, areaTypeName(*choice.area), range.text(),
                                 years(design.P));
        if (!range.contains(design.P))
            checks.warnings << outsideText(QStringLiteral("雨水管渠设计重现期"), design.P, range, where);
    } else {
        checks.notes << QStringLiteral("%1；城区类型未选择：表4.1.3 的范围未显示。").arg(cityText);
    }
    checks.notes << pipePeriodNotes();
    const PeriodRange flood = floodPeriodRange(city);
    checks.notes << QStringLiteral("内涝防治设计重现期指引（GB 50014-2021 第4.1.4条、表4.1.4）：%1 %2。")
                        .arg(cityClassName(city), flood.text());
    // The flood range is noted for any chosen city, but the detailed provisions and the range
    // warning need a flood P to apply to.
    if (choice.floodP) {
        checks.notes << floodPeriodNotes();
        if (!flood.contains(*choice.floodP))
            checks.warnings << outsideText(QStringLiteral("内涝防治设计重现期"), *choice.floodP, flood,
                                           cityClassName(city));
    }
}
} // namespace

// Relations between the choices are tested before their values, so a missing partner is reported
// first.
void checkPipeCheckDesign(const PipeCheckDesign& design) {
    if (design.area && !design.city)
        throw Error(QStringLiteral("选了城区类型，还需选城镇类型（表4.1.3）"));
    // The flood P and the raise come as a pair or not at all; runFloodCheck dereferences both on
    // that basis. Entering 0 is the way to ask for no raise.
    if (design.floodP.has_value() != design.psiRaisePercent.has_value())
        throw Error(
            design.floodP
                ? QStringLiteral("内涝校核需要径流系数提高百分数（第4.1.8条第3款，用户选择，不提高填0）")
                : QStringLiteral("径流系数提高百分数只用于内涝校核，还需内涝防治设计重现期"));
    if (design.floodP) {
        // Written as a negated comparison so that NaN is refused too; the tests below do the same.
        if (!(*design.floodP > 0))
            throw Error(QStringLiteral("内涝防治设计重现期须大于0：%1").arg(years(*design.floodP)));
        const QString fault = rangeFault(returnPeriodRange(), *design.floodP);
        if (!fault.isEmpty())
            throw Error(QStringLiteral("内涝防治设计重现期：%1").arg(fault));
    }
    // Both ends are allowed: 0 leaves ψ unchanged and 100 doubles it before the cap.
    if (design.psiRaisePercent &&
        !(*design.psiRaisePercent >= 0 && *design.psiRaisePercent <= MaxPsiRaisePercent))
        throw Error(QStringLiteral("径流系数提高百分数应在 0~%1 之间：%2")
                        .arg(years(MaxPsiRaisePercent), years(*design.psiRaisePercent)));
    if (design.psiBefore && !(*design.psiBefore > 0 && *design.psiBefore <= 1))
        throw Error(QStringLiteral("改建前径流系数须大于0且不大于1：%1").arg(years(*design.psiBefore)));
}

// An area type or a raise on its own does not count, since each is valid only beside a city or a
// flood P.
bool wantsPipeChecks(const PipeCheckDesign& design, const QList<PipeSegmentInput>& inputs) {
    return design.city || design.floodP || hasPsiBefore(inputs, design);
}

PipeChecks computePipeChecks(const QList<PipeSegmentInput>& inputs, const PipeWorksheet& sheet,
                             const PipeDesign& design, const PipeCheckDesign& choice,
                             const IntensitySource& intensity) {
    checkPipeCheckDesign(choice);
    PipeChecks checks;
    checks.design = choice;
    checks.segments.resize(sheet.segments.size());
    addPeriodGuidance(checks, design);
    checks.hasFlood = choice.floodP.has_value();
    if (checks.hasFlood)
        runFloodCheck(checks, inputs, sheet, design, intensity);
    checks.hasRedevelopment = hasPsiBefore(inputs, choice);
    // Runs after the flood check, when the flood q of each segment is already in checks.segments;
    // no intensity source is passed here.
    if (checks.hasRedevelopment)
        runRedevelopmentCheck(checks, inputs, sheet, design);
    return checks;
}
