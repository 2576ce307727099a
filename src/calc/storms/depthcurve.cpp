#include "depthcurve.h"

#include "error.h"
#include "numbertext.h"

namespace {
QString numberText(double value) {
    return GeneralNumberText(value, ExponentDigits::AsNeeded);
}
} // namespace

DepthCurve::DepthCurve(const IntensitySource& source, double P) : m_source(source), m_P(P) {}

double DepthCurve::at(double D) const {
    if (D <= 0)
        return 0;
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
    const double depth = millimetresPerMinute(*value.q) * D;
    m_depths.emplace(D, depth);
    return depth;
}

QStringList DepthCurve::outsideCondition() const {
    return m_outside;
}
