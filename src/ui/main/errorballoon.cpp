/*
 * Shows a short error text in a speech bubble that points at a widget and goes away by itself.
 * showFor() fills, sizes and places the bubble, then starts the hide timer; hideFor() ends it
 * early. The layout and paintEvent() share PointerHeight, so the contents stay clear of the strip
 * where the pointer is drawn.
 */
#include "ui/main/errorballoon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

namespace {
const int PointerHeight = 8;
const int PointerX = 16; // where the pointer leaves the balloon's upper edge
} // namespace

ErrorBalloon::ErrorBalloon(QWidget* window)
    : QWidget(window, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                          Qt::WindowDoesNotAcceptFocus),
      m_icon(new QLabel(this)), m_text(new QLabel(this)) {
    setObjectName(QStringLiteral("BalloonHint1"));
    // Lets what lies behind show through beside the pointer and outside the rounded corners, which
    // paintEvent() leaves unpainted.
    setAttribute(Qt::WA_TranslucentBackground);
    // It covers the box below the one it names: clicks and focus go through to that box.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_icon->setPixmap(errorIcon());
    m_text->setTextFormat(Qt::PlainText);
    auto* layout = new QHBoxLayout(this);
    // The top margin is 8 + 6 = 14 pixels: the pointer's strip, then the same 6 pixels as below
    // the text.
    layout->setContentsMargins(8, PointerHeight + 6, 10, 6);
    layout->setSpacing(6);
    layout->addWidget(m_icon);
    layout->addWidget(m_text);
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
}

QPixmap ErrorBalloon::errorIcon() {
    QPixmap icon(16, 16);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xd3, 0x2f, 0x2f));
    // The half-pixel inset keeps the antialiased edge inside the 16-pixel picture.
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(5, 5), QPointF(11, 11));
    painter.drawLine(QPointF(11, 5), QPointF(5, 11));
    return icon;
}

QString ErrorBalloon::text() const {
    return m_text->text();
}

void ErrorBalloon::showFor(QWidget* target, const QString& text, int hideAfterMs) {
    m_target = target;
    m_text->setText(text);
    // Must follow setText(): the size comes from the layout with the new text, and paintEvent()
    // draws the bubble to fill that size.
    adjustSize();
    const QRect area(target->mapToGlobal(QPoint(0, 0)), target->size());
    // Puts the pointer's tip under the middle of the target: for a target at x = 200 and 100 wide,
    // the balloon starts at 200 + 50 - 16 = 234 and its tip is at 250. QRect::bottom() is the last
    // row inside the rectangle, so the balloon overlaps the target by one pixel.
    move(area.left() + area.width() / 2 - PointerX, area.bottom());
    show();
    // X applies the empty input shape only to a window that exists: set it again once shown.
    if (QWindow* handle = windowHandle()) {
        // Cleared first because setting a flag that is already set changes nothing, and the shape
        // would not be applied again.
        handle->setFlag(Qt::WindowTransparentForInput, false);
        handle->setFlag(Qt::WindowTransparentForInput, true);
    }
    raise();
    // Starting a running timer restarts it, so a new message gets its full time.
    m_hideTimer.start(hideAfterMs);
}

void ErrorBalloon::hideFor(const QWidget* target) {
    // The balloon may have moved on to another box; a box that becomes valid must not hide that
    // one's message.
    if (isVisible() && m_target == target)
        hide();
}

void ErrorBalloon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(0.5, PointerHeight + 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(body, 6, 6);
    QPainterPath pointer;
    // The base runs from x = 9 to 23, past the 6-pixel corner, and lies one pixel inside the body,
    // so that united() gives one outline with no line between pointer and body.
    pointer.moveTo(PointerX - 7, body.top() + 1);
    pointer.lineTo(PointerX, 0.5);
    pointer.lineTo(PointerX + 7, body.top() + 1);
    pointer.closeSubpath();
    path = path.united(pointer);
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    painter.drawPath(path);
}
