#pragma once

#include "catalogue/inputdata.h"

#include <QString>
#include <QStringList>

// Checks of a calculation's inputs against GB 50014-2021《室外排水设计标准》, shared by the report of the
// main window and the pipe worksheet so that both say the same thing at the same limit. Where the standard
// has no clause, the check is the program's own plausibility band and says so. Checks only warn: the
// numbers are computed as given.
namespace DesignCode {
inline const QString Edition = QStringLiteral("GB 50014-2021");
inline constexpr double MaxRationalAreaHa = 200;     // 4.1.7: above 2 km² a mathematical model
inline constexpr double MaxPsiWithoutMeasures = 0.7; // 4.1.8-1: above it, infiltration and storage
inline constexpr double MaxPsi = 1;                  // 4.1.8-3: a computed ψ above 1 is taken as 1
inline constexpr double MinPipePeriodYears = 2;      // Table 4.1.3: the smallest pipe design period
inline constexpr double MaxFloodPeriodYears = 100;   // Table 4.1.4: the largest flood-control period
inline constexpr double MinDurationMinutes = 5;      // 4.1.11: t = t1 + t2, t1 宜采用 5min~15min
// The program's own bands, not clauses.
inline constexpr double MaxPlausibleDurationMinutes = 1440; // a day
inline constexpr double MinPlausibleK = 0.5;
inline constexpr double MaxPlausibleK = 2;

// "（GB 50014-2021 第4.1.8条）"; with a detail "第3款" -> "（GB 50014-2021 第4.1.8条第3款）".
QString citation(const QString& clause, const QString& detail = {});
// What 4.1.7 requires beyond 2 km²: "应采用数学模型法确定雨水设计流量".
QString rationalAreaAdvice();
// What 4.1.8-1 requires above ψ 0.7: "应采用渗透、调蓄等措施".
QString psiAdvice();
// Said of a check no clause speaks of.
QString plausibilityMark();
} // namespace DesignCode

// The warnings of one run's parameters (P, t, k, F in m², ψ), each with its clause or marked as a
// plausibility check; none for the worked example's P 2, t 10, k 1, F 500, ψ 0.65.
QStringList parameterWarnings(const TInputData& input);
