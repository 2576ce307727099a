/*
 * Fits the intensity formula with GSL behind a plain C interface. The entry point packs the start
 * into a parameter vector and lets GSL's driver call residuals and jacobian, which unpack each
 * trial vector through coefficientsOf and find the points in the shared Problem. The order a1, c
 * (only when fitted), b, n must agree between the start, coefficientsOf and the Jacobian's
 * columns.
 */
#include "calc/fit/solver/fitsolvermodule.h"
#include "calc/fit/intensitycoefficients.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_multifit_nlinear.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {
// Borrows the caller's points, and GSL keeps only a pointer to this, so both must live until the
// driver returns.
struct Problem {
    const PluvaneFitPoint* points;
    std::size_t count;
    bool withC;
};

// Without c the vector has three elements: b moves from index 2 to 1 and n from 3 to 2.
IntensityCoefficients coefficientsOf(const gsl_vector* x, bool withC) {
    IntensityCoefficients k;
    std::size_t i = 0;
    k.a1 = gsl_vector_get(x, i++);
    k.c = withC ? gsl_vector_get(x, i++) : 0;
    k.b = gsl_vector_get(x, i++);
    k.n = gsl_vector_get(x, i);
    return k;
}

PluvaneFitCoefficients plain(const IntensityCoefficients& k) {
    return {k.a1, k.c, k.b, k.n};
}

int residuals(const gsl_vector* x, void* data, gsl_vector* f) {
    const auto& problem = *static_cast<const Problem*>(data);
    const IntensityCoefficients k = coefficientsOf(x, problem.withC);
    for (std::size_t i = 0; i < problem.count; ++i) {
        const PluvaneFitPoint& p = problem.points[i];
        if (p.t + k.b <= 0)
            return GSL_EDOM; // (t + b)^n needs t + b > 0: the step is refused
        // Model minus table, so the Jacobian is the model's own derivative, with no change of
        // sign.
        gsl_vector_set(f, i, k.at(p.P, p.t) - p.q);
    }
    return GSL_SUCCESS;
}

// ∂q/∂a1 = (1 + c·L)/(t+b)^n, ∂q/∂c = a1·L/(t+b)^n, ∂q/∂b = −n·q/(t+b), ∂q/∂n = −q·ln(t+b); L = lgP.
int jacobian(const gsl_vector* x, void* data, gsl_matrix* J) {
    const auto& problem = *static_cast<const Problem*>(data);
    const IntensityCoefficients k = coefficientsOf(x, problem.withC);
    for (std::size_t i = 0; i < problem.count; ++i) {
        const PluvaneFitPoint& p = problem.points[i];
        const double u = p.t + k.b;
        if (u <= 0)
            return GSL_EDOM;
        const double L = std::log10(p.P);
        const double power = std::pow(u, -k.n);
        // For a1 = 10, c = 0.5, b = 5, n = 1 at P = 10, t = 5: u = 10, L = 1, power = 0.1 and q =
        // 1.5, giving the row 0.15, 1, -0.15, -3.45.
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

// Cuts the text to leave room for the terminator: a buffer of 5 bytes gets "doma" from "domain
// error".
void writeReason(const char* text, char* reason, std::size_t reasonSize) {
    if (reason == nullptr || reasonSize == 0)
        return;
    const std::size_t size = std::min(std::strlen(text), reasonSize - 1);
    std::memcpy(reason, text, size);
    reason[size] = '\0';
}
} // namespace

int pluvane_fit_intensity_v1(const PluvaneFitPoint* points, std::size_t count, int withC,
                             const PluvaneFitCoefficients* start, std::size_t maximumIterations,
                             PluvaneFitCoefficients* fitted, int* iterations, char* reason,
                             std::size_t reasonSize) {
    gsl_set_error_handler_off(); // GSL's default handler aborts the program; its status codes are checked
    Problem problem{points, count, withC != 0};
    const std::size_t parameters = problem.withC ? 4 : 3;

    gsl_multifit_nlinear_fdf fdf{};
    fdf.f = residuals;
    fdf.df = jacobian;
    // Second derivatives serve geodesic acceleration, which the plain lm method chosen below does
    // not use.
    fdf.fvv = nullptr;
    fdf.n = count;
    fdf.p = parameters;
    fdf.params = &problem;

    gsl_multifit_nlinear_parameters settings = gsl_multifit_nlinear_default_parameters();
    settings.trs = gsl_multifit_nlinear_trs_lm;
    std::unique_ptr<gsl_multifit_nlinear_workspace, WorkspaceDeleter> workspace(
        gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &settings, count, parameters));
    if (!workspace) {
        writeReason(gsl_strerror(GSL_ENOMEM), reason, reasonSize);
        *iterations = 0;
        *fitted = *start;
        return PluvaneFitNotConverged;
    }

    double x0[4];
    std::size_t i = 0;
    x0[i++] = start->a1;
    if (problem.withC)
        x0[i++] = start->c;
    x0[i++] = start->b;
    x0[i] = start->n;
    gsl_vector_view x = gsl_vector_view_array(x0, parameters);

    int info = 0;
    // Evaluates the residuals at the start, so a start with t + b <= 0 for some point fails here
    // and the driver is skipped.
    int status = gsl_multifit_nlinear_init(&x.vector, &fdf, workspace.get());
    // Stops on a small step or gradient, both to 1e-10. Running out of iterations returns an error
    // status, so it is reported as not converged.
    if (status == GSL_SUCCESS)
        status = gsl_multifit_nlinear_driver(maximumIterations, 1e-10, 1e-10, 0, nullptr, nullptr, &info,
                                             workspace.get());
    *iterations = int(gsl_multifit_nlinear_niter(workspace.get()));
    *fitted = plain(coefficientsOf(gsl_multifit_nlinear_position(workspace.get()), problem.withC));
    // The position and iteration count are already written, so a failed fit still tells where it
    // stopped.
    if (status != GSL_SUCCESS) {
        writeReason(gsl_strerror(status), reason, reasonSize);
        return PluvaneFitNotConverged;
    }
    return PluvaneFitConverged;
}
