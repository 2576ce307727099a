#include "textwidth.h"

#include <QFontMetricsF>
#include <array>
#include <cmath>
#include <memory>

namespace {
class CharacterAdvances {
public:
    explicit CharacterAdvances(const QFont& font) : m_metrics(font) {}

    int width(const QString& text) {
        qreal sum = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar ch = text.at(i);
            if (ch.isHighSurrogate() && i + 1 < text.size()) {
                // Characters beyond the basic plane are rare here: measured as they come.
                sum += m_metrics.horizontalAdvance(text.mid(i, 2));
                ++i;
                continue;
            }
            sum += advance(ch);
        }
        return int(std::lround(sum));
    }

private:
    // Advances by character code in blocks of 256, made when a block is first used; -1 marks "not measured".
    using Block = std::array<qreal, 256>;

    qreal advance(QChar ch) {
        std::unique_ptr<Block>& block = m_blocks[ch.unicode() >> 8];
        if (!block) {
            block = std::make_unique<Block>();
            block->fill(-1);
        }
        qreal& advance = (*block)[ch.unicode() & 0xFF];
        if (advance < 0)
            advance = m_metrics.horizontalAdvance(ch);
        return advance;
    }

    QFontMetricsF m_metrics;
    std::array<std::unique_ptr<Block>, 256> m_blocks;
};
} // namespace

TextWidthFunction fontTextWidth(const QFont& font) {
    auto advances = std::make_shared<CharacterAdvances>(font);
    return [advances](const QString& text) { return advances->width(text); };
}
