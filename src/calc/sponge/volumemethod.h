#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One surface of the catchment with the user's 雨量径流系数 φ: no φ table is shipped, every φ is the user's.
struct SpongeSurface {
    QString name;
    double areaHa = 0;
    double phi = 0;
    int row = 0; // its line in the file, 0 when typed
};

// A source-control facility and what it holds.
struct SpongeFacility {
    QString name;
    QString kind;        // as the user names it: 下沉式绿地, 雨水花园, 蓄水池…
    double volumeM3 = 0; // effective storage volume
    double servedHa = 0; // the area it takes runoff from
    int row = 0;
};

// The decimals the check is shown and compared with; V is worked from the shown φ and F, so each digit of
// "V = 10 × H × φ × F" can be checked by hand.
inline constexpr int DepthDecimals = 2;
inline constexpr int PhiDecimals = 4;
inline constexpr int AreaDecimals = 4;
inline constexpr int VolumeDecimals = 2;

// The 容积法 volume V = 10·H·φ·F (V m³, H mm, F hm²; 1 mm on 1 hm² is 10 m³) with φ weighted by area, and
// the facilities' volumes against it.
struct VolumeCheck {
    double depthMm = 0;      // H, as used
    double areaHa = 0;       // F = ΣF_j
    double phi = 0;          // Σ(φ_j·F_j) / ΣF_j
    double volumeM3 = 0;     // V
    double facilitiesM3 = 0; // ΣV_k
    double servedHa = 0;     // Σ of the areas the facilities serve
    bool hasFacilities = false;
    bool passes() const { return facilitiesM3 >= volumeM3; }
    double shortfallM3() const { return passes() ? 0 : volumeM3 - facilitiesM3; }
    QStringList warnings; // each naming its facility or surface
};

// Throws Error for H outside 0～2000 mm, no surface, or a total area of 0.
VolumeCheck volumeCheck(double depthMm, const std::vector<SpongeSurface>& surfaces,
                        const std::vector<SpongeFacility>& facilities);

// Tables of a header row and one item a row, split by tabs, else commas, else semicolons. The area column's
// header names its unit (m², m2, 平方米, or hm², 公顷, ha), which is never guessed.
// Surfaces: 名称, 面积, 雨量径流系数φ (0～1). Facilities: 名称, 类型, 有效调蓄容积 (m³), 服务面积.
// Throws Error naming the line and column of a cell that is not a number or out of range.
std::vector<SpongeSurface> parseSurfaces(const QString& text);
std::vector<SpongeFacility> parseFacilities(const QString& text);
// A surfaces or facilities file, at most SpongeLimits::MaxSiteFileBytes, decoded as readDailyText does.
QString readSiteText(const QString& path);

// "V = 10·H·φ·F" and where it comes from, for every output.
QString volumeFormulaText();
QString volumeFormulaSource();
