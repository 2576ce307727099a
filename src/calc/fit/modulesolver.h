#pragma once

#include "calc/fit/leastsquaressolver.h"
#include "core/programmodule.h"

// GSL's solver in the fitting module, loaded from the first of `folders` that has it when a fit first needs
// it: a program that never fits never loads GSL. A module that cannot be loaded is named in the Error thrown.
class ModuleSolver : public LeastSquaresSolver {
public:
    explicit ModuleSolver(QStringList folders);

    void prepare() override;
    LeastSquaresOutcome solve(const std::vector<ModelPoint>& points, bool withC,
                              const IntensityCoefficients& start, std::size_t maximumIterations) override;

private:
    ProgramModule m_module;
};
