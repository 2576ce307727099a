#include "ui/common/screenfit.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {
// One axis: the length no larger than the room, though not below the minimum; the start moved inside the
// room, the near edge winning when the length is larger.
std::pair<int, int> fittedSpan(int start, int length, int roomStart, int roomLength, int minimum) {
    const int fitted = std::max(std::min(length, roomLength), minimum);
    const int latest = roomStart + roomLength - fitted;
    return {std::max(std::min(start, latest), roomStart), fitted};
}

// The frame a window has or will have. Before its first show the window manager has not framed it yet:
// a shown window of the program lends its frame, or a title bar of two text lines is assumed.
QMargins frameMargins(const QWidget& window) {
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return QMargins();
    if (window.isVisible() && window.windowHandle())
        return window.windowHandle()->frameMargins();
    const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (parent && parent->isVisible() && parent->windowHandle()) {
        const QMargins margins = parent->windowHandle()->frameMargins();
        if (!margins.isNull())
            return margins;
    }
    const int line = QFontMetrics(window.font()).height();
    return QMargins(line / 2, 2 * line, line / 2, line / 2);
}

const QScreen* screenOf(const QWidget& window, const QRect& frame) {
    if (const QScreen* landing = QGuiApplication::screenAt(frame.center()))
        return landing;
    if (window.parentWidget() && window.parentWidget()->window()->screen())
        return window.parentWidget()->window()->screen();
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}
} // namespace

QRect fittedFrame(const QRect& frame, const QRect& available, const QSize& minimum) {
    const auto [x, width] = fittedSpan(frame.x(), frame.width(), available.x(), available.width(),
                                       minimum.isValid() ? minimum.width() : 0);
    const auto [y, height] = fittedSpan(frame.y(), frame.height(), available.y(), available.height(),
                                        minimum.isValid() ? minimum.height() : 0);
    return QRect(x, y, width, height);
}

void fitToScreen(QWidget& window) {
    const QMargins margins = frameMargins(window);
    QRect frame = QRect(window.pos(), window.size()).marginsAdded(margins);
    frame.moveTopLeft(window.pos()); // a top-level window's position is its frame's
    const QWidget* parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (!window.testAttribute(Qt::WA_Moved)) {
        if (parent && parent->isVisible())
            frame.moveCenter(parent->frameGeometry().center());
        else if (const QScreen* screen = screenOf(window, frame))
            frame.moveCenter(screen->availableGeometry().center());
    }
    const QScreen* screen = screenOf(window, frame);
    if (!screen)
        return;
    // Most windows fit as they are: their layout's minimum is not asked for, which would lay out every
    // widget once more before the first paint.
    if (screen->availableGeometry().contains(frame)) {
        window.move(frame.topLeft());
        return;
    }
    // A window without a layout has no size hint: its own minimum is all there is.
    const QSize hint = window.minimumSizeHint();
    const QSize least =
        (hint.isValid() ? hint.expandedTo(window.minimumSize()) : window.minimumSize()).grownBy(margins);
    const QRect fitted = fittedFrame(frame, screen->availableGeometry(), least);
    window.resize(fitted.size().shrunkBy(margins));
    window.move(fitted.topLeft());
}
