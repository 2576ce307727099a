#pragma once

#include "calc/pipes/pipeoutput.h"

#include <QByteArray>
#include <QWidget>

class PipeProfileChart;
class QComboBox;
class QLabel;

// The 纵断面 tab: which path to draw (the main path, or the one through a segment the user picks) and its
// chart. The pick is kept by segment id across recomputes, and across a failed one in between (a number
// half typed); while the sheet has no such segment the main path is drawn and a note says why.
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
    // The segment picked, kept while the sheet fails or lacks it: what a project saves.
    const QString& wantedId() const { return m_picked; }
    // A project's pick, drawn when a sheet has the segment (the sheet is computed after the project opens).
    void setWantedId(const QString& id);
    // The picked path's positions in the sheet, empty for the main path.
    QList<int> pickedPath() const;

    // The 计算书's drawings: the main path's and the picked path's, empty where they cannot be drawn.
    QByteArray mainPathPng() const;
    QByteArray pickedPathPng() const;

signals:
    // The user picked another path (not a project's pick, nor a recompute).
    void pathPicked();

private:
    void draw();
    void showNote();

    QComboBox* m_path = nullptr;
    QLabel* m_note = nullptr; // the picked segment is not in the sheet
    PipeProfileChart* m_chart = nullptr;
    std::optional<PipeSheetView> m_view;
    QString m_picked; // the segment the user picked, empty for the main path
};
