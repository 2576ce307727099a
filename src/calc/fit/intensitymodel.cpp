#include "intensitymodel.h"

#include "error.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_multifit_nlinear.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

namespace {
// Durations of a table are minutes ≥ 1; b is searched from 0 to 60 min, the range official formulas use.
constexpr double StartGridMaximumB = 60;
constexpr double StartGridStepB = 0.25;

struct LogLinear {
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
    for (const ModelPoint& p : points) {
        const double key = perP ? p.P : 0;
        const double x = std::log(p.t + b) - sums[key].first / counts[key];
        const double y = std::log(p.q) - sums[key].second / counts[key];
        sxy += x * y;
        sxx += x * x;
    }
    LogLinear fit;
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

struct Problem {
    const std::vector<ModelPoint>* points;
    bool withC;
};

IntensityCoefficients coefficientsOf(const gsl_vector* x, bool withC) {
    IntensityCoefficients k;
    std::size_t i = 0;
    k.a1 = gsl_vector_get(x, i++);
    k.c = withC ? gsl_vector_get(x, i++) : 0;
    k.b = gsl_vector_get(x, i++);
    k.n = gsl_vector_get(x, i);
    return k;
}

int residuals(const gsl_vector* x, void* data, gsl_vector* f) {
    const auto& problem = *static_cast<const Problem*>(data);
    const IntensityCoefficients k = coefficientsOf(x, problem.withC);
    for (std::size_t i = 0; i < problem.points->size(); ++i) {
        const ModelPoint& p = (*problem.points)[i];
        if (p.t + k.b <= 0)
            return GSL_EDOM; // (t + b)^n needs t + b > 0: the step is refused
        gsl_vector_set(f, i, k.at(p.P, p.t) - p.q);
    }
    return GSL_SUCCESS;
}

// ∂q/∂a1 = (1 + c·L)/(t+b)^n, ∂q/∂c = a1·L/(t+b)^n, ∂q/∂b = −n·q/(t+b), ∂q/∂n = −q·ln(t+b); L = lgP.
int jacobian(const gsl_vector* x, void* data, gsl_matrix* J) {
    const auto& problem = *static_cast<const Problem*>(data);
    const IntensityCoefficients k = coefficientsOf(x, problem.withC);
    for (std::size_t i = 0; i < problem.points->size(); ++i) {
        const ModelPoint& p = (*problem.points)[i];
        const double u = p.t + k.b;
        if (u <= 0)
            return GSL_EDOM;
        const double L = std::log10(p.P);
        const double power = std::pow(u, -k.n);
        const double q = k.a1 * (1 + k.c * L) * power;
        std::size_t j = 0;
        gsl_matrix_set(J, i, j++, (1 + k.c * L) * power);
        if (problem.withC)
            gsl_matrix_set(J, i, j++, k.a1 * L * power);
        gsl_matrix_set(J, i, j++, -k.n * q / u);
        gsl_matrix_set(J, i, j, -q * std::log(u));
    }
    return GSL_SUCCESS;
}

struct WorkspaceDeleter {
    void operator()(gsl_multifit_nlinear_workspace* w) const { gsl_multifit_nlinear_free(w); }
};
} // namespace

double IntensityCoefficients::at(double P, double t) const {
    return a1 * (1 + c * std::log10(P)) / std::pow(t + b, n);
}

IntensityCoefficients logLinearStart(const std::vector<ModelPoint>& points, bool withC) {
    LogLinear best;
    double bestB = 0;
    for (double b = 0; b <= StartGridMaximumB; b += StartGridStepB) {
        LogLinear fit = logLinearAt(points, b, withC);
        if (fit.sse < best.sse) {
            best = std::move(fit);
            bestB = b;
        }
    }
    IntensityCoefficients start;
    start.b = bestB;
    start.n = best.n;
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
    const double slope = (m * sla - sl * sa) / (m * sll - sl * sl);
    start.a1 = (sa - slope * sl) / m;
    if (start.a1 <= 0) {
        start.a1 = sa / m;
        return start;
    }
    start.c = slope / start.a1;
    return start;
}

ModelFit fitIntensityModel(const std::vector<ModelPoint>& points, bool withC,
                           const IntensityCoefficients& start, std::size_t maximumIterations) {
    gsl_set_error_handler_off(); // GSL's default handler aborts the program; its status codes are checked
                                 // here
    Problem problem{&points, withC};
    const std::size_t parameters = withC ? 4 : 3;

    gsl_multifit_nlinear_fdf fdf{};
    fdf.f = residuals;
    fdf.df = jacobian;
    fdf.fvv = nullptr;
    fdf.n = points.size();
    fdf.p = parameters;
    fdf.params = &problem;

    gsl_multifit_nlinear_parameters settings = gsl_multifit_nlinear_default_parameters();
    settings.trs = gsl_multifit_nlinear_trs_lm;
    std::unique_ptr<gsl_multifit_nlinear_workspace, WorkspaceDeleter> workspace(
        gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &settings, points.size(), parameters));

    double x0[4];
    std::size_t i = 0;
    x0[i++] = start.a1;
    if (withC)
        x0[i++] = start.c;
    x0[i++] = start.b;
    x0[i] = start.n;
    gsl_vector_view x = gsl_vector_view_array(x0, parameters);

    int info = 0;
    int status = gsl_multifit_nlinear_init(&x.vector, &fdf, workspace.get());
    if (status == GSL_SUCCESS)
        status = gsl_multifit_nlinear_driver(maximumIterations, 1e-10, 1e-10, 0, nullptr, nullptr, &info,
                                             workspace.get());
    ModelFit fit;
    fit.iterations = int(gsl_multifit_nlinear_niter(workspace.get()));
    fit.coefficients = coefficientsOf(gsl_multifit_nlinear_position(workspace.get()), withC);
    const IntensityCoefficients& k = fit.coefficients;
    const bool finite = std::isfinite(k.a1) && std::isfinite(k.c) && std::isfinite(k.b) && std::isfinite(k.n);
    if (status != GSL_SUCCESS || !finite)
        throw Error(
            QStringLiteral("拟合没有收敛（%1次迭代后：%2）").arg(fit.iterations).arg(gsl_strerror(status)));
    return fit;
}
