#pragma once

#include "calc/export/swmmtimeseries.h"

#include <QList>
#include <QString>
#include <QStringList>

// A whole EPA SWMM 5 model as plain data, in the units of FLOW_UNITS LPS (m, ha, mm, mm/h, m³/s of the
// output aside): the writer knows no engine and checks nothing of the hydraulics; the builder (the pipe
// worksheet's) gives names that are SWMM-safe and unique, and refuses what SWMM would refuse.

enum class SwmmRouting { DynamicWave, KinematicWave };
enum class SwmmInfiltrationMethod { Horton, GreenAmpt };

struct SwmmOptions {
    SwmmRouting routing = SwmmRouting::DynamicWave;
    SwmmInfiltrationMethod infiltration = SwmmInfiltrationMethod::Horton;
    double durationMin = 0;   // START 00:00 to END, minutes (the rain and the time after it)
    double reportStepMin = 0; // REPORT_STEP
    double wetStepMin = 0;    // WET_STEP, not above the rain's interval
    double dryStepMin = 0;    // DRY_STEP, not below WET_STEP
    double routingStepS = 0;  // ROUTING_STEP, not above WET_STEP
};

struct SwmmJunction {
    QString name;
    double invert = 0;   // m
    double maxDepth = 0; // m, ground − invert
};

struct SwmmOutfall {
    QString name;
    double invert = 0;
    bool fixed = false; // FIXED at `stage`, else FREE
    double stage = 0;
};

struct SwmmConduit {
    QString name;
    QString from;
    QString to;
    double lengthM = 0;
    double roughness = 0; // Manning n
    double inOffset = 0;  // m above the node's invert (OFFSETS DEPTH)
    double outOffset = 0;
    double diameterM = 0; // CIRCULAR
    QString note;         // a comment after the row (the original id of a renamed segment), or empty
};

struct SwmmSubcatchment {
    QString name;
    QString gage;
    QString outlet;
    double areaHa = 0;
    double imperviousPercent = 0;
    double widthM = 0;
    double slopePercent = 0;
    double nImpervious = 0;
    double nPervious = 0;
    double storageImperviousMm = 0;
    double storagePerviousMm = 0;
    double zeroImperviousPercent = 0;
    // HORTON: max rate, min rate (mm/h), decay (1/h), drying time (d), max volume (mm);
    // GREEN_AMPT: suction head (mm), conductivity (mm/h), initial deficit.
    QList<double> infiltration;
};

struct SwmmPoint {
    QString name;
    double x = 0;
    double y = 0;
};

struct SwmmModel {
    QStringList title; // lines of [TITLE], one object or setting each
    SwmmOptions options;
    SwmmRainfall rainfall; // [RAINGAGES] and [TIMESERIES], as the storm export writes them
    QList<SwmmJunction> junctions;
    QList<SwmmOutfall> outfalls;
    QList<SwmmConduit> conduits;
    QList<SwmmSubcatchment> subcatchments;
    QList<SwmmPoint> coordinates;               // nodes
    QList<QList<SwmmPoint>> subcatchmentShapes; // [POLYGONS], one outline per subcatchment, or none
};

// The .inp text, sections in SWMM's own order. Title lines and notes are made safe for SWMM's reader (no line
// breaks, no ";" that would end the text, no "[" that would open a section). Throws Error when a time or step
// is not a whole number of seconds.
QString swmmInpText(const SwmmModel& model);
// The text as a UTF-8 file, through a temporary file and a rename; throws Error naming the file.
void writeSwmmInp(const QString& path, const SwmmModel& model);
