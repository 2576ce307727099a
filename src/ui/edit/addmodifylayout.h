#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QRect>

// The add/modify dialog's grid, shared by the files that build its areas: a fixed design width with labels
// on the left and fields after them.
namespace AddModifyLayout {
inline constexpr int DesignWidth = 294;
inline constexpr int LabelX = 8;
inline constexpr int FieldX = 90;
inline constexpr int FieldWidth = DesignWidth - FieldX - 8;
inline constexpr int RowHeight = 20;

inline QLabel* addLabel(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

inline QLineEdit* addEdit(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    return edit;
}
} // namespace AddModifyLayout
