#pragma once

#include "calc/export/sheetmodel.h"
#include "calc/sponge/annualcontrol.h"
#include "calc/sponge/dailyseries.h"
#include "calc/sponge/spongereference.h"
#include "calc/sponge/volumemethod.h"

#include <QJsonObject>
#include <optional>

// One sponge-city check as the window and pluvane-calc sponge show it: the series and its curve, the design
// rainfall of a target rate or the rate of a depth, the reference values the user asked for, and the 容积法
// check. Every output is made from this, so the window, the CLI and the exports give the same digits.
struct SpongeRun {
    QString seriesName; // the file the series came from
    std::optional<DailySeries> series;
    ControlCurve curve;
    std::optional<ControlLookup> design; // for a target rate
    std::optional<ControlLookup> rate;   // for a given depth
    QString referenceCity;               // empty: none asked for
    std::vector<ReferenceRainfall> reference;
    std::vector<SpongeSurface> surfaces;
    std::vector<SpongeFacility> facilities;
    std::optional<VolumeCheck> volume;
};

// The clause of the daily-rainfall procedure, as every line cites it.
QString annexClause();

// A depth or a rate as shown: two decimals, rounded half up.
QString depthText(double depthMm);
QString rateText(double ratePercent);

// The series read: span, rows, the days dropped and kept; then its warnings (under 30 years, gaps accepted).
QStringList seriesLines(const DailySeries& series, const ControlCurve& curve);
QStringList seriesWarnings(const DailySeries& series);
// "年径流总量控制率 75% 对应的设计降雨量 H = 24.56 mm（…）" and the other way round.
QString designLine(const ControlLookup& lookup);
QString rateLine(const ControlLookup& lookup);
// The city's reference values under their label.
QStringList referenceLines(const QString& city, const std::vector<ReferenceRainfall>& rows);
// V with its numbers, the facilities' sum and the verdict with the shortfall; the source last.
QStringList volumeLines(const VolumeCheck& check);

// Everything above, in reading order: the text of pluvane-calc sponge and of the window's result.
QStringList spongeLines(const SpongeRun& run);
// The sheets of the CSV and XLSX exports: the result lines over the curve; surfaces; facilities.
QList<ExportSheet> spongeSheets(const SpongeRun& run);
QJsonObject spongeJson(const SpongeRun& run);
