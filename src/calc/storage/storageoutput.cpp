/*
 * Renders one finished StorageResult as plain text, sheets, JSON and a report document. The
 * volumes and times are read from the result as they are; only the inflow at the outflow's times
 * is interpolated, by inflowAt, for the hydrograph sheets. Small helpers word the titles, check
 * lines and missing times, so that the formats that share them agree. Text and report round to
 * fixed decimals, whereas sheet cells and JSON receive the raw numbers. The old-edition estimates
 * stay apart from the series in every format.
 */
#include "calc/storage/storageoutput.h"

#include "calc/export/jsondocument.h"
#include "calc/numbertext.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

namespace {
QString number(double value) {
    return significantText(value, 12);
}

QString periodTitle(const StorageSeries& series) {
    return QStringLiteral("P = %1 年，H(T) = %2 mm")
        .arg(number(series.P), decimalsText(series.totalDepth, 3));
}

QString checkLine(const StorageCheck& check) {
    return QStringLiteral("%1 %2").arg(check.passed ? QStringLiteral("通过") : QStringLiteral("未通过"),
                                       check.text);
}

// Each point becomes a pair [t, value], time first, in minutes; the value's unit depends on the
// list passed in, L/s for flows and m³ for stored water.
QJsonArray pointsJson(const std::vector<HydroPoint>& points) {
    QJsonArray array;
    for (const HydroPoint& point : points)
        array.append(QJsonArray{point.t, point.value});
    return array;
}

// The fullest and the dry-again times of a tank that never holds water are none, not 0 min.
SheetCell timeCell(const PeakShaving& p, double minutes) {
    return p.maxStoredM3 > 0 ? SheetCell(minutes) : SheetCell();
}

// The text counterpart of timeCell: both decide by maxStoredM3, so a dash here and an empty cell
// there always go together. Testing the minutes instead would confuse a real time with the default
// 0.
QString timeText(const PeakShaving& p, double minutes) {
    return p.maxStoredM3 > 0 ? decimalsText(minutes, 3) : QStringLiteral("—");
}

// Columns, decimals and row cells are matched by position alone. A new column needs an entry at
// the same place in all three lists, twelve each at present, or values land under the wrong title
// or rounding.
ExportSheet summarySheet(const StorageResult& result, const QString& programVersion) {
    ExportSheet sheet;
    sheet.name = QStringLiteral("调蓄池");
    sheet.titleLines << result.methodLines << QStringLiteral("Pluvane %1").arg(programVersion);
    sheet.columns = {
        QStringLiteral("重现期P(年)"),   QStringLiteral("H(T)(mm)"),        QStringLiteral("进流峰值(L/s)"),
        QStringLiteral("峰现时间(min)"), QStringLiteral("出流峰值(L/s)"),   QStringLiteral("调蓄量V(m³)"),
        QStringLiteral("最大存水(m³)"),  QStringLiteral("最满时刻(min)"),   QStringLiteral("排空时刻(min)"),
        QStringLiteral("进流总量(m³)"),  QStringLiteral("10·ψ·F·H(T)(m³)"), QStringLiteral("放空时间(h)")};
    sheet.decimals = {-1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2};
    for (const StorageSeries& s : result.series) {
        const PeakShaving& p = s.shaving;
        // Numbers go in unrounded and the sheet's decimals govern how they are shown. The emptying
        // time stays an empty cell when no emptying flow was given.
        sheet.rows << QList<SheetCell>{s.P,
                                       s.totalDepth,
                                       p.peakInflowLs,
                                       p.peakInflowMin,
                                       p.peakOutflowLs,
                                       p.volumeM3,
                                       p.maxStoredM3,
                                       timeCell(p, p.fullestMin),
                                       timeCell(p, p.emptyAtMin),
                                       s.inflowVolumeM3,
                                       s.expectedVolumeM3,
                                       s.emptyingHours ? SheetCell(*s.emptyingHours) : SheetCell()};
    }
    return sheet;
}

// One row per outflow point. These times include the moments when the inflow crosses the limit and
// when the tank runs dry, which the inflow list need not contain, so the inflow is interpolated
// for each row.
ExportSheet hydrographSheet(const StorageSeries& s) {
    ExportSheet sheet;
    sheet.name = QStringLiteral("过程线 P=%1").arg(number(s.P));
    sheet.titleLines << periodTitle(s);
    sheet.columns = {QStringLiteral("时间(min)"), QStringLiteral("进流(L/s)"), QStringLiteral("出流(L/s)"),
                     QStringLiteral("存水(m³)")};
    sheet.decimals = {3, 3, 3, 3};
    const PeakShaving& p = s.shaving;
    // stored is read with the outflow's index, which relies on both lists having the same times
    // and length; the time is taken from the outflow.
    for (std::size_t i = 0; i < p.outflow.size(); ++i)
        sheet.rows << QList<SheetCell>{p.outflow[i].t, inflowAt(s.inflow, p.outflow[i].t), p.outflow[i].value,
                                       p.stored[i].value};
    return sheet;
}
} // namespace

// Both end times return 0 along with everything outside them. Besides giving the value, this guard
// ensures that the search below finds a later point that is not the first one, so after and after
// - 1 are both valid.
double inflowAt(const std::vector<HydroPoint>& inflow, double t) {
    if (inflow.empty() || t <= inflow.front().t || t >= inflow.back().t)
        return 0;
    // Finds the first point strictly later than t. The point before it is then at or before t, so
    // b.t - a.t is above 0 even where two points share a time, and the division cannot fail.
    const auto after =
        std::upper_bound(inflow.begin(), inflow.end(), t,
                         [](double value, const HydroPoint& point) { return value < point.t; });
    const HydroPoint& b = *after;
    const HydroPoint& a = *(after - 1);
    // Between (0 min, 0 L/s) and (5 min, 100 L/s), t = 2 gives 0 + 100 × 2 ÷ 5 = 40 L/s.
    return a.value + (b.value - a.value) * (t - a.t) / (b.t - a.t);
}

// Peak, volume and drain rows are present for every series, with wording in place of times when
// the tank never holds water; only the last row depends on an emptying flow. The drain time here
// is a moment on the hydrograph at the limit L, while the emptying time is a duration at the
// separate emptying flow.
QList<QPair<QString, QString>> storageSummaryRows(const StorageSeries& s) {
    const PeakShaving& p = s.shaving;
    QList<QPair<QString, QString>> rows{
        {QStringLiteral("进流峰值"),
         QStringLiteral("%1 L/s（%2 min）")
             .arg(decimalsText(p.peakInflowLs, 3), decimalsText(p.peakInflowMin, 3))},
        {QStringLiteral("出流峰值"), QStringLiteral("%1 L/s").arg(decimalsText(p.peakOutflowLs, 3))},
        {QStringLiteral("调蓄量V"), QStringLiteral("%1 m³").arg(decimalsText(p.volumeM3, 3))},
        {QStringLiteral("最大存水"),
         p.maxStoredM3 > 0 ? QStringLiteral("%1 m³（%2 min 最满）")
                                 .arg(decimalsText(p.maxStoredM3, 3), decimalsText(p.fullestMin, 3))
                           : QStringLiteral("0.000 m³（池内不蓄水）")},
        {QStringLiteral("池内排空"),
         p.maxStoredM3 > 0 ? QStringLiteral("%1 min（按限值 L 排出）").arg(decimalsText(p.emptyAtMin, 3))
                           : QStringLiteral("池内不蓄水")}};
    if (s.emptyingHours)
        rows << QPair<QString, QString>{QStringLiteral("放空时间"),
                                        QStringLiteral("%1 h").arg(decimalsText(*s.emptyingHours, 2))};
    return rows;
}

// The method lines come once at the top because they hold for all return periods; each period then
// adds its own block after a blank line. Findings follow the checks under the same heading but
// carry no pass mark, as their own wording tells the outcome.
QString storageText(const StorageResult& result) {
    QString text = QStringLiteral("调蓄池计算\n");
    for (const QString& line : result.methodLines)
        text += line + u'\n';
    for (const StorageSeries& s : result.series) {
        text += u'\n' + periodTitle(s) + u'\n';
        for (const auto& [label, value] : storageSummaryRows(s))
            text += QStringLiteral("%1：%2\n").arg(label, value);
        text += QStringLiteral("自检：\n");
        for (const StorageCheck& check : s.checks)
            text += QStringLiteral("  %1\n").arg(checkLine(check));
        for (const QString& finding : s.findings)
            text += QStringLiteral("  %1\n").arg(finding);
    }
    // The heading that marks these figures as comparison only is written once, and not at all when
    // no estimate was asked for.
    if (!result.oldEstimates.isEmpty())
        text += QStringLiteral("\n旧规范估算（仅供比较，不是现行标准）：\n");
    for (const OldEstimate& estimate : result.oldEstimates) {
        text += QStringLiteral("%1：%2\n  %3\n").arg(estimate.name, estimate.label, estimate.formula);
        for (const QString& note : estimate.notes)
            text += QStringLiteral("  注：%1\n").arg(note);
    }
    return text;
}

// The summary must be the first sheet, since the estimates are then appended to the title lines of
// sheets[0]. They are put there as text because they belong to no return period and so fit no row.
QList<ExportSheet> storageSheets(const StorageResult& result, const QString& programVersion) {
    QList<ExportSheet> sheets{summarySheet(result, programVersion)};
    for (const OldEstimate& estimate : result.oldEstimates)
        sheets[0].titleLines
            << QStringLiteral("%1（%2）：%3").arg(estimate.name, estimate.label, estimate.formula);
    for (const StorageSeries& s : result.series)
        sheets << hydrographSheet(s);
    return sheets;
}

// The root holds what is common to the run and series holds one object per return period. Readers
// must allow for two forms of a missing value: the fullest and dry-again times are null when the
// tank never holds water, while emptyingHours is left out altogether.
QByteArray storageJson(const StorageResult& result, const QString& program) {
    QJsonArray series;
    for (const StorageSeries& s : result.series) {
        const PeakShaving& p = s.shaving;
        QJsonArray checks;
        for (const StorageCheck& check : s.checks)
            checks.append(QJsonObject{{"text", check.text}, {"passed", check.passed}});
        // inflow has its own times and can be shorter than outflow, so the two lists must not be
        // paired by index; outflow and stored can be.
        QJsonObject object{{"P", s.P},
                           {"totalDepth", s.totalDepth},
                           {"inflowVolume", s.inflowVolumeM3},
                           {"expectedVolume", s.expectedVolumeM3},
                           {"peakInflow", p.peakInflowLs},
                           {"peakInflowTime", p.peakInflowMin},
                           {"peakOutflow", p.peakOutflowLs},
                           {"volume", p.volumeM3},
                           {"maxStored", p.maxStoredM3},
                           {"fullestTime", p.maxStoredM3 > 0 ? QJsonValue(p.fullestMin) : QJsonValue()},
                           {"emptyTime", p.maxStoredM3 > 0 ? QJsonValue(p.emptyAtMin) : QJsonValue()},
                           {"checks", checks},
                           {"findings", QJsonArray::fromStringList(s.findings)},
                           {"inflow", pointsJson(s.inflow)},
                           {"outflow", pointsJson(p.outflow)},
                           {"stored", pointsJson(p.stored)}};
        if (s.emptyingHours)
            object.insert("emptyingHours", *s.emptyingHours);
        series.append(object);
    }
    QJsonArray old;
    // Unlike the text and report, which print the estimate's formula and label, this also gives
    // its volume as a plain number in m³.
    for (const OldEstimate& estimate : result.oldEstimates)
        old.append(QJsonObject{{"name", estimate.name},
                               {"label", estimate.label},
                               {"formula", estimate.formula},
                               {"volume", estimate.volumeM3},
                               {"notes", QJsonArray::fromStringList(estimate.notes)}});
    const StorageCatchment& c = result.design.catchment;
    const QJsonObject root{
        {"program", program},
        {"formula", result.storm.label},
        {"method", result.storm.method},
        {"T", result.storm.T},
        {"dt", result.storm.dt},
        {"r", result.storm.r},
        {"F", c.areaHa},
        {"psi", c.psi},
        {"tc", c.tcMin},
        {"outflowLimit", result.design.outflowLs},
        {"units", QJsonObject{{"t", "min"}, {"flow", "L/s"}, {"volume", "m3"}, {"F", "hm2"}}},
        {"methodLines", QJsonArray::fromStringList(result.methodLines)},
        {"series", series},
        {"oldEstimates", old}};
    return jsonDocumentBytes(root);
}

// Builds the document in reading order, as each add call appends: method, formula, result table,
// checks, then old estimates. The table has to be complete before addTable is called.
ReportDocument storageReport(const StorageResult& result, const ReportTitleBlock& titleBlock) {
    ReportDocument document = reportDocumentOf(QStringLiteral("雨水调蓄池计算书"), titleBlock);
    document.addHeading(QStringLiteral("计算方法"));
    for (const QString& line : result.methodLines)
        document.addParagraph(line);
    document.addFormula(QStringLiteral("Q进(t) = ψ·F·[C(t) − C(t − tc)] / tc；V = ∫(Q进 − Q出)⁺ dt"));
    ReportTable table;
    table.caption = QStringLiteral("调蓄量计算结果");
    table.columns = {{QStringLiteral("重现期P"), QStringLiteral("年"), ReportAlign::Right, -1},
                     {QStringLiteral("H(T)"), QStringLiteral("mm"), ReportAlign::Right, 3},
                     {QStringLiteral("进流峰值"), QStringLiteral("L/s"), ReportAlign::Right, 3},
                     {QStringLiteral("出流峰值"), QStringLiteral("L/s"), ReportAlign::Right, 3},
                     {QStringLiteral("调蓄量V"), QStringLiteral("m³"), ReportAlign::Right, 3},
                     {QStringLiteral("最满时刻"), QStringLiteral("min"), ReportAlign::Right, 3},
                     {QStringLiteral("排空时刻"), QStringLiteral("min"), ReportAlign::Right, 3}};
    for (const StorageSeries& s : result.series) {
        const PeakShaving& p = s.shaving;
        // Cells are already formatted text here, so their decimals are set by these calls and
        // should match the column definitions above. The order must follow the seven columns.
        table.rows << QStringList{number(s.P),
                                  decimalsText(s.totalDepth, 3),
                                  decimalsText(p.peakInflowLs, 3),
                                  decimalsText(p.peakOutflowLs, 3),
                                  decimalsText(p.volumeM3, 3),
                                  timeText(p, p.fullestMin),
                                  timeText(p, p.emptyAtMin)};
    }
    document.addTable(table);
    document.addHeading(QStringLiteral("自检与校核"));
    for (const StorageSeries& s : result.series) {
        // Unlike the plain text, the report has no block per period, so every check and finding
        // names its return period itself.
        const QString subject = QStringLiteral("P = %1 年").arg(number(s.P));
        for (const StorageCheck& check : s.checks)
            document.addParagraph(QStringLiteral("%1：%2").arg(subject, checkLine(check)));
        for (const QString& finding : s.findings)
            document.addParagraph(QStringLiteral("%1：%2").arg(subject, finding));
    }
    if (!result.oldEstimates.isEmpty()) {
        document.addHeading(QStringLiteral("旧规范估算（仅供比较）"));
        for (const OldEstimate& estimate : result.oldEstimates) {
            document.addParagraph(QStringLiteral("%1（%2）").arg(estimate.name, estimate.label));
            document.addFormula(estimate.formula);
            for (const QString& note : estimate.notes)
                document.addParagraph(QStringLiteral("注：%1").arg(note));
        }
    }
    return document;
}
