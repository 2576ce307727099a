#pragma once

#include "calc/sponge/dailyseries.h"

#include <QString>
#include <optional>
#include <vector>

// One daily depth of the sorted series and its 年径流总量控制率 by GB 50014-2021 附录 A 式(A.0.1):
// P_i = [(X_1 + … + X_i) + X_i·(N − i)] / (X_1 + … + X_N). Equal depths give equal rates, so each depth is
// one point with the number of days it occurred.
struct ControlPoint {
    double depthMm = 0;
    double ratePercent = 0;
    int days = 0;
};

// The rate against depth of a series after 附录 A's exclusions, ascending in both.
struct ControlCurve {
    std::vector<ControlPoint> points;
    int N = 0;          // days kept
    double totalMm = 0; // their sum, the formula's denominator
};

ControlCurve controlCurve(const DailySeries& series);
// The curve of depths already kept (each > 2 mm, no snow), in any order.
ControlCurve controlCurveOf(std::vector<double> depths);

// How a target between two points of the curve is met: the code leaves it to the user.
enum class Between { Linear, Upper, Lower };
// "相邻两点间线性插值", "取相邻较大的序列点", "取相邻较小的序列点".
QString betweenName(Between between);
// "linear", "upper", "lower"; nothing for another word.
std::optional<Between> betweenFromCode(const QString& code);
QString betweenCode(Between between);

// A design rainfall for a rate, or a rate for a depth, and the two points it lies between (the same point
// twice when it is one of them).
struct ControlLookup {
    double depthMm = 0;
    double ratePercent = 0;
    ControlPoint below;
    ControlPoint above;
    Between between = Between::Linear;
    bool onPoint() const { return below.depthMm == above.depthMm; }
};

// The design rainfall of a target rate (附录 A 第A.0.1条第4款). Throws Error for a rate outside 0～100 % or
// below the rate of the smallest depth kept.
ControlLookup designRainfall(const ControlCurve& curve, double ratePercent, Between between);
// The rate of a depth; 100 % at or above the largest day. Throws Error for a depth not above 0 or below the
// smallest depth kept.
ControlLookup rateOfDepth(const ControlCurve& curve, double depthMm, Between between);
