/*
 * Gives four Windows font names one substitute family and builds the 12-pixel fonts under two of
 * those names, which reach the substitute only where Qt finds no font of that name.
 */
#include "fontsetup.h"

#include <QFont>
#include <QStringList>

namespace {
const QString CjkFamily = QStringLiteral("WenQuanYi Zen Hei");

QFont pixelFont(const QString& family) {
    QFont font(family);
    // Pixels, not points: the size does not follow the screen's DPI.
    font.setPixelSize(12);
    return font;
}
} // namespace

void registerFontSubstitutions() {
    const QStringList families{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("微软雅黑"),
                               QStringLiteral("Microsoft YaHei")};
    for (const QString& family : families)
        QFont::insertSubstitution(family, CjkFamily);
}

QFont mainWindowFont() {
    return pixelFont(QStringLiteral("宋体"));
}

QFont memoFont() {
    return pixelFont(QStringLiteral("微软雅黑"));
}
