/*
 * Lays out a finished DesignStorm as a report, in the order basis, parameters, results,
 * self-checks, chart and warnings. The small builders each turn the storm's series into one table
 * or list, and stormReportDocument puts them under their headings. Depths and verdicts are taken
 * as the storm holds them, so the storm must be fully built and checked beforehand. The block
 * table comes from the separate StormTable argument, which has to belong to the same storm;
 * nothing here compares the two.
 */
#include "calc/storms/stormdocument.h"

#include "calc/export/sheetreport.h"
#include "calc/formulabasis.h"
#include "calc/numbertext.h"

namespace {
ReportColumn textColumn(const QString& title) {
    // −1 is given where no fixed number of decimals applies, for text here and for the
    // shortestText columns below.
    return {title, {}, ReportAlign::Left, -1};
}

// The cells are filled with finished text, so the decimals given here and those given to
// sheetNumberText must be kept equal by hand, as the 3 in summaryTable is.
ReportColumn numberColumn(const QString& title, const QString& unit, int decimals) {
    return {title, unit, ReportAlign::Right, decimals};
}

ReportTable settingsTable(const DesignStorm& storm) {
    const StormSettings& s = storm.settings;
    // Taken from the series, not from the settings, so the report lists the periods that were
    // really built. They share one cell, e.g. "2、5、10".
    QStringList periods;
    for (const StormSeries& series : storm.series)
        periods << shortestText(series.P);
    ReportTable table;
    table.caption = QStringLiteral("雨型参数");
    table.columns = {textColumn(QStringLiteral("参数")), numberColumn(QStringLiteral("数值"), {}, -1),
                     textColumn(QStringLiteral("单位"))};
    table.rows = {{QStringLiteral("雨型"), methodName(s.method), {}},
                  {QStringLiteral("重现期 P"), periods.join(QStringLiteral("、")), QStringLiteral("年")},
                  {QStringLiteral("降雨历时 T"), shortestText(s.T), QStringLiteral("min")},
                  {QStringLiteral("时段 Δt"), shortestText(s.dt), QStringLiteral("min")},
                  {QStringLiteral("雨峰位置系数 r"), shortestText(s.r), {}},
                  {QStringLiteral("时段数"), QString::number(storm.grid.count), {}}};
    return table;
}

ReportTable summaryTable(const DesignStorm& storm) {
    ReportTable table;
    table.caption = QStringLiteral("各重现期雨型概要");
    table.columns = {numberColumn(QStringLiteral("重现期 P"), QStringLiteral("年"), -1),
                     numberColumn(QStringLiteral("总雨量 H(T)"), QStringLiteral("mm"), 3),
                     numberColumn(QStringLiteral("雨峰时段"), {}, 0),
                     numberColumn(QStringLiteral("峰值雨强"), QStringLiteral("mm/h"), 3)};
    for (const StormSeries& series : storm.series) {
        // Blocks are stored from 0 and shown from 1: peakBlock 9 reads 10, as in the text of the
        // peak check. The intensity is that of the block holding r·T, which need not be the
        // largest when the peak is close to a block edge; 6 mm in a 5-minute block reads 72 mm/h.
        table.rows << QStringList{shortestText(series.P), sheetNumberText(series.totalDepth, 3),
                                  QString::number(series.peakBlock + 1),
                                  sheetNumberText(series.intensity(series.peakBlock, storm.grid.dt), 3)};
    }
    return table;
}

ReportTable checksTable(const DesignStorm& storm) {
    ReportTable table;
    table.caption = QStringLiteral("雨型自检");
    table.columns = {numberColumn(QStringLiteral("重现期 P"), QStringLiteral("年"), -1),
                     textColumn(QStringLiteral("检查")), textColumn(QStringLiteral("结果"))};
    // One row per period and check, passed ones too: 3 periods with 4 checks each give 12 rows.
    for (const StormSeries& series : storm.series) {
        for (const StormCheck& check : series.checks)
            table.rows << QStringList{shortestText(series.P), check.text,
                                      check.passed ? QStringLiteral("通过") : QStringLiteral("未通过")};
    }
    return table;
}

// An empty list has to mean that every series passed, because the report then prints a sentence
// saying so. A failed series therefore gets its own warning even when depthCurveNote found nothing
// to explain it.
QList<ReportWarning> stormWarnings(const DesignStorm& storm) {
    QList<ReportWarning> warnings;
    for (const StormSeries& series : storm.series) {
        const QString subject = QStringLiteral("P=%1年").arg(shortestText(series.P));
        if (!series.passed())
            warnings << ReportWarning{subject, {}, QStringLiteral("雨型未通过自检，见“雨型自检”")};
        for (const QString& note : series.notes)
            warnings << ReportWarning{subject, {}, note};
        // Independent of the checks: a storm can pass them all and still have used a formula
        // outside its condition.
        if (!series.outsideCondition.isEmpty())
            warnings << ReportWarning{subject,
                                      {},
                                      QStringLiteral("所选公式在历时 %1 分钟不满足其适用条件")
                                          .arg(series.outsideCondition.join(QStringLiteral("、")))};
    }
    return warnings;
}
} // namespace

ReportDocument stormReportDocument(const DesignStorm& storm, const IntensitySource& source,
                                   const StormTable& table, const QString& rNote, const QString& rOffer,
                                   const ReportTitleBlock& titleBlock, const QByteArray& chartPng) {
    ReportDocument document =
        reportDocumentOf(QStringLiteral("设计暴雨雨型计算书"), titleBlock, QStringLiteral("设计暴雨雨型"));
    document.landscape = storm.series.size() > 1; // three columns per return period

    document.addHeading(QStringLiteral("计算依据"));
    // The titles of all series without repeats, in first-use order, since several return periods
    // may use the same formula.
    QStringList titles;
    for (const StormSeries& series : storm.series) {
        for (const QString& title : series.formulaTitles) {
            if (!titles.contains(title))
                titles << title;
        }
    }
    // Only an automatic selection passes the titles on; for a formula chosen by hand the list is
    // empty and the source alone tells the basis.
    addFormulaBasis(document, source, source.isAutomatic() ? titles : QStringList());
    document.addHeading(QStringLiteral("雨型与参数"));
    document.addTable(settingsTable(storm));
    document.addParagraph(QStringLiteral("雨峰位置系数 r：%1").arg(rNote));
    // An offer of nothing but spaces counts as none, so no blank paragraph is written.
    if (!rOffer.trimmed().isEmpty())
        document.addParagraph(rOffer.trimmed());
    document.addParagraph(QStringLiteral(
        "降雨量曲线 H(D) = i(D)·D，i 由所选公式按与主窗口相同的计算得出；各时段雨量按所选雨型分配，"
        "并经“自检”所列各项检查。"));

    document.addHeading(QStringLiteral("计算结果"));
    document.addTable(summaryTable(storm));
    document.addTable(sheetReportTable(stormSheet(table), QStringLiteral("各时段雨量与雨强")));
    document.addHeading(QStringLiteral("自检"));
    document.addTable(checksTable(storm));
    // Without a chart the heading is left out too, so no section stands empty.
    if (!chartPng.isEmpty()) {
        document.addHeading(QStringLiteral("雨型图"));
        document.addFigure({QStringLiteral("设计暴雨雨型"), chartPng, 160});
    }
    // Unlike the chart, this section is written every time: with no warnings it holds the sentence
    // that all periods passed.
    document.addHeading(QStringLiteral("警告"));
    document.addWarnings(stormWarnings(storm), QStringLiteral("没有警告：各重现期的雨型均通过自检。"));
    return document;
}
