#pragma once

#include "calc/pipes/pipeoutput.h"

#include <QByteArray>
#include <QWidget>

class PipeProfileChart;
class QComboBox;

// The 纵断面 tab: which path to draw (the main path, or the one through a segment the user picks) and its
// chart. The pick is kept by segment id across recomputes, and across a failed one in between (a number
// half typed), while the segment exists.
class PipeProfilePanel : public QWidget {
    Q_OBJECT

public:
    explicit PipeProfilePanel(QWidget* parent = nullptr);

    void showSheet(const PipeSheetView& view);
    void clear();

    // The id of the segment picked, empty for the main path.
    QString pickedId() const;
    // Picks the path through `id` (empty: the main path); false when the sheet has no such segment.
    bool pickSegment(const QString& id);
    // The picked path's positions in the sheet, empty for the main path.
    QList<int> pickedPath() const;

    // The 计算书's drawings: the main path's and the picked path's, empty where they cannot be drawn.
    QByteArray mainPathPng() const;
    QByteArray pickedPathPng() const;

private:
    void draw();

    QComboBox* m_path = nullptr;
    PipeProfileChart* m_chart = nullptr;
    std::optional<PipeSheetView> m_view;
    QString m_picked; // the segment the user picked, empty for the main path
};
