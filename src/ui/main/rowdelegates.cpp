/*
 * Draws rows without the style's item painting: the background is filled, then one line of text
 * goes on top. Both paint methods call fillRow before drawing text, because it also leaves the
 * painter's pen in the text colour for the row's state.
 */
#include "ui/main/rowdelegates.h"

#include <QPainter>
#include <QtMath>

namespace {
void fillRow(QPainter* painter, const QStyleOptionViewItem& option) {
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
}
} // namespace

NameRowDelegate::NameRowDelegate(int rowHeight, QObject* parent)
    : QStyledItemDelegate(parent), m_rowHeight(rowHeight) {}

int NameRowDelegate::rowHeightFor(const QFont& font) {
    // pixelSize() is -1 for a font set in points, so the size is then converted at 96 dpi: 9 pt
    // gives 12 px and a row of 18.
    const int height = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96 / 72);
    return static_cast<int>(1.5 * qAbs(height));
}

void NameRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // The view's painter is shared, so the pen and font set here are put back afterwards.
    painter->save();
    fillRow(painter, option);
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize NameRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The base hint supplies only the width; its height is dropped for the one fixed at
    // construction.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_rowHeight);
}

void RepeatYearDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    painter->save();
    fillRow(painter, option);
    painter->setFont(option.font);
    painter->drawText(option.rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}
