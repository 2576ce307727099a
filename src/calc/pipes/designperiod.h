#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The city classes of GB 50014-2021 Table 4.1.3 注3 and Table 4.1.4. Table 4.1.3 joins 超大 and 特大 in one
// row; Table 4.1.4 gives each its own. 中等城市和小城市 share a row in both.
enum class CityClass { Super, Mega, Large, MediumSmall };
inline constexpr int CityClassCount = 4;

// The columns of Table 4.1.3, and the road types its provision 4 places in them.
enum class AreaType {
    Central,             // 中心城区
    NonCentral,          // 非中心城区
    CentralImportant,    // 中心城区的重要地区
    CentralUnderground,  // 中心城区地下通道和下沉式广场等
    CentralUnderpass,    // 中心城区下穿立交道路: the column above (4.1.3-4)
    NonCentralUnderpass, // 非中心城区下穿立交道路: not less than 10 years (4.1.3-4)
    Viaduct,             // 高架道路: not less than 5 years (4.1.3-4)
};
inline constexpr int AreaTypeCount = 7;

// A range of return periods in years; no upper end is "不应小于 low".
struct PeriodRange {
    double low = 0;
    std::optional<double> high;
    QString clause; // "表4.1.3" or "第4.1.3条第4款"

    bool contains(double P) const;
    QString text() const; // "2~5 年", "100 年", "不小于 10 年"
};

QString cityClassName(CityClass city);
std::optional<CityClass> cityClassFromName(const QString& name);
QStringList cityClassNames();
// The population thresholds of Table 4.1.3 注3 (国发〔2014〕51号), for the help beside the choice.
QString cityClassHelp(CityClass city);

QString areaTypeName(AreaType area);
std::optional<AreaType> areaTypeFromName(const QString& name);
QStringList areaTypeNames();

// Table 4.1.3 and its provision 4 (下穿立交, 高架).
PeriodRange pipePeriodRange(CityClass city, AreaType area);
// Table 4.1.4.
PeriodRange floodPeriodRange(CityClass city);

// Notes 1–3 of Table 4.1.3 and provisions 1–4 of 4.1.3, as the report prints them.
QStringList pipePeriodNotes();
// Provisions 1–4 of 4.1.4 and the 地面积水设计标准 of Table 4.1.4.
QStringList floodPeriodNotes();

// One band of 4.1.8-3: the ψ raise for a range of 内涝 return periods. One source, digits decoded from OCR.
struct PsiRaiseBand {
    double lowP = 0;
    double highP = 0;
    double lowPercent = 0;
    double highPercent = 0;
};
QList<PsiRaiseBand> psiRaiseBands();
// The bands whose P range holds P: two at the shared end points 30 and 50 years, none outside 20~100.
QList<PsiRaiseBand> psiRaiseBandsAt(double P);
// "第4.1.8条第3款 … 参考（单一来源）：…", with the bands that hold P.
QString psiRaiseReference(double P);
