#include "calc/storms/depthcurve.h"

#include "calc/numbertext.h"
#include "core/error.h"

namespace {
QString numberText(double value) {
    return GeneralNumberText(value, ExponentDigits::AsNeeded);
}
} // namespace

DepthCurve::DepthCurve(const IntensitySource& source, double P) : m_source(source), m_P(P) {}

double DepthCurve::at(double D) const {
    if (D <= 0)
        return 0;
    // A run cannot be asked for less than 0.0001 minutes (its text would be "1E-5"), yet a Chicago peak just
    // off a block edge needs H a moment before or after it. H is a straight line from 0 there: i changes by
    // about n·0.0001/b of itself within it, so the difference is some 1e-5 of a depth below 0.001 mm.
    if (D < ShortestDuration)
        return at(ShortestDuration) * (D / ShortestDuration);
    const auto found = m_depths.find(D);
    if (found != m_depths.end())
        return found->second;
    const IntensityValue value = m_source.at(m_P, D);
    if (!value.q)
        throw Error(QStringLiteral("P=%1 年、t=%2 分钟没有暴雨强度：%3")
                        .arg(numberText(m_P), numberText(D), value.reason));
    if (!value.formulaTitle.isEmpty() && !m_titles.contains(value.formulaTitle))
        m_titles << value.formulaTitle;
    m_titleAt.insert(D, value.formulaTitle);
    if (value.outsideCondition)
        m_outside << QStringLiteral("t=%1").arg(numberText(D));
    const double depth = m_source.conversion().iFromQ(*value.q) * D;
    m_depths.emplace(D, depth);
    return depth;
}

QStringList DepthCurve::outsideCondition() const {
    return m_outside;
}
