#pragma once

#include <QWidget>

class FittedPicture;

// The borderless window beside the main window that shows where a province's formulas apply.
class TFormAreaDefine : public QWidget {
    Q_OBJECT
public:
    static constexpr int CompactWidth = 300;
    static constexpr int CompactHeight = 350;

    explicit TFormAreaDefine(QWidget* parent = nullptr);

    // Throws Error with the reader's message when the file cannot be decoded.
    void loadPicture(const QString& fileName);
    FittedPicture* Image_AreaDefine() const { return m_image; }

public slots:
    void Image_AreaDefineDblClick();
    void Image_AreaDefineMouseDown(QPointF globalPosition);
    void Image_AreaDefineMouseMove(QPointF globalPosition, Qt::MouseButtons buttons);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FittedPicture* m_image;
    QPointF m_pressPosition; // where the drag began, in screen coordinates
    QPoint m_pressWindowPosition;
    enum class Drag { None, ByWindowManager, ByHand } m_drag = Drag::None;
};
