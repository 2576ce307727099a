#pragma once

#include "cli/cliarguments.h"
#include "cli/clioutcome.h"

// pluvane-calc sponge --daily 日雨量.csv (--rate 75 | --depth 25.3) [--between linear|upper|lower]
// [--gaps accept] [--reference 城市] [--surfaces 下垫面.csv [--facilities 设施.csv]] [--format text|csv|json]
CliOutcome runSpongeCommand(const CliArguments& arguments, const QString& programFolder);
