#pragma once

#include "calc/pipes/pipeworksheet.h"

#include <QChartView>

// The longitudinal profile of the main path: ground, crown and invert against the distance from its head.
// Shown only when every segment of the path has its ground and its inverts, given or carried down.
class PipeProfileChart : public QChartView {
    Q_OBJECT

public:
    explicit PipeProfileChart(QWidget* parent = nullptr);

    // Returns whether a profile could be drawn; without elevations the chart is emptied.
    bool showProfile(const PipeWorksheet& sheet, const QList<PipeSegmentInput>& inputs);
    void clearProfile();

private:
    void replaceChart(QChart* chart);
};
