/*
 * Holds the design return periods for storm sewers and for flood control as tables, and answers
 * with a range and the clause it rests on. Names are turned into enum values and back by array
 * position, and the same enum values index the tables, so enum, name array and table must keep one
 * order. The bands for raising the runoff coefficient are a separate look-up by P alone, ending in
 * a reference line for the user.
 */
#include "calc/pipes/designperiod.h"

#include "calc/numbertext.h"
#include "calc/pipes/pipewarnings.h"

namespace {
// Indexed by int(CityClass), and cityClassFromName casts the index back, so a class inserted in
// the enum needs its name at the same position.
const char16_t* const CityNames[CityClassCount] = {u"超大城市", u"特大城市", u"大城市", u"中小城市"};

// Ordered as AreaType; the first four positions are also the columns of PipeTable.
const char16_t* const AreaNames[AreaTypeCount] = {
    u"中心城区",
    u"非中心城区",
    u"中心城区的重要地区",
    u"中心城区地下通道和下沉式广场等",
    u"中心城区下穿立交道路",
    u"非中心城区下穿立交道路",
    u"高架道路",
};

// GB 50014-2021 Table 4.1.3, rows 超大城市和特大城市 / 大城市 / 中等城市和小城市, the four 城区类型 columns.
constexpr double PipeTable[3][4][2] = {
    {{3, 5}, {2, 3}, {5, 10}, {30, 50}},
    {{2, 5}, {2, 3}, {5, 10}, {20, 30}},
    {{2, 3}, {2, 3}, {3, 5}, {10, 20}},
};

// GB 50014-2021 Table 4.1.4; 超大城市 has the single value 100.
constexpr double FloodTable[CityClassCount][2] = {{100, 100}, {50, 100}, {30, 50}, {20, 30}};

// The two largest classes share a row here, while FloodTable keeps them apart and is indexed by
// the class itself.
int pipeRow(CityClass city) {
    switch (city) {
    case CityClass::Super:
    case CityClass::Mega:
        return 0;
    case CityClass::Large:
        return 1;
    case CityClass::MediumSmall:
        break;
    }
    return 2;
}

// Whole years lose their decimals: 30.0 becomes "30".
QString years(double value) {
    return significantText(value, 12);
}
} // namespace

// An empty high leaves the range open upward, so only the lower bound can exclude P.
bool PeriodRange::contains(double P) const {
    return !isBelow(P, low) && !(high && isAbove(P, *high));
}

// Three forms: {10, none} reads 不小于 10 年, {100, 100} reads 100 年 and {2, 5} reads 2~5 年.
QString PeriodRange::text() const {
    if (!high)
        return QStringLiteral("不小于 %1 年").arg(years(low));
    if (*high == low)
        return QStringLiteral("%1 年").arg(years(low));
    return QStringLiteral("%1~%2 年").arg(years(low), years(*high));
}

QString cityClassName(CityClass city) {
    return QString::fromUtf16(CityNames[int(city)]);
}

std::optional<CityClass> cityClassFromName(const QString& name) {
    const QString trimmed = name.trimmed();
    for (int i = 0; i < CityClassCount; ++i) {
        if (trimmed == QString::fromUtf16(CityNames[i]))
            return CityClass(i);
    }
    // Medium and small cities are one class here, so either name alone, or the two together, is
    // accepted as well as the name in the array.
    if (trimmed == u"中等城市和小城市" || trimmed == u"中等城市" || trimmed == u"小城市")
        return CityClass::MediumSmall;
    return std::nullopt;
}

QStringList cityClassNames() {
    QStringList names;
    for (const char16_t* name : CityNames)
        names << QString::fromUtf16(name);
    return names;
}

// 以上 includes the figure and 以下 does not, so exactly 500 万 belongs to 特大城市.
QString cityClassHelp(CityClass city) {
    switch (city) {
    case CityClass::Super:
        return QStringLiteral("城区常住人口 1000 万人以上");
    case CityClass::Mega:
        return QStringLiteral("城区常住人口 500 万人以上 1000 万人以下");
    case CityClass::Large:
        return QStringLiteral("城区常住人口 100 万人以上 500 万人以下");
    case CityClass::MediumSmall:
        break;
    }
    return QStringLiteral("中等城市：城区常住人口 50 万人以上 100 万人以下；小城市：50 万人以下");
}

QString areaTypeName(AreaType area) {
    return QString::fromUtf16(AreaNames[int(area)]);
}

// Only the full name matches, apart from surrounding spaces; other text gives nothing.
std::optional<AreaType> areaTypeFromName(const QString& name) {
    const QString trimmed = name.trimmed();
    for (int i = 0; i < AreaTypeCount; ++i) {
        if (trimmed == QString::fromUtf16(AreaNames[i]))
            return AreaType(i);
    }
    return std::nullopt;
}

// Listed in enum order, so a position in the list is also the value of the area type.
QStringList areaTypeNames() {
    QStringList names;
    for (const char16_t* name : AreaNames)
        names << QString::fromUtf16(name);
    return names;
}

PeriodRange pipePeriodRange(CityClass city, AreaType area) {
    const auto cell = [&](int column, const QString& clause) {
        // Large with CentralImportant is row 1, column 2, which gives 5 to 10 years.
        const double* range = PipeTable[pipeRow(city)][column];
        return PeriodRange{range[0], range[1], clause};
    };
    switch (area) {
    case AreaType::Central:
    case AreaType::NonCentral:
    case AreaType::CentralImportant:
    case AreaType::CentralUnderground:
        return cell(int(area), QStringLiteral("表4.1.3"));
    case AreaType::CentralUnderpass:
        // The underpass has no column of its own, and its enum value would run past the four there
        // are. It takes the underground column, e.g. 10 to 20 years for MediumSmall.
        return cell(3, QStringLiteral("第4.1.3条第4款、表4.1.3"));
    case AreaType::NonCentralUnderpass:
        // Only a minimum applies, whatever the city class, so high stays empty.
        return {10, std::nullopt, QStringLiteral("第4.1.3条第4款")};
    case AreaType::Viaduct:
        break;
    }
    return {5, std::nullopt, QStringLiteral("第4.1.3条第4款")};
}

PeriodRange floodPeriodRange(CityClass city) {
    return {FloodTable[int(city)][0], FloodTable[int(city)][1], QStringLiteral("表4.1.4")};
}

// Display text only: the ranges are not read from it, so a changed figure has to be changed in the
// tables and in pipePeriodRange too.
QStringList pipePeriodNotes() {
    return {
        QStringLiteral("表4.1.3 注1：表中所列设计重现期适用于采用年最大值法确定的暴雨强度公式。"),
        QStringLiteral("表4.1.3 注2：雨水管渠按重力流、满管流计算。"),
        QStringLiteral(
            "表4.1.3 注3：超大城市指城区常住人口在1000万人以上的城市；特大城市指城区常住人口在500万人以上"
            "1000万人以下的城市；大城市指城区常住人口在100万人以上500万人以下的城市；中等城市指城区常住"
            "人口在50万人以上100万人以下的城市；小城市指城区常住人口在50万人以下的城市（以上包括本数，"
            "以下不包括本数）。"),
        QStringLiteral(
            "第4.1.3条第1款：人口密集、内涝易发且经济条件较好的城镇，应采用规定的设计重现期上限。"),
        QStringLiteral(
            "第4.1.3条第2款：新建地区应按规定的设计重现期执行，既有地区应结合海绵城市建设、地区改建、"
            "道路建设等校核、更新雨水系统，并按规定设计重现期执行。"),
        QStringLiteral("第4.1.3条第3款：同一雨水系统可采用不同的设计重现期。"),
        QStringLiteral(
            "第4.1.3条第4款：中心城区下穿立交道路的雨水管渠设计重现期应按表4.1.3中“中心城区地下通道和"
            "下沉式广场等”的规定执行，非中心城区下穿立交道路的雨水管渠设计重现期不应小于10年，高架道路"
            "雨水管渠设计重现期不应小于5年。"),
    };
}

QStringList floodPeriodNotes() {
    return {
        QStringLiteral(
            "第4.1.4条第1款：人口密集、内涝易发且经济条件较好的城市，应采用规定的设计重现期上限。"),
        QStringLiteral("第4.1.4条第2款：目前不具备条件的地区可分期达到标准。"),
        QStringLiteral(
            "第4.1.4条第3款：当地面积水不满足表4.1.4的要求时，应采取渗透、调蓄、设置行泄通道和内河整治等"
            "措施。"),
        QStringLiteral("第4.1.4条第4款：超过内涝设计重现期的暴雨应采取应急措施。"),
        QStringLiteral(
            "表4.1.4 地面积水设计标准：1 居民住宅和工商业建筑物的底层不进水；2 道路中一条车道的积水深度"
            "不超过15cm。"),
    };
}

// Each band is the low and high P, then the low and high raise in percent.
QList<PsiRaiseBand> psiRaiseBands() {
    return {{20, 30, 10, 15}, {30, 50, 20, 25}, {50, 100, 30, 50}};
}

// Neighbouring bands share their ends 30 and 50, so a P there can belong to two; the result is a
// list for that reason, and is empty when no band fits.
QList<PsiRaiseBand> psiRaiseBandsAt(double P) {
    QList<PsiRaiseBand> bands;
    for (const PsiRaiseBand& band : psiRaiseBands()) {
        if (!isBelow(P, band.lowP) && !isAbove(P, band.highP))
            bands << band;
    }
    return bands;
}

QString psiRaiseReference(double P) {
    QStringList all;
    for (const PsiRaiseBand& band : psiRaiseBands())
        all << QStringLiteral("P=%1~%2年 提高%3%~%4%")
                   .arg(years(band.lowP), years(band.highP), years(band.lowPercent), years(band.highPercent));
    QString line =
        QStringLiteral("第4.1.8条第3款 径流系数提高幅度（单一来源参考，数字据OCR识读，请对照标准原文核实；"
                       "“宜”，由用户选择）：%1")
            .arg(all.join(QStringLiteral("；")));
    const QList<PsiRaiseBand> at = psiRaiseBandsAt(P);
    if (at.isEmpty())
        return line + QStringLiteral("。P=%1 年不在这些范围内。").arg(years(P));
    QStringList held;
    for (const PsiRaiseBand& band : at)
        held << QStringLiteral("%1%~%2%").arg(years(band.lowPercent), years(band.highPercent));
    // arg works on this last literal before the + joins it, so the percent signs already in line
    // are not scanned for place markers. Two bands are joined by 或, leaving the choice to the
    // user.
    return line + QStringLiteral("。P=%1 年对应 %2。").arg(years(P), held.join(QStringLiteral(" 或 ")));
}
