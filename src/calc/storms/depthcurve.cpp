#include "calc/storms/depthcurve.h"

#include "calc/numbertext.h"
#include "core/error.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
QString numberText(double value) {
    return GeneralNumberText(value, ExponentDigits::AsNeeded);
}
} // namespace

DepthCurve::DepthCurve(const IntensitySource& source, double P) : m_source(source), m_P(P) {}

namespace {
// Fibonacci hashing of D's bits: the product's top bits, as many as the table has slots.
std::size_t slotOf(double D, std::size_t mask) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &D, sizeof bits);
    const std::uint64_t mixed = (bits ^ (bits >> 32)) * 0x9E3779B97F4A7C15ull;
    return std::size_t(mixed >> 40) & mask;
}
} // namespace

const DepthCurve::Depth* DepthCurve::find(double D) const {
    if (m_depths.empty())
        return nullptr;
    const std::size_t mask = m_depths.size() - 1;
    for (std::size_t i = slotOf(D, mask);; i = (i + 1) & mask) {
        if (m_depths[i].D == D)
            return &m_depths[i];
        if (m_depths[i].D == 0)
            return nullptr;
    }
}

void DepthCurve::reserve(std::size_t points) {
    std::size_t size = 64;
    while (size < 2 * points)
        size *= 2;
    if (size <= m_depths.size())
        return;
    std::vector<Depth> old(size);
    old.swap(m_depths);
    m_kept = 0;
    for (const Depth& kept : old) {
        if (kept.D != 0)
            keep(kept);
    }
}

void DepthCurve::keep(const Depth& depth) const {
    // At most half full, so that a search meets a free slot soon.
    if (2 * (m_kept + 1) > m_depths.size()) {
        std::vector<Depth> old(std::max<std::size_t>(64, 2 * m_depths.size()));
        old.swap(m_depths);
        m_kept = 0;
        for (const Depth& kept : old) {
            if (kept.D != 0)
                keep(kept);
        }
    }
    const std::size_t mask = m_depths.size() - 1;
    std::size_t i = slotOf(depth.D, mask);
    while (m_depths[i].D != 0)
        i = (i + 1) & mask;
    m_depths[i] = depth;
    ++m_kept;
}

double DepthCurve::at(double D) const {
    if (D <= 0)
        return 0;
    // A run cannot be asked for less than 0.0001 minutes (its text would be "1E-5"), yet a Chicago peak just
    // off a block edge needs H a moment before or after it. H is a straight line from 0 there: i changes by
    // about n·0.0001/b of itself within it, so the difference is some 1e-5 of a depth below 0.001 mm.
    if (D < ShortestDuration)
        return at(ShortestDuration) * (D / ShortestDuration);
    if (const Depth* found = find(D))
        return found->depth;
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
    keep(Depth{D, depth, title});
    return depth;
}

QStringList DepthCurve::outsideCondition() const {
    QStringList texts;
    for (double D : m_outside)
        texts << QStringLiteral("t=%1").arg(numberText(D));
    return texts;
}

QString DepthCurve::titleAt(double D) const {
    const Depth* found = D > 0 ? find(D) : nullptr;
    if (!found || found->title < 0)
        return {};
    return m_titles[found->title];
}
