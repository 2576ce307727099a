#include "fontsetup.h"

#include <QFont>
#include <QStringList>

namespace {
const QString CjkFamily = QStringLiteral("WenQuanYi Zen Hei");
// SimSun's advances, 6 px for Latin and 12 px for CJK at 12 px: the report pads to the same spaces.
const QString MonoFamily = QStringLiteral("WenQuanYi Zen Hei Mono");

QFont pixelFont(const QString& family) {
    QFont font(family);
    font.setPixelSize(12);
    return font;
}
} // namespace

void registerFontSubstitutions() {
    for (const QString& family : {QStringLiteral("宋体"), QStringLiteral("SimSun")})
        QFont::insertSubstitution(family, MonoFamily);
    for (const QString& family : {QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei")})
        QFont::insertSubstitution(family, CjkFamily);
}

QFont mainWindowFont() {
    return pixelFont(QStringLiteral("宋体"));
}

QFont memoFont() {
    return pixelFont(QStringLiteral("微软雅黑"));
}
