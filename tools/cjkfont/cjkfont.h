#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>

// The font the build-time pictures and the manual are drawn in. Without it Qt draws boxes and reports
// nothing, so the tools check that Chinese really has CJK widths before drawing.
inline QFont cjkFont(int pixelSize, bool bold = false) {
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Empty when Chinese renders; otherwise the message to stop the build with.
inline QString missingCjkFontMessage() {
    const QFontMetrics metrics(cjkFont(12));
    // Two CJK characters at 12 px are about 24 px wide; missing glyphs measure about 12.
    if (metrics.horizontalAdvance(QStringLiteral("暴雨")) >= 20 && metrics.inFont(QChar(0x66B4)))
        return {};
    return QStringLiteral("no CJK font: install fonts-wqy-zenhei (WenQuanYi Zen Hei)");
}
