/*
 * Converts between rainfall intensity i and q with one of two factors, 167 or division by 0.006
 * (about 166.67), and words the chosen one for notes and reports. Every method branches on the
 * same m_factor, so figures and printed formula agree as long as both branches are kept in step.
 */
#include "calc/intensityconversion.h"

#include "catalogue/formulatype.h"

namespace {
constexpr double StandardFactor = 167;
// The older factor kept as the division it always was, so its figures stay exactly as before.
constexpr double LegacyDivisor = 0.006;
} // namespace

// Matches the text, not the number: "167.0" yields nothing. The two accepted keys are the ones
// key() returns.
std::optional<IntensityConversion> IntensityConversion::fromKey(const QString& key) {
    const QString trimmed = key.trimmed();
    if (trimmed == u"167")
        return standard();
    if (trimmed == u"0.006")
        return legacy();
    return std::nullopt;
}

QString IntensityConversion::key() const {
    return m_factor == Factor::Standard167 ? QStringLiteral("167") : QStringLiteral("0.006");
}

double IntensityConversion::qFromI(double i) const {
    return m_factor == Factor::Standard167 ? StandardFactor * i : i / LegacyDivisor;
}

double IntensityConversion::iFromQ(double q) const {
    return m_factor == Factor::Standard167 ? q / StandardFactor : q * LegacyDivisor;
}

// Here i is per hour, hence the 60: an i of 60 gives 167, the same as 1 per minute in qFromI.
double IntensityConversion::qFromIPerHour(double i) const {
    return m_factor == Factor::Standard167 ? StandardFactor * i / 60 : i / LegacyDivisor / 60;
}

double IntensityConversion::iPerHourFromQ(double q) const {
    return m_factor == Factor::Standard167 ? q / StandardFactor * 60 : q * LegacyDivisor * 60;
}

// H / t is the mean intensity over t minutes: 30 in 60 gives 83.5 with 167. t must not be zero.
double IntensityConversion::qFromDepth(double H, double t) const {
    return m_factor == Factor::Standard167 ? StandardFactor * H / t : H / t / LegacyDivisor;
}

// A value whose type has neither mm unit is returned unchanged.
double IntensityConversion::qFromValue(double value, int type) const {
    switch (FormulaType::unitOf(type)) {
    case FormulaType::Unit::MillimetrePerHour:
        return qFromIPerHour(value);
    case FormulaType::Unit::MillimetrePerMinute:
        return qFromI(value);
    default:
        return value;
    }
}

QString IntensityConversion::formulaText() const {
    return m_factor == Factor::Standard167 ? QStringLiteral("q = 167·i") : QStringLiteral("q = i ÷ 0.006");
}

QString IntensityConversion::noteText() const {
    return QStringLiteral("i 与 q 的换算：") + formulaText();
}

// Follows the cases of qFromValue: where that converts nothing, the line is empty.
QString IntensityConversion::reportLine(int type) const {
    const bool standard = m_factor == Factor::Standard167;
    switch (FormulaType::unitOf(type)) {
    case FormulaType::Unit::MillimetrePerMinute:
        return standard ? QStringLiteral("      换算：q = 167 × i（GB 50014-2021 第4.1.9条）")
                        : QStringLiteral("      换算：q = i ÷ 0.006");
    case FormulaType::Unit::MillimetrePerHour:
        return standard
                   ? QStringLiteral("      换算：q = 167 × i ÷ 60（i 以 mm/h 计，GB 50014-2021 第4.1.9条）")
                   : QStringLiteral("      换算：q = i ÷ 0.006 ÷ 60（i 以 mm/h 计）");
    default:
        return {};
    }
}
