#pragma once

#include <QStyledItemDelegate>

// Rows of ListBoxProvince and ListBoxCity: a fixed height, the background filled and the text on one line,
// vertically centred, 2 px from the left; "&" is drawn as it is.
class NameRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    NameRowDelegate(int rowHeight, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The integer part of 1.5 times the font's pixel height: 18 for 12 px.
    static int rowHeightFor(const QFont& font);

private:
    int m_rowHeight;
};

// ComboBoxRepeatYearDrawItem: each period filled with its brush and drawn centred at the top of its row.
class RepeatYearDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
