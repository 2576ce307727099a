#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The old edition's storage formulas, optional estimates beside the hydrograph method. Every line they print
// carries oldEditionLabel(clause); none is the current standard.

// "GB 50014-2006（2016年版）第4.14.4A条，旧规范；现行标准为 GB 50014-2021 第5.14节与 GB 51174".
QString oldEditionLabel(const QString& clause);

// 4.14.4A, separate sewers: V = 10·D·F·Ψ·β (m³); D mm (old range 4~8), F hm², β (old range 1.1~1.5).
struct OldSeparateInputs {
    double depthMm = 0;
    double safety = 0;
};
// 4.14.4, combined sewers: V = 3600·tᵢ·(n − n₀)·Q_dr·β (m³); tᵢ h (old range 0.5~1), Q_dr m³/s.
struct OldCombinedInputs {
    double fillHours = 0;
    double n = 0;
    double n0 = 0;
    double dryFlowM3s = 0;
    double safety = 0;
};
// 4.14.5, the 脱过系数 formula: V = [−(0.65/n^1.2 + (b/t)·0.5/(n + 0.2) + 1.10)·lg(α + 0.3) +
// 0.215/n^0.15]·Qᵢ·t, Qᵢ in m³/min and t in min; α = downstream / upstream design flow; for q = A/(t+b)^n,
// A/t^n and A/(t+b).
struct OldThrottleInputs {
    double alpha = 0;
    double b = 0;
    double n = 0;
    double upstreamM3min = 0;
    double durationMin = 0;
};

struct OldEstimate {
    QString name;    // "分流制径流污染控制调蓄池（第4.14.4A条）"
    QString label;   // oldEditionLabel(...)
    QString formula; // the formula with the user's numbers
    double volumeM3 = 0;
    QStringList notes; // values outside the old edition's ranges, each labelled
};

double oldSeparateVolume(double depthMm, double areaHa, double psi, double safety);
double oldCombinedVolume(const OldCombinedInputs& inputs);
double oldThrottleVolume(const OldThrottleInputs& inputs);

// Throws Error naming the value out of its limits (storagelimits.h).
OldEstimate oldSeparateEstimate(const OldSeparateInputs& inputs, double areaHa, double psi);
OldEstimate oldCombinedEstimate(const OldCombinedInputs& inputs);
OldEstimate oldThrottleEstimate(const OldThrottleInputs& inputs);
