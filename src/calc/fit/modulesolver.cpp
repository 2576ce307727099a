/*
 * Runs a fit through a C function in a module loaded at run time, converting points and
 * coefficients to the module's plain structs and its answer back to a LeastSquaresOutcome. Both
 * prepare() and solve() go through loadedSolver, so either throws the same Error when the module
 * cannot be used.
 */
#include "calc/fit/modulesolver.h"

#include "calc/fit/solver/fitsolvermodule.h"
#include "core/error.h"

namespace {
using FitFunction = decltype(&pluvane_fit_intensity_v1);

FitFunction loadedSolver(ProgramModule& module) {
    const ProgramModuleEntry& entry = module.load();
    if (entry.failure == ProgramModuleEntry::Failure::None)
        return reinterpret_cast<FitFunction>(entry.function);
    QString message = programModuleFailureText(entry, module.fileName(), QStringLiteral("拟合模块"));
    if (entry.failure == ProgramModuleEntry::Failure::NotLoaded)
        message += QStringLiteral("。拟合需要安装 GSL（Debian 包 libgsl27）");
    throw Error(message);
}
} // namespace

ModuleSolver::ModuleSolver(QStringList folders)
    : m_module(QStringLiteral(PLUVANE_FITSOLVER_MODULE_FILE), "pluvane_fit_intensity_v1",
               std::move(folders)) {}

// The function is dropped: only the load, or its Error, matters here.
void ModuleSolver::prepare() {
    loadedSolver(m_module);
}

LeastSquaresOutcome ModuleSolver::solve(const std::vector<ModelPoint>& points, bool withC,
                                        const IntensityCoefficients& start, std::size_t maximumIterations) {
    const FitFunction fit = loadedSolver(m_module);
    std::vector<PluvaneFitPoint> plain;
    plain.reserve(points.size());
    for (const ModelPoint& p : points)
        plain.push_back({p.P, p.t, p.q});
    const PluvaneFitCoefficients from{start.a1, start.c, start.b, start.n};
    PluvaneFitCoefficients to{};
    int iterations = 0;
    // Zeroed, so the reason reads as empty if the module writes none.
    char reason[256] = {};
    const int outcome = fit(plain.data(), plain.size(), withC ? 1 : 0, &from, maximumIterations, &to,
                            &iterations, reason, sizeof reason);
    LeastSquaresOutcome result;
    // Any status other than PluvaneFitConverged counts as not converged; the coefficients are
    // taken over in both cases.
    result.converged = outcome == PluvaneFitConverged;
    result.coefficients = {to.a1, to.c, to.b, to.n};
    result.iterations = iterations;
    if (!result.converged)
        result.reason = QString::fromUtf8(reason);
    return result;
}
