/*
 * Puts off loading the two extension arrows by handing out icons that hold only a way to make the
 * picture. The first request to paint or measure one goes through icon(), which makes the real
 * icon and keeps it for later requests. Other standard icons pass straight on to the proxied
 * style.
 */
#include "ui/main/deferredicons.h"

#include <QIconEngine>
#include <QPointer>
#include <functional>

namespace {
// An icon made by `make` when it is first drawn or measured.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // Answers without loading: finding out whether the real icon is empty would make it at the
    // very moment it should be put off.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(m_make); }

private:
    const QIcon& icon() {
        // m_make doubles as the "not made yet" flag. Clearing it after the call means the icon is
        // made once, even if it turns out empty.
        if (m_make) {
            m_icon = m_make();
            m_make = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
};
} // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                      const QWidget* widget) const {
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // No option or widget is kept: the arrow is the style's own, whichever menu bar draws it.
    return QIcon(new DeferredIconEngine([style = QPointer<QStyle>(baseStyle()), icon] {
        // Asks the base style, since this override would answer with yet another deferred icon. If
        // the base style is destroyed before the first draw, the QPointer is null and the icon
        // stays empty.
        return style ? style->standardIcon(icon) : QIcon();
    }));
}
