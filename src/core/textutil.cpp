/*
 * Narrows a begin and an end index past code units up to 0x20; wider blanks such as U+3000 stay.
 */
#include "core/textutil.h"

namespace {
bool isTrimmed(QChar ch) {
    return ch.unicode() <= 0x20;
}
} // namespace

QString trimText(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmed(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}
