/*
 * Defines how the columns of a pipe result are shown: title, decimals, number and text.
 * pipeResultText brings these together, answering text columns itself and sending the others
 * through pipeResultNumber and pipeResultDecimals, so tables built on it show a value alike. The
 * enum's integer value is the shared key, indexing the titles and setting the order of full rows.
 * pipeSheetHeading separately writes out the formulas and limits that the design was computed
 * with.
 */
#include "calc/pipes/piperesulttable.h"

#include "calc/numbertext.h"
#include "calc/pipes/pipeflowrules.h"

namespace {
// Indexed by the enum's value, so the order must match PipeResultColumn exactly; an entry out of
// place puts the wrong title over a column. An extra entry does not compile, but a forgotten one
// leaves a null pointer at the end.
const char16_t* const Titles[PipeResultColumnCount] = {
    u"管段",
    u"下游",
    u"累计面积ΣF(ha)",
    u"综合径流系数ψ",
    u"降雨历时t(min)",
    u"暴雨强度q(L/(s·ha))",
    u"设计流量Q(L/s)",
    u"管径D(mm)",
    u"管径来源",
    u"坡度I",
    u"满流流速v(m/s)",
    u"满流流量Qf(L/s)",
    u"流行时间t2(min)",
    u"充满度Q/Qf",
    u"上端覆土(m)",
    u"下端覆土(m)",
    u"本段计算流量(L/s)",
    u"上端地面标高(m)",
    u"下端地面标高(m)",
    u"上端管内底标高(m)",
    u"下端管内底标高(m)",
    u"降落量I·L(m)",
    u"起端跌水(m)",
    u"上端埋深(m)",
    u"下端埋深(m)",
    u"警告（GB 50014-2021 条文）",
};

// No value becomes an empty cell, which keeps "not known" apart from a real 0.000.
QString optionalFixed(const std::optional<double>& value, int decimals) {
    return value ? decimalsText(*value, decimals) : QString();
}
} // namespace

QString pipeResultTitle(PipeResultColumn column) {
    return QString::fromUtf16(Titles[int(column)]);
}

QStringList pipeResultTitles() {
    QStringList titles;
    for (int i = 0; i < PipeResultColumnCount; ++i)
        titles << pipeResultTitle(PipeResultColumn(i));
    return titles;
}

// Joins a segment's warnings into one cell. The clause number goes before its text, separated by a
// space; a warning without a clause is the text alone.
QString warningsText(const PipeSegmentResult& result) {
    QStringList texts;
    for (const PipeWarning& warning : result.warnings)
        texts << (warning.clause.isEmpty() ? warning.text : warning.clause + u' ' + warning.text);
    // Comes last, after the listed warnings, because it is a flag on the result and not one of
    // them.
    if (result.outsideCondition)
        texts << QStringLiteral("所选公式在此 P、t 不满足其适用条件");
    return texts.join(QStringLiteral("；"));
}

// Needs both the result and its input row, since the ids exist only in the input. The caller must
// pass the row that result.input points to, or the figures appear under another pipe's name.
QString pipeResultText(const PipeSegmentResult& result, const PipeSegmentInput& input,
                       PipeResultColumn column) {
    switch (column) {
    case PipeResultColumn::Id:
        return input.id;
    case PipeResultColumn::To:
        return input.to;
    case PipeResultColumn::Sizing:
        return result.autoSized ? QStringLiteral("自动") : QStringLiteral("给定");
    case PipeResultColumn::Warnings:
        return warningsText(result);
    default:
        break;
    }
    return optionalFixed(pipeResultNumber(result, column), pipeResultDecimals(column));
}

// Areas get 4 decimals because 0.0001 ha is 1 m². The default of 3 shows elevations and depths to
// the millimetre. It also answers for text columns, where the number has no meaning.
int pipeResultDecimals(PipeResultColumn column) {
    switch (column) {
    case PipeResultColumn::AreaHa:
        return 4;
    case PipeResultColumn::Diameter:
        return 0;
    case PipeResultColumn::Slope:
        return 5; // 0.00350: a slope from the inverts shows its digits, not the last bits of a division
    default:
        return 3;
    }
}

// Walks the columns in the same order as pipeResultTitles, so cell i belongs under title i.
QStringList pipeResultRow(const PipeSegmentResult& result, const PipeSegmentInput& input) {
    QStringList row;
    for (int i = 0; i < PipeResultColumnCount; ++i)
        row << pipeResultText(result, input, PipeResultColumn(i));
    return row;
}

// Id, To, Sizing and Warnings have no number and give nullopt. So does a new column until it gets
// a case here, and its cells then print empty.
std::optional<double> pipeResultNumber(const PipeSegmentResult& result, PipeResultColumn column) {
    switch (column) {
    case PipeResultColumn::AreaHa:
        return result.areaHa;
    case PipeResultColumn::Psi:
        return result.psi;
    case PipeResultColumn::Duration:
        return result.tMin;
    case PipeResultColumn::Intensity:
        return result.q;
    case PipeResultColumn::Flow:
        return result.flowLs;
    case PipeResultColumn::Diameter:
        return result.diameterMm;
    case PipeResultColumn::Slope:
        return result.slope;
    case PipeResultColumn::Velocity:
        return result.velocity;
    case PipeResultColumn::Capacity:
        return result.capacityLs;
    case PipeResultColumn::FlowTime:
        return result.t2Min;
    case PipeResultColumn::Fullness:
        return result.fullness;
    case PipeResultColumn::CoverUp:
        return result.coverUp;
    case PipeResultColumn::CoverDown:
        return result.coverDown;
    case PipeResultColumn::FormulaFlow:
        return result.formulaFlowLs;
    case PipeResultColumn::GroundUp:
        return result.groundUp;
    case PipeResultColumn::GroundDown:
        return result.groundDown;
    case PipeResultColumn::InvertUp:
        return result.invertUp;
    case PipeResultColumn::InvertDown:
        return result.invertDown;
    case PipeResultColumn::Fall:
        return result.fallM;
    case PipeResultColumn::Drop:
        return result.dropM;
    case PipeResultColumn::DepthUp:
        return result.depthUp;
    case PipeResultColumn::DepthDown:
        return result.depthDown;
    default:
        return std::nullopt;
    }
}

// Finds the result column that goes with a field. Cover and Invert exist at both ends of a pipe;
// the upstream one is chosen.
std::optional<PipeResultColumn> resultColumnOf(PipeField field) {
    switch (field) {
    case PipeField::Area:
        return PipeResultColumn::AreaHa;
    case PipeField::Psi:
        return PipeResultColumn::Psi;
    case PipeField::Slope:
        return PipeResultColumn::Slope;
    case PipeField::Diameter:
        return PipeResultColumn::Diameter;
    case PipeField::Velocity:
        return PipeResultColumn::Velocity;
    case PipeField::Fullness:
        return PipeResultColumn::Fullness;
    case PipeField::Cover:
        return PipeResultColumn::CoverUp;
    case PipeField::Invert:
        return PipeResultColumn::InvertUp;
    case PipeField::Flow:
        return PipeResultColumn::Flow;
    // No result column shows these two. They are listed instead of being left to a default, so a
    // compiler that warns about unhandled enum values can point out a new field.
    case PipeField::T1:
    case PipeField::N:
        break;
    }
    return std::nullopt;
}

// Builds the lines that state the basis of the calculation. The values come from the design passed
// in, so it must be the one the sheet was computed with.
QStringList pipeSheetHeading(const QString& formulaLabel, const PipeDesign& design) {
    QStringList lines;
    lines << QStringLiteral("暴雨强度公式：%1").arg(formulaLabel);
    lines << QStringLiteral("设计重现期 P = %1 年，流量校正系数 K = %2")
                 .arg(significantText(design.P, 12), significantText(design.K, 12));
    // The two texts describe different sums: with t1 = 10, Σt2 = 5 and m = 2 the first gives t =
    // 20 min, the second 15.
    if (design.legacyM)
        lines << QStringLiteral(
                     "降雨历时 t = t1 + m·Σt2，m = %1（旧规范的折减系数，不是 GB 50014-2021 的做法）")
                     .arg(significantText(*design.legacyM, 12));
    else
        lines << QStringLiteral("降雨历时 t = t1 + Σt2，不用折减系数（GB 50014-2021 第4.1.11条）");
    // The units need no conversion factor: K = 1, ψ = 0.6, q = 200 and F = 1.5 give 180 L/s.
    lines << QStringLiteral(
        "设计流量 Q = K·ψ·q·F，q 单位 L/(s·ha)，F 单位 ha（第4.1.7条）；综合径流系数按面积加权（第4.1.8条）");
    lines << QStringLiteral(
        "满流流速 v = (1/n)·R^(2/3)·I^(1/2)（第5.2.2条），圆管满流 R = D/4；Qf = A·v（第5.2.1条）；"
        "雨水管道按满流计算（第5.2.4条）；t2 = L/(60·v)");
    QStringList series;
    for (double size : design.seriesMm)
        series << significantText(size, 12);
    // An empty series is stated as not given, so the line does not end in a bare colon.
    lines << QStringLiteral("管径系列（mm）：%1")
                 .arg(series.isEmpty() ? QStringLiteral("未给出") : series.join(u' '));
    // The first arg call fills %1 to %9 and the second fills the lowest markers still left, %10 to
    // %12. The arguments must keep this order and split, or a limit is printed beside the wrong
    // clause.
    lines
        << QStringLiteral(
               "校核限值：最小管径 %1 mm 及其相应最小坡度 塑料管 %2 / 其他管 %3（第5.2.10条）；满流最小流速 "
               "%4 m/s"
               "（第5.2.7条）；最大流速 金属管 %5 / 非金属管 %6 m/s（第5.2.5条）；管径沿程不减小，坡度变陡处"
               "可减小不超过2级（第5.2.11条）；覆土 车行道 %7 / 人行道 %8 m（第5.3.7条）；汇水面积不大于 %9 "
               "ha"
               "（第4.1.7条）；综合径流系数不高于 %10（第4.1.8条）；t1 宜 %11~%12 min（第4.1.11条）")
               .arg(significantText(design.minDiameterMm, 12), significantText(design.minSlopePlastic, 12),
                    significantText(design.minSlopeOther, 12), significantText(design.minVelocity, 12),
                    significantText(design.maxVelocityMetal, 12),
                    significantText(design.maxVelocityOther, 12),
                    significantText(design.minCoverCarriageway, 12),
                    significantText(design.minCoverFootway, 12), significantText(design.maxAreaHa, 12))
               .arg(significantText(design.maxPsi, 12), significantText(design.t1LowMin, 12),
                    significantText(design.t1HighMin, 12));
    lines << flowRulesHeading(design) << elevationsHeading(design);
    return lines;
}
