#pragma once

#include <vector>

// The largest depth of k consecutive blocks, W(k) for k = 1…N, each the difference of two prefix sums
// prefix[s + k] − prefix[s] (prefix[0] = 0, prefix[i + 1] = prefix[i] + depths[i]), the largest of them.
//
// The prefix differences are those of the effective blocks e[i] = prefix[i + 1] − prefix[i] (exact, not
// rounded). When e rises to a peak and then falls (a storm's shape), the k largest of them lie side by side,
// so the largest k-window is found by growing one window from the peak towards its larger neighbour: O(N).
// Otherwise each W(k) is the largest of every k-window, O(N) per k, found only when asked for: the check
// that reads them stops at the first window that fails. The values are exactly those of comparing every
// window: rounding is monotone, so the largest rounded difference is the rounded largest exact one, and the
// exact ones are compared exactly (sums of two doubles with their rounding errors).
class LargestWindows {
public:
    explicit LargestWindows(const std::vector<double>& depths);

    // W(k), 1 ≤ k ≤ N.
    double at(int k) const;
    // Whether the effective blocks rise to a peak and then fall (W(k) all found at once).
    bool single() const { return m_single; }

private:
    std::vector<double> m_prefix;
    std::vector<double> m_largest; // W(k) at [k] when the blocks rise and then fall
    bool m_single = false;
};

// W(0…N) with W(0) = 0.
std::vector<double> largestWindows(const std::vector<double>& depths);
