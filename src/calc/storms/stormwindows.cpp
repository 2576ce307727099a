#include "calc/storms/stormwindows.h"

#include <algorithm>
#include <cmath>

namespace {
// a + b = sum + error exactly (Knuth's two-sum; no overflow at depths in mm).
struct ExactSum {
    double sum;
    double error;
};

ExactSum exactSum(double a, double b) {
    const double sum = a + b;
    const double aPart = sum - b;
    const double bPart = sum - aPart;
    return {sum, (a - aPart) + (b - bPart)};
}

// The sign of (a + b) − (c + d), exactly. Rounding to nearest is monotone, so rounded sums that differ order
// the exact ones the same way; equal rounded sums are ordered by their errors.
int compareSums(double a, double b, double c, double d) {
    const ExactSum left = exactSum(a, b);
    const ExactSum right = exactSum(c, d);
    if (left.sum != right.sum)
        return left.sum < right.sum ? -1 : 1;
    if (left.error != right.error)
        return left.error < right.error ? -1 : 1;
    return 0;
}

std::vector<double> prefixSums(const std::vector<double>& depths) {
    std::vector<double> prefix(depths.size() + 1, 0.0);
    for (std::size_t i = 0; i < depths.size(); ++i)
        prefix[i + 1] = prefix[i] + depths[i];
    return prefix;
}

// The sign of e[i] − e[j], e[i] = prefix[i + 1] − prefix[i] exactly.
int compareBlocks(const std::vector<double>& prefix, std::size_t i, std::size_t j) {
    return compareSums(prefix[i + 1], prefix[j], prefix[j + 1], prefix[i]);
}

// The largest k-window for one k, comparing every window: the reference's own loop.
double largestOfEveryWindow(const std::vector<double>& prefix, std::size_t k) {
    double best = prefix[k];
    for (std::size_t start = 1; start + k < prefix.size(); ++start)
        best = std::max(best, prefix[start + k] - prefix[start]);
    return best;
}
} // namespace

LargestWindows::LargestWindows(const std::vector<double>& depths) : m_prefix(prefixSums(depths)) {
    const std::size_t count = depths.size();
    // Not a storm's numbers (an infinite or undefined block): compared window by window.
    if (count == 0 ||
        !std::all_of(m_prefix.begin(), m_prefix.end(), [](double v) { return std::isfinite(v); }))
        return;
    // The peak: the last block of the rise. A block after it that is larger again ends the fast path.
    std::size_t peak = count - 1;
    bool falling = false;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const int step = compareBlocks(m_prefix, i + 1, i);
        if (step < 0 && !falling) {
            falling = true;
            peak = i;
        } else if (step > 0 && falling) {
            return;
        }
    }
    // Left of the peak the blocks do not fall, right of it they do not rise: the larger of the two
    // neighbours of the window is the largest block outside it, so every window holds the k largest.
    m_largest.assign(count + 1, 0.0);
    std::size_t from = peak;
    std::size_t to = peak + 1;
    m_largest[1] = m_prefix[to] - m_prefix[from];
    for (std::size_t k = 2; k <= count; ++k) {
        if (to == count || (from > 0 && compareBlocks(m_prefix, from - 1, to) >= 0))
            --from;
        else
            ++to;
        m_largest[k] = m_prefix[to] - m_prefix[from];
    }
    m_single = true;
}

double LargestWindows::at(int k) const {
    if (m_single)
        return m_largest[std::size_t(k)];
    return largestOfEveryWindow(m_prefix, std::size_t(k));
}

std::vector<double> largestWindows(const std::vector<double>& depths) {
    const LargestWindows windows(depths);
    std::vector<double> largest(depths.size() + 1, 0.0);
    for (std::size_t k = 1; k <= depths.size(); ++k)
        largest[k] = windows.at(int(k));
    return largest;
}
