/*
 * A label fixed to its picture's size that emits clicked when any button is released, unless the
 * pointer has left it by then.
 */
#include "ui/side/clickablepicture.h"

#include <QMouseEvent>

ClickablePicture::ClickablePicture(int tag, const QPixmap& picture, QWidget* parent)
    : QLabel(parent), m_tag(tag) {
    setPixmap(picture);
    setFixedSize(picture.size());
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}
