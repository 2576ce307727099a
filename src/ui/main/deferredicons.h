#pragma once

#include <QProxyStyle>

// The application style, with the menu bar's overflow arrows loaded when first drawn: a menu bar asks for
// them when it is made, and loading them makes Qt load and query every image format plugin (about 3 ms of
// each start), while the arrows show only when the menus do not fit the window.
class DeferredIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
