/*
 * Paints a stored pixmap into a rectangle worked out afresh from the widget's current size, and
 * turns mouse events into signals with global positions.
 */
#include "ui/side/fittedpicture.h"

#include <QMouseEvent>
#include <QPainter>

FittedPicture::FittedPicture(QWidget* parent) : QWidget(parent) {}

void FittedPicture::setPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

QRect FittedPicture::pictureRect() const {
    if (m_picture.isNull())
        return {};
    const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    // Half of the leftover space goes on each side: a 400x200 picture in a 300x300 widget is
    // scaled to 300x150 and starts at (0, 75).
    return {QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

void FittedPicture::paintEvent(QPaintEvent*) {
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(pictureRect(), m_picture);
}

void FittedPicture::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed(event->globalPosition());
}

void FittedPicture::mouseMoveEvent(QMouseEvent* event) {
    // With mouse tracking on, moves also arrive with no button held; those are not drags.
    if (event->buttons() == Qt::NoButton)
        return;
    event->accept();
    emit dragged(event->globalPosition(), event->buttons());
}

void FittedPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit doubleClicked();
}
