#pragma once

#include "calc/pipes/pipecsv.h"
#include "calc/pipes/pipeoutput.h"
#include "calc/storms/swmmtext.h"
#include "pipefixture.h"

// A small network with elevations for the SWMM export: A (its invert given) and B (from the cover) join at C,
// which drains through D to the outlet E.
inline const QString SwmmNetworkCsv =
    QStringLiteral("id,to,area_ha,psi,length_m,slope,ground_up,ground_down,invert_up,n,t1_min,diameter_mm\n"
                   "A,C,1.0,0.6,100,0.004,20.0,19.6,18.5,0.013,10,500\n"
                   "B,C,0.8,0.6,80,0.005,20.2,19.6,,0.013,10,500\n"
                   "C,D,0.5,0.6,120,0.003,19.6,19.3,,0.013,,800\n"
                   "D,E,0.3,0.6,100,0.004,19.3,18.5,,0.013,,800\n"
                   "E,,0.2,0.6,80,0.005,18.5,18.2,,0.013,,1000\n");

inline PipeSheetView swmmView(const QString& csv = SwmmNetworkCsv,
                              PipeMatching matching = PipeMatching::Crown) {
    PipeSheetView view;
    view.design = design(3);
    view.design.matching = matching;
    view.design.minCoverM = 0.7;
    view.formulaLabel = QStringLiteral("例题公式");
    view.inputs = segmentsFromTexts(readNetworkCsv(csv.toUtf8()));
    view.sheet = computePipeWorksheet(view.inputs, view.design, workedExampleIntensity());
    return view;
}

inline DesignStorm swmmStorm(double P = 3, StormMethod method = StormMethod::Chicago, double T = 120,
                             double dt = 5) {
    return buildDesignStorm(workedExampleIntensity(), {{P}, T, dt, 0.4, method});
}
