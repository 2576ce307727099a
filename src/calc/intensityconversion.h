#pragma once

#include <QString>
#include <optional>

// How an intensity i turns into q in L/(s·ha). GB 50014 writes its q formula as 167 times its i formula, and
// the official tables are computed so: q = 167·i (i in mm/min). The older reading, 1 mm/min = 166.67 L/(s·ha)
// (q = i ÷ 0.006), stays a choice for results that must match earlier ones. A depth H (mm) over t minutes is
// i = H/t, converted the same way, so a depth table and an intensity table agree.
class IntensityConversion {
public:
    enum class Factor { Standard167, Legacy0006 };

    constexpr IntensityConversion() = default;
    constexpr explicit IntensityConversion(Factor factor) : m_factor(factor) {}
    static constexpr IntensityConversion standard() { return IntensityConversion(Factor::Standard167); }
    static constexpr IntensityConversion legacy() { return IntensityConversion(Factor::Legacy0006); }

    // "167" or "0.006", as options.ini and the command line write it; another text gives nothing.
    static std::optional<IntensityConversion> fromKey(const QString& key);
    QString key() const;
    Factor factor() const { return m_factor; }

    // i in mm/min.
    double qFromI(double i) const;
    double iFromQ(double q) const;
    // i in mm/h.
    double qFromIPerHour(double i) const;
    double iPerHourFromQ(double q) const;
    // A depth H (mm) over t minutes, i = H/t.
    double qFromDepth(double H, double t) const;
    // A formula's value in the unit of its type code, as q: mm/h, mm/min, otherwise q as it is.
    double qFromValue(double value, int type) const;

    // "q = 167·i" or "q = i ÷ 0.006".
    QString formulaText() const;
    // The line every exported table, storm, fit and sheet carries: "i 与 q 的换算：q = 167·i".
    QString noteText() const;
    // The report's line for a formula given in i of the type code's unit; empty for a q formula.
    QString reportLine(int type) const;

    bool operator==(const IntensityConversion& other) const { return m_factor == other.m_factor; }
    bool operator!=(const IntensityConversion& other) const { return m_factor != other.m_factor; }

private:
    Factor m_factor = Factor::Standard167;
};

// The command line's and the settings' refusal of another value.
inline const char16_t* const IntensityConversionRefused = u"换算只能是 167 或 0.006";
