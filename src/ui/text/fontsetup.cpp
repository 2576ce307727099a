#include "ui/text/fontsetup.h"

#include <QFont>
#include <QStringList>

namespace {
const QString CjkFamily = QStringLiteral("WenQuanYi Zen Hei");
// SimSun's advances, 6 px for Latin and 12 px for CJK at 12 px: the report pads to the same spaces.
const QString MonoFamily = QStringLiteral("WenQuanYi Zen Hei Mono");

// The installed family a window's family stands for: asking for "宋体" where it is not installed makes Qt
// sort every font of the system for fallbacks before it tries the substitution (about 3 ms per family at
// start); the substitute itself is found at once (Qt gives it in lower case; font matching ignores case).
QFont pixelFont(const QString& family, int pixelSize = 12) {
    QFont font(QFont::substitute(family));
    font.setPixelSize(pixelSize);
    return font;
}
} // namespace

void registerFontSubstitutions() {
    for (const QString& family : {QStringLiteral("宋体"), QStringLiteral("SimSun")})
        QFont::insertSubstitution(family, MonoFamily);
    for (const QString& family : {QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei")})
        QFont::insertSubstitution(family, CjkFamily);
}

QFont simSunFont(int pixelSize) {
    return pixelFont(QStringLiteral("宋体"), pixelSize);
}

QFont mainWindowFont() {
    return simSunFont(12);
}

QFont memoFont() {
    return pixelFont(QStringLiteral("微软雅黑"));
}
