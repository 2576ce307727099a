/*
 * Computes the storage volume a catchment needs for a design rainfall, sets the facilities'
 * volumes against it, and reads both item lists from text tables. Each parser splits its text into
 * rows, takes the area unit from the header and converts areas to hm² as it checks them, so the
 * calculation sees one unit. Unusable tables and totals throw Error, while an oversized service
 * area only adds a warning.
 */
#include "calc/sponge/volumemethod.h"

#include "calc/decimaltext.h"
#include "calc/numbertext.h"
#include "calc/sponge/spongelimits.h"
#include "calc/sponge/spongetable.h"
#include "core/boundedread.h"
#include "core/error.h"

#include <QStringTokenizer>

namespace {
struct Row {
    int line = 0;
    QStringList cells;
};

// The header and the rows under it; at most `limit` rows of exactly `columns` cells.
std::vector<Row> rowsOf(const QString& text, int columns, int limit, const QString& what) {
    std::vector<Row> rows;
    QChar separator;
    int line = 0;
    for (QStringView raw : QStringTokenizer(text, u'\n')) {
        // Blank lines are counted before they are skipped, so an error names the line an editor
        // shows.
        ++line;
        const QStringView content = raw.endsWith(u'\r') ? raw.chopped(1) : raw;
        if (content.trimmed().isEmpty())
            continue;
        // The first line with content is the header, and its separator holds for the rows below
        // it.
        if (rows.empty())
            separator = spongeSeparatorOf(content);
        Row row{line, spongeCellsOf(content, separator)};
        // Short rows pass, since spongeCellsOf drops empty cells at the end; cells.value later
        // gives an empty string for a missing one.
        if (row.cells.size() > columns)
            throw Error(QStringLiteral("%1第%2行的格数多于 %3 列").arg(what).arg(line).arg(columns));
        // The header is already in rows, so the limit counts data rows: with a limit of 2, the
        // header and two rows fit and a third throws.
        if (int(rows.size()) > limit)
            throw Error(QStringLiteral("%1超过 %2 行的上限").arg(what).arg(limit));
        rows.push_back(std::move(row));
    }
    if (rows.size() < 2)
        throw Error(QStringLiteral("%1没有数据：应有一行表头和至少一行").arg(what));
    return rows;
}

// The factor from the area column's unit to hm², read from its header: the unit is never assumed.
double hectaresPer(const QString& header, const QString& what) {
    const QString text = header.toLower();
    // This test must come before the one for m²: "hm²" contains "m²", and the other order would
    // shrink hectares by a factor of 10,000.
    if (text.contains(u"hm") || text.contains(u"公顷") || text.contains(u"ha"))
        return 1;
    if (text.contains(u"m²") || text.contains(u"m2") || text.contains(u"平方米"))
        return 1e-4;
    throw Error(QStringLiteral("%1的表头“%2”应注明面积单位：m²（或 m2、平方米）或 hm²（或 公顷、ha）")
                    .arg(what, shortQuote(header)));
}

// The bounds are inclusive and in the file's own unit, so the message shows them on the scale the
// user typed. Columns count from 0 here and from 1 in the message.
double numberIn(const Row& row, int column, const QString& name, double low, double high) {
    const QString cell = row.cells.value(column);
    const std::optional<double> value = parseDecimal(cell);
    if (!value)
        throw Error(QStringLiteral("第%1行第%2列的%3不是数：%4%5")
                        .arg(row.line)
                        .arg(column + 1)
                        .arg(name, shortQuote(cell), numberTextHint(cell)));
    if (*value < low || *value > high)
        throw Error(QStringLiteral("第%1行第%2列的%3应在 %4～%5 之间：%6")
                        .arg(row.line)
                        .arg(column + 1)
                        .arg(name, shortestText(low), shortestText(high), shortQuote(cell)));
    return *value;
}

QString nameIn(const Row& row, const QString& what) {
    const QString name = row.cells.value(0);
    if (name.isEmpty())
        throw Error(QStringLiteral("第%1行没有%2名称").arg(row.line).arg(what));
    return name;
}
} // namespace

VolumeCheck volumeCheck(double depthMm, const std::vector<SpongeSurface>& surfaces,
                        const std::vector<SpongeFacility>& facilities) {
    // The condition is negated as a whole so that NaN, which fails both comparisons, is refused
    // too.
    if (!(depthMm > 0 && depthMm <= SpongeLimits::MaxDailyDepthMm))
        throw Error(QStringLiteral("设计降雨量H应在 0～%1 mm 之间：%2")
                        .arg(SpongeLimits::MaxDailyDepthMm)
                        .arg(shortestText(depthMm)));
    if (surfaces.empty())
        throw Error(QStringLiteral("没有下垫面：容积法需要各下垫面的面积与雨量径流系数φ"));
    VolumeCheck check;
    check.depthMm = RoundHalfUp(depthMm, DepthDecimals);
    double weighted = 0;
    double area = 0;
    for (const SpongeSurface& surface : surfaces) {
        area += surface.areaHa;
        weighted += surface.areaHa * surface.phi;
    }
    // The parser accepts an area of 0, so the sum can be 0 and is checked before it divides.
    if (area <= 0)
        throw Error(QStringLiteral("下垫面的总面积为 0"));
    check.areaHa = RoundHalfUp(area, AreaDecimals);
    check.phi = RoundHalfUp(weighted / area, PhiDecimals);
    // With H = 30 mm, 1 hm² at φ 0.9 and 2 hm² at φ 0.2, φ is 1.3 / 3, rounded to 0.4333, and V is
    // 389.97 m³; an unrounded φ would give 390.
    check.volumeM3 = RoundHalfUp(10 * check.depthMm * check.phi * check.areaHa, VolumeDecimals);
    double held = 0;
    double served = 0;
    for (const SpongeFacility& facility : facilities) {
        held += facility.volumeM3;
        served += facility.servedHa;
        // The test is made for one facility at a time and changes no figure; the sum in servedHa
        // is reported without a test.
        if (facility.servedHa > area)
            check.warnings << QStringLiteral("设施“%1”的服务面积 %2 hm² 大于汇水面积 %3 hm²")
                                  .arg(facility.name, decimalsText(facility.servedHa, AreaDecimals),
                                       decimalsText(check.areaHa, AreaDecimals));
    }
    check.hasFacilities = !facilities.empty();
    // Rounded to the same decimals as V, so passes() compares the figures as shown: 389.966 m³
    // held meets a V of 389.97.
    check.facilitiesM3 = RoundHalfUp(held, VolumeDecimals);
    check.servedHa = RoundHalfUp(served, AreaDecimals);
    return check;
}

std::vector<SpongeSurface> parseSurfaces(const QString& text) {
    const QString what = QStringLiteral("下垫面表");
    const std::vector<Row> rows = rowsOf(text, 3, SpongeLimits::MaxSurfaces, what);
    const double toHa = hectaresPer(rows.front().cells.value(1), what);
    std::vector<SpongeSurface> surfaces;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const Row& row = rows[r];
        SpongeSurface surface;
        surface.name = nameIn(row, QStringLiteral("下垫面"));
        // The limit is in hm², so dividing by toHa brings it to the cell's unit; under an m²
        // header, 5000 is stored as 0.5 hm².
        surface.areaHa = numberIn(row, 1, QStringLiteral("面积"), 0, SpongeLimits::MaxAreaHa / toHa) * toHa;
        surface.phi = numberIn(row, 2, QStringLiteral("雨量径流系数φ"), 0, 1);
        surface.row = row.line;
        surfaces.push_back(surface);
    }
    return surfaces;
}

std::vector<SpongeFacility> parseFacilities(const QString& text) {
    const QString what = QStringLiteral("设施表");
    const std::vector<Row> rows = rowsOf(text, 4, SpongeLimits::MaxFacilities, what);
    const double toHa = hectaresPer(rows.front().cells.value(3), what);
    std::vector<SpongeFacility> facilities;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const Row& row = rows[r];
        SpongeFacility facility;
        facility.name = nameIn(row, QStringLiteral("设施"));
        // The kind is free text and may be empty, unlike the name.
        facility.kind = row.cells.value(1);
        // The volume is taken as m³ whatever its header says; only the area column has its unit
        // read.
        facility.volumeM3 =
            numberIn(row, 2, QStringLiteral("有效调蓄容积"), 0, SpongeLimits::MaxFacilityVolumeM3);
        facility.servedHa =
            numberIn(row, 3, QStringLiteral("服务面积"), 0, SpongeLimits::MaxAreaHa / toHa) * toHa;
        facility.row = row.line;
        facilities.push_back(facility);
    }
    return facilities;
}

QString readSiteText(const QString& path) {
    return readSpongeText(path, SpongeLimits::MaxSiteFileBytes, QStringLiteral("表格文件"));
}

QString volumeFormulaText() {
    return QStringLiteral("V = 10·H·φ·F（V 设计调蓄容积 m³；H 设计降雨量 mm；φ 综合雨量径流系数，按面积加权；"
                          "F 汇水面积 hm²；1 mm 降雨落在 1 hm² 上为 10 m³）");
}

QString volumeFormulaSource() {
    return QStringLiteral(
        "容积法：GB 50014-2021 第4.1.1条条文说明（按年径流总量控制率对应的设计降雨量和汇水面积，"
        "采用容积法确定源头减排设施的规模）；变量按《海绵城市建设技术指南——低影响开发雨水系统构建"
        "（试行）》");
}
