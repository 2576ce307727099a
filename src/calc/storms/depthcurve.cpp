#include "calc/storms/depthcurve.h"

#include "calc/numbertext.h"
#include "core/error.h"

#include <cstdint>
#include <cstring>

namespace {
QString numberText(double value) {
    return GeneralNumberText(value, ExponentDigits::AsNeeded);
}
} // namespace

DepthCurve::DepthCurve(const IntensitySource& source, double P) : m_source(source), m_P(P) {}

std::size_t DepthCurve::DurationHash::operator()(double D) const {
    // 0 and −0 are one duration (D ≤ 0 never reaches the map, but equal keys must hash alike).
    std::uint64_t bits = 0;
    if (D != 0)
        std::memcpy(&bits, &D, sizeof bits);
    return std::size_t((bits ^ (bits >> 29)) * 0x9E3779B97F4A7C15ull >> 7);
}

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
        return found->second.depth;
    const IntensityValue value = m_source.at(m_P, D);
    if (!value.q)
        throw Error(QStringLiteral("P=%1 年、t=%2 分钟没有暴雨强度：%3")
                        .arg(numberText(m_P), numberText(D), value.reason));
    int title = -1;
    if (!value.formulaTitle.isEmpty()) {
        // Few titles (one, or the few an automatic city switches between): the last one first.
        if (m_titles.isEmpty() || m_titles.last() != value.formulaTitle) {
            title = int(m_titles.indexOf(value.formulaTitle));
            if (title < 0) {
                title = int(m_titles.size());
                m_titles << value.formulaTitle;
            }
        } else {
            title = int(m_titles.size()) - 1;
        }
    }
    if (value.outsideCondition)
        m_outside.push_back(D);
    const double depth = m_source.conversion().iFromQ(*value.q) * D;
    m_depths.emplace(D, Depth{depth, title});
    return depth;
}

QStringList DepthCurve::outsideCondition() const {
    QStringList texts;
    for (double D : m_outside)
        texts << QStringLiteral("t=%1").arg(numberText(D));
    return texts;
}

QString DepthCurve::titleAt(double D) const {
    const auto found = m_depths.find(D);
    if (found == m_depths.end() || found->second.title < 0)
        return {};
    return m_titles[found->second.title];
}
