/*
 * Builds the calculation document from a SpongeRun, taking its sentences from the line functions
 * of spongeoutput. Sections are added in reading order, while the warnings met on the way are
 * gathered in one list that closes the document.
 */
#include "calc/sponge/spongereport.h"

#include "calc/numbertext.h"

namespace {
// The lines that are warnings go to the list with their clause; the rest are paragraphs.
void addLines(ReportDocument& document, const QStringList& lines, QList<ReportWarning>& warnings,
              const QString& subject, const QString& clause) {
    // Must equal the prefix that seriesWarnings and volumeLines write; if they differ, warnings
    // become ordinary paragraphs without any error. The prefix is cut off, so 警告：已接受缺测 … is listed
    // as 已接受缺测 ….
    const QString mark = QStringLiteral("警告：");
    for (const QString& line : lines) {
        if (line.startsWith(mark))
            warnings << ReportWarning{subject, clause, line.mid(mark.size())};
        else
            document.addParagraph(line);
    }
}

// Cells are finished text here, so each is formatted with the decimals its column declares; φ is
// shown as given.
ReportTable surfacesTable(const std::vector<SpongeSurface>& surfaces) {
    ReportTable table;
    table.caption = QStringLiteral("下垫面");
    table.columns = {{QStringLiteral("名称"), {}, ReportAlign::Left, -1},
                     {QStringLiteral("面积"), QStringLiteral("hm²"), ReportAlign::Right, AreaDecimals},
                     {QStringLiteral("雨量径流系数φ"), {}, ReportAlign::Right, -1}};
    for (const SpongeSurface& surface : surfaces)
        table.rows << QStringList{surface.name, decimalsText(surface.areaHa, AreaDecimals),
                                  shortestText(surface.phi)};
    table.notes << QStringLiteral("φ 为用户给定。");
    return table;
}

// The cells of a row follow the order of the columns above.
ReportTable facilitiesTable(const std::vector<SpongeFacility>& facilities) {
    ReportTable table;
    table.caption = QStringLiteral("源头减排设施");
    table.columns = {
        {QStringLiteral("名称"), {}, ReportAlign::Left, -1},
        {QStringLiteral("类型"), {}, ReportAlign::Left, -1},
        {QStringLiteral("有效调蓄容积"), QStringLiteral("m³"), ReportAlign::Right, VolumeDecimals},
        {QStringLiteral("服务面积"), QStringLiteral("hm²"), ReportAlign::Right, AreaDecimals}};
    for (const SpongeFacility& facility : facilities)
        table.rows << QStringList{facility.name, facility.kind,
                                  decimalsText(facility.volumeM3, VolumeDecimals),
                                  decimalsText(facility.servedHa, AreaDecimals)};
    return table;
}
} // namespace

ReportDocument spongeReportDocument(const SpongeRun& run, const ReportTitleBlock& titleBlock,
                                    const QByteArray& curvePng) {
    ReportDocument document = reportDocumentOf(QStringLiteral("海绵城市源头控制计算书"), titleBlock);
    QList<ReportWarning> warnings;
    // The lookups and the chart belong to this section, so they are printed only when the run has
    // a series.
    if (run.series) {
        document.addHeading(QStringLiteral("年径流总量控制率与设计降雨量"));
        if (!run.seriesName.isEmpty())
            document.addParagraph(QStringLiteral("日雨量文件：") + run.seriesName);
        addLines(document, seriesLines(*run.series, run.curve) + seriesWarnings(*run.series), warnings,
                 QStringLiteral("日雨量序列"), annexClause());
        if (run.design)
            document.addParagraph(designLine(*run.design));
        if (run.rate)
            document.addParagraph(rateLine(*run.rate));
        if (!curvePng.isEmpty())
            document.addFigure({QStringLiteral("年径流总量控制率—日雨量"), curvePng, 150});
    }
    // These lines carry no warning prefix and so go straight in as paragraphs.
    if (!run.referenceCity.isEmpty()) {
        for (const QString& line : referenceLines(run.referenceCity, run.reference))
            document.addParagraph(line);
    }
    if (run.volume) {
        document.addHeading(QStringLiteral("容积法校核"));
        document.addTable(surfacesTable(run.surfaces));
        if (!run.facilities.empty())
            document.addTable(facilitiesTable(run.facilities));
        // The clause is left empty because these warnings come from the volume check and not from
        // the annex on daily rainfall.
        addLines(document, volumeLines(*run.volume), warnings, QStringLiteral("容积法"), QString());
    }
    // Called even when the list is empty, with the sentence for that case, and last because both
    // sections above may add to the list.
    document.addWarnings(warnings, QStringLiteral("没有警告。"));
    return document;
}
