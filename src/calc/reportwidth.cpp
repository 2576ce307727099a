#include "reportwidth.h"

#include "reportfontadvances.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
constexpr long MissingAdvance64 = 12 * 64;

long advance64(char16_t code) {
    const auto* end = std::end(ReportFontAdvances);
    const auto* run = std::upper_bound(std::begin(ReportFontAdvances), end, code,
                                       [](char16_t c, const ReportFontAdvanceRun& r) { return c < r.first; });
    if (run == std::begin(ReportFontAdvances))
        return MissingAdvance64;
    --run;
    return code <= run->last ? long(run->advance64) : MissingAdvance64;
}

int textWidth(const QString& text) {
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
} // namespace

TextWidthFunction reportTextWidth() {
    return textWidth;
}
