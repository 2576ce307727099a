/*
 * Shows the longitudinal profile of one path through a pipe sheet: the main path, or the one
 * through a segment picked in the combo box. showSheet() stores the view, rebuilds the list and
 * redraws; a later pick redraws through the combo box's signal and is announced by pathPicked. The
 * wanted id is kept apart from the current row, so it outlasts a sheet that lacks the segment. The
 * PNG functions work from the stored view, not from the chart on screen.
 */
#include "ui/pipes/pipeprofilepanel.h"

#include "core/boundedread.h"
#include "ui/pipes/pipeprofilechart.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
const QString MainPathTitle = QStringLiteral("主干管");
const QString PickedPathTitle = QStringLiteral("所选路径");
} // namespace

PipeProfilePanel::PipeProfilePanel(QWidget* parent) : QWidget(parent) {
    m_path = new QComboBox(this);
    m_path->setObjectName(QStringLiteral("ComboProfilePath"));
    m_path->setToolTip(QStringLiteral("经所选管段的路径：沿历时最长的来水管上溯至起点，顺流至出口"));
    // One entry a segment: sized to its contents, 50,000 of them were laid out at every sheet shown.
    m_path->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_path->setMinimumContentsLength(24);
    m_chart = new PipeProfileChart(this);
    m_chart->setObjectName(QStringLiteral("ChartProfile"));
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("LabelProfileNote"));
    m_note->setStyleSheet(QStringLiteral("color: #b00020;"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("纵断面路径："), this));
    row->addWidget(m_path);
    row->addWidget(m_note);
    row->addStretch(1); // seen under Xvfb: without it a hidden note left the combo stretched across
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->addLayout(row);
    layout->addWidget(m_chart, 1);
    // Needs the combo box, chart and note, so it comes after all three are made.
    clear();
    // m_picked is set first because showNote() compares against it; pathPicked goes last, so
    // receivers find the note and chart updated. Choosing row 0 stores an empty id and so forgets
    // an earlier wanted segment.
    connect(m_path, &QComboBox::currentIndexChanged, this, [this] {
        m_picked = pickedId();
        showNote();
        draw();
        emit pathPicked();
    });
}

// May come before a sheet: the id then waits for showSheet(). No pathPicked follows, as the
// rebuild blocks signals.
void PipeProfilePanel::setWantedId(const QString& id) {
    m_picked = id;
    if (m_view)
        showSheet(*m_view);
}

// Say A7 is wanted but absent: row 0 is current, its empty id differs from A7, and the note
// appears.
void PipeProfilePanel::showNote() {
    // The pick is on show unless the network lost it (then the main path is).
    const bool missing = m_view && !m_picked.isEmpty() && m_path->currentData().toString() != m_picked;
    m_note->setText(missing ? QStringLiteral("管网中没有管段 %1：显示主干管").arg(shortQuote(m_picked, 20))
                            : QString());
    m_note->setVisible(missing);
}

// m_picked stays, so the next sheet takes up the same segment again.
void PipeProfilePanel::clear() {
    m_view.reset();
    const QSignalBlocker blocker(m_path);
    m_path->clear();
    m_path->addItem(QStringLiteral("主干管（历时最长的路径）"), QString());
    m_chart->clearProfile();
    showNote();
}

void PipeProfilePanel::showSheet(const PipeSheetView& view) {
    m_view = view;
    {
        // Refilling moves the current row; unblocked, the handler would overwrite m_picked with
        // whatever row came up.
        const QSignalBlocker blocker(m_path);
        // All rows in one insertion, the pick's found on the way: one addItem a segment took a tenth of a
        // second at 50,000 segments.
        QList<QStandardItem*> items;
        items.reserve(view.sheet.segments.size() + 1);
        const auto item = [](const QString& text, const QString& id) {
            auto* entry = new QStandardItem(text);
            entry->setData(id, Qt::UserRole);
            return entry;
        };
        items << item(QStringLiteral("主干管（历时最长的路径）"), QString());
        int picked = 0;
        for (const PipeSegmentResult& result : view.sheet.segments) {
            const QString& id = view.inputs[result.input].id;
            // The size before appending is the row this entry will get: 1 for the first segment,
            // after the main path's 0. Of repeated ids the last one wins.
            if (!m_picked.isEmpty() && id == m_picked)
                picked = int(items.size());
            items << item(QStringLiteral("经管段 %1").arg(id), id);
        }
        // Relies on the standard item model a QComboBox starts with; with another kind of model
        // the cast would give null.
        auto* model = qobject_cast<QStandardItemModel*>(m_path->model());
        model->clear();
        model->invisibleRootItem()->appendRows(items);
        m_path->setCurrentIndex(picked);
    }
    showNote();
    draw();
}

QString PipeProfilePanel::pickedId() const {
    return m_path->currentData().toString();
}

// The row change runs the constructor's handler, pathPicked included; a row already current
// triggers nothing yet still returns true.
bool PipeProfilePanel::pickSegment(const QString& id) {
    const int index = m_path->findData(id);
    if (index < 0)
        return false;
    m_path->setCurrentIndex(index);
    return true;
}

// Empty without a sheet and also while the main path is chosen, so callers test for that case
// themselves.
QList<int> PipeProfilePanel::pickedPath() const {
    if (!m_view || pickedId().isEmpty())
        return {};
    return pipePathThrough(m_view->sheet, m_view->inputs, m_view->design,
                           sheetPositionOf(m_view->sheet, m_view->inputs, pickedId()));
}

void PipeProfilePanel::draw() {
    if (!m_view) {
        m_chart->clearProfile();
        return;
    }
    const bool picked = !pickedId().isEmpty();
    const PipeProfile profile =
        pipeProfileOf(m_view->sheet, m_view->inputs, picked ? pickedPath() : m_view->sheet.mainPath);
    // The result can be ignored: for an incomplete profile the chart puts up a message instead.
    m_chart->showProfile(profile, pipeProfileTitle(picked ? PickedPathTitle : MainPathTitle, profile));
}

QByteArray PipeProfilePanel::mainPathPng() const {
    if (!m_view)
        return {};
    const PipeProfile profile = pipeProfileOf(m_view->sheet, m_view->inputs, m_view->sheet.mainPath);
    return pipeProfilePng(profile, pipeProfileTitle(MainPathTitle, profile));
}

// Empty while the main path is chosen, so it does not repeat the picture from mainPathPng(), and
// empty too when elevations are lacking.
QByteArray PipeProfilePanel::pickedPathPng() const {
    if (!m_view || pickedId().isEmpty())
        return {};
    const PipeProfile profile = pipeProfileOf(m_view->sheet, m_view->inputs, pickedPath());
    return pipeProfilePng(profile, pipeProfileTitle(PickedPathTitle, profile));
}
