#pragma once

#include "calc/pipes/pipeprofile.h"

#include <QByteArray>
#include <QChartView>
#include <QSize>

// The longitudinal profile of a path: ground, crown and invert against the distance from its head, the
// manholes' numbers above, each segment's size and slope between them. Shown only when every segment of the
// path has its ground and its inverts, given or carried down.
class PipeProfileChart : public QChartView {
    Q_OBJECT

public:
    explicit PipeProfileChart(QWidget* parent = nullptr);

    // Returns whether a profile could be drawn; without elevations the chart is emptied.
    bool showProfile(const PipeProfile& profile, const QString& title);
    void clearProfile();

private:
    void replaceChart(QChart* chart);
};

// "主干管纵断面：A → C → D"
QString pipeProfileTitle(const QString& what, const PipeProfile& profile);
// The chart of a complete profile laid out at `size`, drawn off screen at twice that for the 计算书; empty
// when incomplete.
QByteArray pipeProfilePng(const PipeProfile& profile, const QString& title, QSize size = {1000, 380});
