/*
 * Turns a finished SpongeRun into its three outputs: text lines, export sheets and JSON. Small
 * line functions each word one part, and spongeLines joins them in reading order. spongeSheets
 * then sets those lines over the curve table, and spongeJson stores them next to the unrounded
 * numbers. Results are only rounded and worded here, not worked out again, and the optional
 * members of the run decide which parts appear.
 */
#include "calc/sponge/spongeoutput.h"

#include "calc/numbertext.h"
#include "calc/sponge/spongelimits.h"

#include <QJsonArray>

namespace {
// On a point of the series, `above` alone describes it; otherwise both neighbours are named, so a
// reader can redo the step between them.
QString lookupPoints(const ControlLookup& lookup) {
    if (lookup.onPoint())
        return QStringLiteral("序列点 %1 mm、%2%")
            .arg(shortestText(lookup.above.depthMm), rateText(lookup.above.ratePercent));
    // The five texts go in through one arg call, which does not rescan what it has inserted; the
    // percent signs left in the text stay literal.
    return QStringLiteral("%1：%2 mm（%3%）与 %4 mm（%5%）之间")
        .arg(betweenName(lookup.between), shortestText(lookup.below.depthMm),
             rateText(lookup.below.ratePercent), shortestText(lookup.above.depthMm),
             rateText(lookup.above.ratePercent));
}

// Depths and rates go out as unrounded doubles. Both neighbours are written even when on_point is
// true, so the object has the same keys in either case.
QJsonObject lookupJson(const ControlLookup& lookup) {
    return {{"depth_mm", lookup.depthMm},
            {"rate_percent", lookup.ratePercent},
            {"between", betweenCode(lookup.between)},
            {"on_point", lookup.onPoint()},
            {"below",
             QJsonObject{{"depth_mm", lookup.below.depthMm}, {"rate_percent", lookup.below.ratePercent}}},
            {"above",
             QJsonObject{{"depth_mm", lookup.above.depthMm}, {"rate_percent", lookup.above.ratePercent}}}};
}

// Columns, decimals and the cells of a row are matched by position, so a new column needs an entry
// in all three. φ gets -1 like the text column, as it has no fixed number of decimals, while the
// area has AreaDecimals.
ExportSheet surfacesSheet(const std::vector<SpongeSurface>& surfaces) {
    ExportSheet sheet;
    sheet.name = QStringLiteral("下垫面");
    sheet.titleLines << QStringLiteral("雨量径流系数φ为用户给定");
    sheet.columns = {QStringLiteral("名称"), QStringLiteral("面积 (hm²)"), QStringLiteral("雨量径流系数φ")};
    sheet.decimals = {-1, AreaDecimals, -1};
    for (const SpongeSurface& surface : surfaces)
        sheet.rows.append({surface.name, surface.areaHa, surface.phi});
    return sheet;
}

ExportSheet facilitiesSheet(const std::vector<SpongeFacility>& facilities) {
    ExportSheet sheet;
    sheet.name = QStringLiteral("设施");
    sheet.columns = {QStringLiteral("名称"), QStringLiteral("类型"), QStringLiteral("有效调蓄容积 (m³)"),
                     QStringLiteral("服务面积 (hm²)")};
    sheet.decimals = {-1, -1, VolumeDecimals, AreaDecimals};
    for (const SpongeFacility& facility : facilities)
        sheet.rows.append({facility.name, facility.kind, facility.volumeM3, facility.servedHa});
    return sheet;
}
} // namespace

QString annexClause() {
    return QStringLiteral("GB 50014-2021 附录 A 第A.0.1条");
}

// The value is rounded half up before it is formatted to the same number of decimals, so the
// formatter has no tie left to settle: 24.125 gives 24.13, where rounding half to even would give
// 24.12.
QString depthText(double depthMm) {
    return decimalsText(RoundHalfUp(depthMm, DepthDecimals), DepthDecimals);
}

QString rateText(double ratePercent) {
    return decimalsText(RoundHalfUp(ratePercent, 2), 2);
}

// The arg calls are chained, and each call fills the lowest numbers still open. Their order must
// therefore follow the numbering: in the first line the two dates take %1 and %2, then the day
// count takes %3. The total is rounded to six decimals before shortestText, because a sum of
// doubles carries binary noise: 0.1 + 0.2 would otherwise print as 0.30000000000000004.
QStringList seriesLines(const DailySeries& series, const ControlCurve& curve) {
    return {
        QStringLiteral("日雨量序列：%1—%2，共 %3 天（约 %4 年），读入 %5 行")
            .arg(dateText(series.first), dateText(series.last))
            .arg(series.spanDays())
            .arg(decimalsText(series.spanYears(), 1))
            .arg(series.rows),
        QStringLiteral("剔除小于或等于 2 mm 的 %1 天、降雪 %2 天（%3第1款）%4")
            .arg(series.smallDays)
            .arg(series.snowDays)
            .arg(annexClause(), series.hasSnowColumn ? QString() : QStringLiteral("；文件无降雪列")),
        QStringLiteral("参与计算 N = %1 天，ΣX = %2 mm；P_i = [(X_1+…+X_i) + X_i·(N−i)] / ΣX（%3 式(A.0.1)）")
            .arg(curve.N)
            .arg(shortestText(RoundHalfUp(curve.totalMm, 6)))
            .arg(annexClause())};
}

// The two warnings are independent, so a short series with accepted gaps gets both. Each must
// begin with 警告：, since the report finds warnings by that prefix. The years quoted are dataYears,
// which leaves out the missing days, and %4 says how many were left out, or stays empty without
// gaps. The 30 in the clause's wording is fixed text, apart from AdvisedYears.
QStringList seriesWarnings(const DailySeries& series) {
    QStringList warnings;
    if (!series.coversAdvisedYears())
        warnings << QStringLiteral("警告：资料约 %1 年%4，不足 %2 年（%3第1款：选取至少 30 年的日降水资料）")
                        .arg(decimalsText(series.dataYears(), 1))
                        .arg(SpongeLimits::AdvisedYears)
                        .arg(annexClause(),
                             series.gaps.empty()
                                 ? QString()
                                 : QStringLiteral("（除去缺测 %1 天）").arg(series.missingDays()));
    if (!series.gaps.empty())
        warnings << QStringLiteral("警告：已接受缺测 %1").arg(gapsText(series.gaps));
    return warnings;
}

// The target rate is printed as given and only the depth found is rounded; rateLine does the
// reverse. lookupPoints' text holds percent signs of its own, so it goes in with the others in a
// single arg call.
QString designLine(const ControlLookup& lookup) {
    return QStringLiteral("年径流总量控制率 %1% 对应的设计降雨量 H = %2 mm（%3；%4第4款）")
        .arg(shortestText(lookup.ratePercent), depthText(lookup.depthMm), lookupPoints(lookup),
             annexClause());
}

QString rateLine(const ControlLookup& lookup) {
    return QStringLiteral("降雨量 %1 mm 对应的年径流总量控制率 P = %2%（%3；%4第3款）")
        .arg(shortestText(lookup.depthMm), rateText(lookup.ratePercent), lookupPoints(lookup), annexClause());
}

// Gives one line in either case: a city without rows is reported as not in the table instead of
// leaving the user's request unanswered.
QStringList referenceLines(const QString& city, const std::vector<ReferenceRainfall>& rows) {
    if (rows.empty())
        return {QStringLiteral("%1：表中没有%2").arg(referenceLabel(), city)};
    QStringList values;
    for (const ReferenceRainfall& row : rows)
        values
            << QStringLiteral("%1% %2 mm").arg(shortestText(row.ratePercent), decimalsText(row.depthMm, 1));
    return {QStringLiteral("%1 %2：%3").arg(referenceLabel(), city, values.join(QStringLiteral("，")))};
}

// The factor 10 converts units: 1 mm over 1 hm² is 0.001 m × 10000 m² = 10 m³. With H = 25 mm, φ =
// 0.6 and F = 2 hm², V = 10 × 25 × 0.6 × 2 = 300 m³. The V printed is check.volumeM3, not the
// product of the rounded factors beside it, so a hand calculation may differ in the last digits.
QStringList volumeLines(const VolumeCheck& check) {
    QStringList lines{
        QStringLiteral("汇水面积 F = %1 hm²，综合雨量径流系数 φ = %2（按面积加权，各φ为用户给定）")
            .arg(decimalsText(check.areaHa, AreaDecimals), decimalsText(check.phi, PhiDecimals)),
        QStringLiteral("V = 10 × %1 × %2 × %3 = %4 m³")
            .arg(depthText(check.depthMm), decimalsText(check.phi, PhiDecimals),
                 decimalsText(check.areaHa, AreaDecimals), decimalsText(check.volumeM3, VolumeDecimals))};
    // Without facilities there is nothing to compare V with, so neither a sum nor a verdict is
    // printed.
    if (check.hasFacilities) {
        lines << QStringLiteral("设施有效调蓄容积合计 %1 m³，服务面积合计 %2 hm²")
                     .arg(decimalsText(check.facilitiesM3, VolumeDecimals),
                          decimalsText(check.servedHa, AreaDecimals));
        lines << (check.passes() ? QStringLiteral("校核：满足（%1 m³ ≥ %2 m³）")
                                       .arg(decimalsText(check.facilitiesM3, VolumeDecimals),
                                            decimalsText(check.volumeM3, VolumeDecimals))
                                 : QStringLiteral("校核：不满足，缺口 %1 m³（%2 m³ < %3 m³）")
                                       .arg(decimalsText(check.shortfallM3(), VolumeDecimals),
                                            decimalsText(check.facilitiesM3, VolumeDecimals),
                                            decimalsText(check.volumeM3, VolumeDecimals)));
    }
    // check.warnings hold the bare text. The prefix is added here so that the report can pick
    // these lines out again.
    for (const QString& warning : check.warnings)
        lines << QStringLiteral("警告：") + warning;
    lines << volumeFormulaText() << volumeFormulaSource();
    return lines;
}

// The reference part depends on the city and not on the rows, so a city the table lacks still gets
// its line. An empty run gives an empty list.
QStringList spongeLines(const SpongeRun& run) {
    QStringList lines;
    if (run.series) {
        if (!run.seriesName.isEmpty())
            lines << QStringLiteral("日雨量文件：") + run.seriesName;
        lines << seriesLines(*run.series, run.curve) << seriesWarnings(*run.series);
    }
    if (run.design)
        lines << designLine(*run.design);
    if (run.rate)
        lines << rateLine(*run.rate);
    if (!run.referenceCity.isEmpty())
        lines << referenceLines(run.referenceCity, run.reference);
    if (run.volume)
        lines << volumeLines(*run.volume);
    return lines;
}

// The first sheet is made for every run. Without a series it has only title lines, with no columns
// or rows. The surfaces follow when there is a volume check, and the facilities only if some were
// entered.
QList<ExportSheet> spongeSheets(const SpongeRun& run) {
    ExportSheet result;
    result.name = QStringLiteral("年径流总量控制率");
    result.titleLines = spongeLines(run);
    if (run.series) {
        result.columns = {QStringLiteral("序号"), QStringLiteral("日雨量X (mm)"), QStringLiteral("天数"),
                          QStringLiteral("年径流总量控制率P (%)")};
        // The rate has four decimals here against two in the text lines, so neighbouring points of
        // a long curve can still be told apart.
        result.decimals = {0, -1, 0, 4};
        for (std::size_t i = 0; i < run.curve.points.size(); ++i) {
            const ControlPoint& point = run.curve.points[i];
            result.rows.append({double(i + 1), point.depthMm, double(point.days), point.ratePercent});
        }
    }
    QList<ExportSheet> sheets{result};
    if (run.volume) {
        sheets << surfacesSheet(run.surfaces);
        if (!run.facilities.empty())
            sheets << facilitiesSheet(run.facilities);
    }
    return sheets;
}

// A part that was not worked out has no key at all, so a reader must test for the key before using
// it. The "lines" array is the same text as the other outputs, while the numbers beside it are not
// rounded for display.
QJsonObject spongeJson(const SpongeRun& run) {
    QJsonObject root;
    root.insert("lines", QJsonArray::fromStringList(spongeLines(run)));
    if (run.series) {
        const DailySeries& series = *run.series;
        QJsonArray points;
        for (const ControlPoint& point : run.curve.points)
            points.append(QJsonObject{
                {"depth_mm", point.depthMm}, {"days", point.days}, {"rate_percent", point.ratePercent}});
        QJsonArray gaps;
        for (const SeriesGap& gap : series.gaps)
            gaps.append(QJsonObject{
                {"first", dateText(gap.first)}, {"last", dateText(gap.last)}, {"days", gap.days()}});
        root.insert("series", QJsonObject{{"file", run.seriesName},
                                          {"first", dateText(series.first)},
                                          {"last", dateText(series.last)},
                                          {"rows", series.rows},
                                          {"span_days", series.spanDays()},
                                          {"covers_30_years", series.coversAdvisedYears()},
                                          {"small_days", series.smallDays},
                                          {"snow_days", series.snowDays},
                                          {"N", run.curve.N},
                                          {"total_mm", run.curve.totalMm},
                                          {"gaps", gaps},
                                          {"curve", points},
                                          {"clause", annexClause()}});
    }
    if (run.design)
        root.insert("design_rainfall", lookupJson(*run.design));
    if (run.rate)
        root.insert("rate_of_depth", lookupJson(*run.rate));
    // An unknown city gives an empty "values" array, whereas no city asked for gives no
    // "reference" key.
    if (!run.referenceCity.isEmpty()) {
        QJsonArray values;
        for (const ReferenceRainfall& row : run.reference)
            values.append(QJsonObject{{"rate_percent", row.ratePercent}, {"depth_mm", row.depthMm}});
        root.insert(
            "reference",
            QJsonObject{{"label", referenceLabel()}, {"city", run.referenceCity}, {"values", values}});
    }
    if (run.volume) {
        const VolumeCheck& check = *run.volume;
        // The warnings go in without the 警告： prefix, which only the text lines carry.
        QJsonObject volume{{"H_mm", check.depthMm},
                           {"F_ha", check.areaHa},
                           {"phi", check.phi},
                           {"V_m3", check.volumeM3},
                           {"formula", volumeFormulaText()},
                           {"source", volumeFormulaSource()},
                           {"warnings", QJsonArray::fromStringList(check.warnings)}};
        // These keys are left out without facilities, so a missing "passes" means not checked and
        // false means checked and failed.
        if (check.hasFacilities) {
            volume.insert("facilities_m3", check.facilitiesM3);
            volume.insert("served_ha", check.servedHa);
            volume.insert("passes", check.passes());
            volume.insert("shortfall_m3", check.shortfallM3());
        }
        root.insert("volume", volume);
    }
    return root;
}
