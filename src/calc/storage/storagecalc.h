#pragma once

#include "calc/storage/hydrograph.h"
#include "calc/storage/oldestimates.h"
#include "calc/storage/peakshaving.h"

#include <QList>
#include <QStringList>
#include <optional>

// The storm as the caller made it with the storms engine: its description and one rain per return period.
struct StorageStorm {
    QString label;  // the formula's label
    QString method; // "芝加哥雨型（Keifer–Chu）"
    double T = 0;   // min
    double dt = 0;  // min
    double r = 0;
    QStringList notes; // the conversion of i to q, the storms' own notes
    QList<StorageRain> rains;
};

enum class EmptyingMode { Gravity, Pump };

// Everything the user chooses; none is filled in.
struct StorageDesign {
    StorageCatchment catchment;
    QString catchmentNote; // "管段 3 出口（累计F、ψ，t 作 tc）", empty for a catchment typed in
    double outflowLs = 0;  // the constant outflow limit L
    QString outflowNote;   // where L comes from: "用户给定", "下游管段 5 满流能力"
    std::optional<double> emptyFlowLs;
    EmptyingMode emptying = EmptyingMode::Gravity;
    std::optional<double> efficiency;   // η, the user's
    std::optional<double> targetHours;  // the user's emptying target
    std::optional<double> downstreamLs; // downstream capacity, for 5.14.8-2
    std::optional<double> freeboardM;   // an open tank's freeboard, for 5.14.7-2
    std::optional<OldSeparateInputs> oldSeparate;
    std::optional<OldCombinedInputs> oldCombined;
    std::optional<OldThrottleInputs> oldThrottle;
};

struct StorageCheck {
    QString text;
    bool passed = false;
};

struct StorageSeries {
    double P = 0;
    double totalDepth = 0; // H(T), mm
    std::vector<HydroPoint> inflow;
    PeakShaving shaving;
    double inflowVolumeM3 = 0;
    double expectedVolumeM3 = 0; // 10·ψ·F·H(T)
    QList<StorageCheck> checks;  // the volume self-checks
    std::optional<double> emptyingHours;
    QStringList findings; // emptying and 2021 checks, each with its clause

    bool passed() const;
};

struct StorageResult {
    StorageStorm storm;
    StorageDesign design;
    QList<StorageSeries> series;
    QList<OldEstimate> oldEstimates;
    QStringList methodLines; // the method, tc and Δt, the clause it follows
};

// Empty when the design can be used with this storm, else the first fault in Chinese.
QString storageFault(const StorageStorm& storm, const StorageDesign& design);

// The calculation for every return period. Throws Error with storageFault's message.
StorageResult computeStorage(const StorageStorm& storm, const StorageDesign& design);
