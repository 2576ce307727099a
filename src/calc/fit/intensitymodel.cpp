/*
 * Fits the coefficients a1, c, b and n of the intensity formula in two stages. The first finds
 * start values by straight-line fits in logarithms over a grid of b, which needs no starting
 * guess. The caller passes these to the second stage, where a solver refines them. A result that
 * did not converge or is not finite becomes an error with a Chinese reason. The logarithms need
 * positive P, t and q.
 */
#include "calc/fit/intensitymodel.h"

#include "core/error.h"

#include <cmath>
#include <limits>
#include <map>

namespace {
// Durations of a table are minutes ≥ 1; b is searched from 0 to 60 min, the range official formulas use.
constexpr double StartGridMaximumB = 60;
// A quarter is exact in binary, so the loop reaches 60 without rounding drift: 241 values of b in
// all.
constexpr double StartGridStepB = 0.25;

struct LogLinear {
    // Infinity marks a fit that could not be made, so it loses to any real one.
    double sse = std::numeric_limits<double>::infinity();
    double n = 0;
    std::map<double, double> intercepts; // ln A_P by P
};

// ln q = α_P − n·ln(t + b): one slope, one intercept per P (P ignored when single).
LogLinear logLinearAt(const std::vector<ModelPoint>& points, double b, bool perP) {
    std::map<double, std::pair<double, double>> sums; // P → (Σx, Σy)
    std::map<double, int> counts;
    for (const ModelPoint& p : points) {
        const double key = perP ? p.P : 0;
        sums[key].first += std::log(p.t + b);
        sums[key].second += std::log(p.q);
        ++counts[key];
    }
    double sxy = 0;
    double sxx = 0;
    // Measuring x and y from their own period's mean removes the intercepts, so points of all
    // periods together determine one common slope.
    for (const ModelPoint& p : points) {
        const double key = perP ? p.P : 0;
        const double x = std::log(p.t + b) - sums[key].first / counts[key];
        const double y = std::log(p.q) - sums[key].second / counts[key];
        sxy += x * y;
        sxx += x * x;
    }
    LogLinear fit;
    // With no spread of t within any period, the slope is undefined.
    if (sxx <= 0)
        return fit;
    fit.n = -sxy / sxx;
    for (const auto& [key, sum] : sums)
        fit.intercepts[key] = (sum.second + fit.n * sum.first) / counts[key];
    fit.sse = 0;
    for (const ModelPoint& p : points) {
        const double key = perP ? p.P : 0;
        const double e = std::log(p.q) - (fit.intercepts[key] - fit.n * std::log(p.t + b));
        fit.sse += e * e;
    }
    return fit;
}
} // namespace

IntensityCoefficients logLinearStart(const std::vector<ModelPoint>& points, bool withC) {
    LogLinear best;
    double bestB = 0;
    for (double b = 0; b <= StartGridMaximumB; b += StartGridStepB) {
        LogLinear fit = logLinearAt(points, b, withC);
        // A tie keeps the smaller b. If no grid value gives a fit, best stays empty and the start
        // falls back to a1 = 1, with b and n at 0.
        if (fit.sse < best.sse) {
            best = std::move(fit);
            bestB = b;
        }
    }
    IntensityCoefficients start;
    start.b = bestB;
    start.n = best.n;
    // One period cannot show how A changes with P, so c stays 0. With a single intercept the mean
    // below is simply its exponential.
    if (!withC || best.intercepts.size() < 2) {
        double sum = 0;
        for (const auto& [P, intercept] : best.intercepts)
            sum += std::exp(intercept);
        start.a1 = best.intercepts.empty() ? 1 : sum / double(best.intercepts.size());
        return start;
    }
    // A_P = a1 + (a1·c)·lgP by least squares over the periods.
    double sl = 0, sa = 0, sll = 0, sla = 0;
    for (const auto& [P, intercept] : best.intercepts) {
        const double L = std::log10(P);
        const double A = std::exp(intercept);
        sl += L;
        sa += A;
        sll += L * L;
        sla += L * A;
    }
    const auto m = double(best.intercepts.size());
    // The map's keys are distinct periods, at least two, so the denominator is not zero. For A =
    // 10 at P = 1 and 16 at P = 10, slope = (2·16 − 1·26)/(2·1 − 1) = 6, a1 = (26 − 6)/2 = 10 and
    // c = 0.6.
    const double slope = (m * sla - sl * sa) / (m * sll - sl * sl);
    start.a1 = (sa - slope * sl) / m;
    // c is slope / a1, so a line at or below zero at P = 1 gives no usable start; the mean with c
    // = 0 is used instead.
    if (start.a1 <= 0) {
        start.a1 = sa / m;
        return start;
    }
    start.c = slope / start.a1;
    return start;
}

namespace {
// The solver's reasons are GSL's English texts (gsl_strerror): the ones a fit meets are said in Chinese, and
// any other is not shown as it is.
QString reasonText(const QString& reason) {
    static const std::pair<const char*, const char16_t*> Known[] = {
        {"exceeded max number of iterations", u"达到最大迭代次数"},
        {"not making progress", u"迭代不再改进结果"},
        {"not improving the solution", u"迭代不再改进结果"},
        {"cannot reach the specified tolerance", u"达不到所要求的精度"},
        {"malloc failed", u"内存不足"},
    };
    for (const auto& [english, chinese] : Known) {
        // Matches part of the text, so a reason with words around the known phrase is still
        // recognised.
        if (reason.contains(QLatin1String(english)))
            return QString::fromUtf16(chinese);
    }
    return QStringLiteral("求解器没有得到结果");
}
} // namespace

ModelFit fitIntensityModel(const std::vector<ModelPoint>& points, bool withC,
                           const IntensityCoefficients& start, LeastSquaresSolver& solver,
                           std::size_t maximumIterations) {
    const LeastSquaresOutcome outcome = solver.solve(points, withC, start, maximumIterations);
    ModelFit result;
    result.iterations = outcome.iterations;
    result.coefficients = outcome.coefficients;
    const IntensityCoefficients& k = result.coefficients;
    // Convergence alone is not enough: a solver may report it with an infinite or NaN coefficient,
    // which gets its own message.
    const bool finite = std::isfinite(k.a1) && std::isfinite(k.c) && std::isfinite(k.b) && std::isfinite(k.n);
    if (!outcome.converged || !finite)
        throw Error(
            QStringLiteral("拟合没有收敛（%1次迭代后：%2）")
                .arg(result.iterations)
                .arg(outcome.converged ? QStringLiteral("系数不是有限数") : reasonText(outcome.reason)));
    return result;
}
