#include "calc/reportwidth.h"

#include "calc/reportfontadvances.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>

namespace {
constexpr std::uint16_t MissingAdvance64 = 12 * 64;

std::uint16_t tableAdvance64(char16_t code) {
    const auto* end = std::end(ReportFontAdvances);
    const auto* run = std::upper_bound(std::begin(ReportFontAdvances), end, code,
                                       [](char16_t c, const ReportFontAdvanceRun& r) { return c < r.first; });
    if (run == std::begin(ReportFontAdvances))
        return MissingAdvance64;
    --run;
    return code <= run->last ? run->advance64 : MissingAdvance64;
}

// The table's advances by character code in blocks of 256, each made when first used: a report pads a few
// lines of Latin and CJK text, so two or three blocks serve it.
class AdvanceBlocks {
public:
    int width(const QString& text) {
        long sum = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar ch = text.at(i);
            if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                sum += MissingAdvance64; // beyond the basic plane: not in the font
                ++i;
                continue;
            }
            sum += advance64(ch.unicode());
        }
        // The advances are whole 1/64 px: the sum is exact, and rounds half away from zero as lround does.
        return int(std::lround(double(sum) / 64));
    }

private:
    using Block = std::array<std::uint16_t, 256>;

    std::uint16_t advance64(char16_t code) {
        std::unique_ptr<Block>& block = m_blocks[code >> 8];
        if (!block) {
            block = std::make_unique<Block>();
            const char16_t first = char16_t(code & 0xFF00);
            for (int i = 0; i < 256; ++i)
                (*block)[std::size_t(i)] = tableAdvance64(char16_t(first + i));
        }
        return (*block)[code & 0xFF];
    }

    std::array<std::unique_ptr<Block>, 256> m_blocks;
};
} // namespace

TextWidthFunction reportTextWidth() {
    auto blocks = std::make_shared<AdvanceBlocks>();
    return [blocks](const QString& text) { return blocks->width(text); };
}
