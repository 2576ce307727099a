#pragma once

#include "calc/storage/storagecalc.h"

class QChart;

// Inflow and outflow (L/s, left axis) and the stored volume (m³, right axis) of one return period.
void showStorageChart(QChart* chart, const StorageSeries& series, double outflowLimitLs);
