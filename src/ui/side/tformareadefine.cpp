#include "ui/side/tformareadefine.h"

#include "core/error.h"
#include "ui/common/screenfit.h"
#include "ui/side/fittedpicture.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

namespace {
constexpr int FrameWidth = 2;
}

TFormAreaDefine::TFormAreaDefine(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_image(new FittedPicture(this)) {
    setObjectName(QStringLiteral("FormAreaDefine"));
    setWindowTitle(QStringLiteral("暴雨强度公式适用范围"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    m_image->setObjectName(QStringLiteral("Image_AreaDefine"));
    m_image->setToolTip(QStringLiteral("双击放大"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(FrameWidth, FrameWidth, FrameWidth, FrameWidth);
    layout->addWidget(m_image);
    resize(CompactWidth, CompactHeight);

    connect(m_image, &FittedPicture::doubleClicked, this, &TFormAreaDefine::Image_AreaDefineDblClick);
    connect(m_image, &FittedPicture::pressed, this, &TFormAreaDefine::Image_AreaDefineMouseDown);
    connect(m_image, &FittedPicture::dragged, this, &TFormAreaDefine::Image_AreaDefineMouseMove);
}

void TFormAreaDefine::loadPicture(const QString& fileName) {
    QImageReader reader(fileName);
    const QImage image = reader.read();
    if (image.isNull())
        throw Error(QStringLiteral("无法读取图片 %1。%2").arg(fileName, reader.errorString()));
    m_image->setPicture(QPixmap::fromImage(image));
}

void TFormAreaDefine::Image_AreaDefineDblClick() {
    const QSize own = m_image->picture().size();
    if (width() == own.width())
        resize(CompactWidth, CompactHeight);
    else
        resize(own);
    fitToScreen(*this); // a picture larger than the screen is shown smaller, whole
}

void TFormAreaDefine::Image_AreaDefineMouseDown(QPointF globalPosition) {
    m_pressPosition = globalPosition;
    m_pressWindowPosition = pos();
    m_drag = Drag::None;
}

// The window has no title bar: the picture is the handle to drag it by, with any button. The window manager
// moves it when it can; the move starts only past the drag distance, so a double click stays a double click.
// A window manager's move ends on the left button's release only, so other buttons move the window here.
void TFormAreaDefine::Image_AreaDefineMouseMove(QPointF globalPosition, Qt::MouseButtons buttons) {
    const QPointF moved = globalPosition - m_pressPosition;
    if (m_drag == Drag::None) {
        if (moved.manhattanLength() < QApplication::startDragDistance())
            return;
        QWindow* window = windowHandle();
        const bool leftOnly = buttons == Qt::LeftButton;
        m_drag = leftOnly && window && window->startSystemMove() ? Drag::ByWindowManager : Drag::ByHand;
    }
    if (m_drag == Drag::ByHand)
        move(m_pressWindowPosition + moved.toPoint());
}

void TFormAreaDefine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(Qt::darkGray, FrameWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(
        QRectF(rect()).adjusted(FrameWidth / 2.0, FrameWidth / 2.0, -FrameWidth / 2.0, -FrameWidth / 2.0));
}
