#pragma once

#include <QPixmap>
#include <QWidget>

// Shows a picture centred and scaled, up or down, to fit the widget with its aspect ratio kept.
// Reports double clicks, and a press and drag with any button, so its window can react to them.
class FittedPicture : public QWidget {
    Q_OBJECT
public:
    explicit FittedPicture(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }
    QRect pictureRect() const; // where the picture is drawn

signals:
    void doubleClicked();
    void pressed(QPointF globalPosition);
    void dragged(QPointF globalPosition, Qt::MouseButtons buttons); // the mouse moved with a button held

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
};
