#include "calc/tables/shortnames.h"

#include <vector>

namespace {
const QChar Ellipsis(0x2026);
// What is kept first, as long as it fits, tried in turn: the start for context (e.g. the province), and
// the characters from where two names part, unless a space ends the word first.
struct Keep {
    qsizetype head;
    qsizetype word;
};
constexpr Keep KeptFirst[] = {{2, 6}, {2, 3}, {1, 1}, {0, 1}};

int charWidth(QChar ch, NameWidth measure) {
    if (measure == NameWidth::Characters)
        return 1;
    const char16_t c = ch.unicode();
    const bool halfWidthForm = c >= 0xFF61 && c <= 0xFFDC;
    return c >= 0x2E80 && !halfWidthForm ? 2 : 1;
}

qsizetype commonPrefix(const QString& a, const QString& b) {
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

qsizetype commonSuffix(const QString& a, const QString& b, qsizetype prefix) {
    qsizetype n = 0;
    while (n < a.size() - prefix && n < b.size() - prefix && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

int keptWidth(const QString& name, const std::vector<bool>& keep, NameWidth measure) {
    int width = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (keep[i])
            width += charWidth(name[i], measure);
        else if (i == 0 || keep[i - 1])
            width += charWidth(Ellipsis, measure);
    }
    return width;
}

// Keeps the characters from `at` on in the direction of step, a word's length unless a space ends it
// first, and half as many the other way: "公式一" around the "一" where two entries part.
void markWord(const QString& name, std::vector<bool>& keep, qsizetype at, int step, qsizetype length) {
    for (const auto& [direction, count] : {std::pair{step, length}, std::pair{-step, length / 2 + 1}}) {
        for (qsizetype i = at, n = 0; i >= 0 && i < name.size() && n < count; i += direction, ++n) {
            if (n > 0 && name[i].isSpace())
                break;
            keep[std::size_t(i)] = true;
        }
    }
}

// Widens the kept runs a character at a time on both sides, all runs alike, while the name fits.
void fill(const QString& name, std::vector<bool>& keep, int limit, NameWidth measure) {
    for (bool grown = true; grown;) {
        grown = false;
        for (int step : {1, -1}) {
            std::vector<bool> before = keep;
            for (qsizetype i = 0; i < name.size(); ++i) {
                const qsizetype neighbour = i - step;
                if (keep[i] || neighbour < 0 || neighbour >= name.size() || !before[neighbour])
                    continue;
                keep[i] = true;
                if (keptWidth(name, keep, measure) <= limit)
                    grown = true;
                else
                    keep[i] = false;
            }
        }
    }
}

std::vector<bool> firstKept(const QString& name, const QStringList& others, Keep first) {
    std::vector<bool> keep(std::size_t(name.size()), false);
    for (qsizetype i = 0; i < std::min(first.head, name.size()); ++i)
        keep[i] = true;
    for (const QString& other : others) {
        const qsizetype prefix = commonPrefix(name, other);
        if (prefix == name.size() && prefix == other.size())
            continue;
        const qsizetype suffix = commonSuffix(name, other, prefix);
        markWord(name, keep, prefix, 1, first.word);
        markWord(name, keep, name.size() - 1 - suffix, -1, first.word);
    }
    return keep;
}

QString shortened(const QString& name, const QStringList& others, int limit, NameWidth measure) {
    std::vector<bool> keep;
    for (const Keep& first : KeptFirst) {
        keep = firstKept(name, others, first);
        if (keptWidth(name, keep, measure) <= limit)
            break;
    }
    // Differing in too many places to keep them all: its start, cut at the limit.
    if (keptWidth(name, keep, measure) > limit) {
        keep.assign(keep.size(), false);
        keep[0] = true;
    }
    fill(name, keep, limit, measure);
    QString text;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (keep[i])
            text += name[i];
        else if (i == 0 || keep[i - 1])
            text += Ellipsis;
    }
    return text;
}
} // namespace

int nameWidth(const QString& name, NameWidth measure) {
    int width = 0;
    for (QChar ch : name)
        width += charWidth(ch, measure);
    return width;
}

QStringList distinctShortNames(const QStringList& names, int limit, NameWidth measure) {
    QStringList result;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (nameWidth(names[i], measure) <= limit) {
            result << names[i];
            continue;
        }
        QStringList others = names;
        others.removeAt(i);
        result << shortened(names[i], others, limit, measure);
    }
    return result;
}
