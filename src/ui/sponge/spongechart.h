#pragma once

#include "calc/sponge/spongeoutput.h"

class QChart;

// The rate against depth of the series (GB 50014-2021 附录 A), with the point of the design rainfall and of
// the depth asked for.
void showSpongeChart(QChart* chart, const SpongeRun& run);
