/*
 * Reads a table of daily rainfall text into a checked DailySeries. parseDailySeries splits the
 * text into rows, takes the separator from the first non-blank one and hands that row to
 * SeriesReader::header, the later ones to add, and finally calls take. The reader carries the
 * previous date from row to row, so rows must arrive in date order; gaps are collected on the way
 * and judged only at the end. Each accepted row is counted as snow, as small, or kept for the
 * control curve. Input that breaks a rule throws an Error, mostly naming the row.
 */
#include "calc/sponge/dailyseries.h"

#include "calc/decimaltext.h"
#include "calc/sponge/spongelimits.h"
#include "calc/sponge/spongetable.h"
#include "core/boundedread.h"
#include "core/error.h"

#include <QStringTokenizer>

namespace {
// At most four digits: a longer run is no part of a date, and read on it would overflow.
int digitsValue(QStringView text, bool* ok) {
    *ok = !text.isEmpty() && text.size() <= 4;
    if (!*ok)
        return 0;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') {
            *ok = false;
            return 0;
        }
        // Four digits reach at most 9999, far within int.
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// By hand: QDate::fromString with a format costs microseconds a call, and a station has tens of thousands.
// `written` tells a date written as one but not in the calendar (2001-02-29) from a cell that is none.
QDate dateOf(const QString& cell, bool* written = nullptr) {
    // A time after the first space is cut off: "2001-01-31 08:00" is read as "2001-01-31".
    const QStringView text =
        QStringView(cell).left(cell.indexOf(u' ') < 0 ? cell.size() : cell.indexOf(u' '));
    bool ok = false;
    // Eight characters need not be the compact form: "2001-1-1" fails here at the month "-1" and
    // goes on to the separators.
    if (text.size() == 8) {
        const int year = digitsValue(text.left(4), &ok);
        bool monthOk = false;
        bool dayOk = false;
        const int month = digitsValue(text.mid(4, 2), &monthOk);
        const int day = digitsValue(text.mid(6, 2), &dayOk);
        if (ok && monthOk && dayOk) {
            // Set before the calendar is consulted, so that 20010229 returns an invalid date with
            // written true.
            if (written)
                *written = true;
            return QDate(year, month, day);
        }
    }
    for (QChar separator : {QChar(u'-'), QChar(u'/'), QChar(u'.')}) {
        const QList<QStringView> parts = text.split(separator);
        if (parts.size() != 3)
            continue;
        bool yearOk = false;
        bool monthOk = false;
        bool dayOk = false;
        const int year = digitsValue(parts[0], &yearOk);
        const int month = digitsValue(parts[1], &monthOk);
        const int day = digitsValue(parts[2], &dayOk);
        // The year needs all four digits, so "01-02-2001" and two-digit years are refused, not
        // guessed at.
        if (yearOk && monthOk && dayOk && parts[0].size() == 4) {
            if (written)
                *written = true;
            return QDate(year, month, day);
        }
        // Three parts that are no date end the search: such a text is not tried as a day number.
        return {};
    }
    // A spreadsheet's date cell is stored as its day number: 36892 is 2001-01-01 (counted from 1899-12-30,
    // which absorbs the spreadsheets' 29 February 1900 for every day after it).
    if (const std::optional<double> number = parseDecimal(text.toString());
        number && *number >= 61 && *number <= 2958465 && *number == double(qint64(*number)))
        return QDate(1899, 12, 30).addDays(qint64(*number));
    // Ends here for plain words, fractions and day numbers outside 61 (1900-03-01) to 2958465
    // (9999-12-31); written stays false.
    return {};
}

bool snowMark(const QString& cell, int line) {
    const QString mark = cell.toLower();
    for (const char16_t* yes : {u"1", u"是", u"雪", u"y", u"yes", u"true"}) {
        if (mark == QStringView(yes))
            return true;
    }
    // An empty cell means no snow; a word in neither list is an error, so that a typing slip
    // cannot silently keep or drop a day.
    for (const char16_t* no : {u"", u"0", u"否", u"无", u"n", u"no", u"false"}) {
        if (mark == QStringView(no))
            return false;
    }
    throw Error(
        QStringLiteral("第%1行第3列的降雪标记应为 1/是/雪 或 0/否/空：%2").arg(line).arg(shortQuote(cell)));
}

double depthOf(const QString& cell, int line) {
    // An empty depth is refused instead of read as 0, since a day without a reading is not a dry
    // day.
    if (cell.isEmpty())
        throw Error(QStringLiteral("第%1行的日雨量为空：缺测的日子请删去整行（再选择接受缺测）").arg(line));
    const std::optional<double> depth = parseDecimal(cell);
    if (!depth)
        throw Error(QStringLiteral("第%1行的日雨量不是数：%2%3")
                        .arg(line)
                        .arg(shortQuote(cell), numberTextHint(cell)));
    if (*depth < 0)
        throw Error(QStringLiteral("第%1行的日雨量为负：%2").arg(line).arg(shortQuote(cell)));
    if (*depth > SpongeLimits::MaxDailyDepthMm)
        throw Error(QStringLiteral("第%1行的日雨量超过 %2 mm 的上限：%3")
                        .arg(line)
                        .arg(SpongeLimits::MaxDailyDepthMm)
                        .arg(shortQuote(cell)));
    return *depth;
}

class SeriesReader {
public:
    explicit SeriesReader(const DailyReading& reading) : m_reading(reading) {}

    void header(const QStringList& cells, int line) {
        if (cells.size() < 2)
            throw Error(QStringLiteral("第%1行应为表头：日期、日雨量（mm），可加第三列降雪标记").arg(line));
        // A table without a header would otherwise lose its first day, taken as column titles.
        if (dateOf(cells[0]).isValid())
            throw Error(
                QStringLiteral("第%1行是数据而不是表头：首行应为表头（日期、日雨量mm，可加降雪）").arg(line));
        if (cells.size() > 3)
            throw Error(
                QStringLiteral("第%1行的表头多于三列：日期、日雨量（mm），可加第三列降雪标记").arg(line));
        // A third column is read as snow marks only when its header says so: a notes column is no snow.
        if (cells.size() == 3 && !cells[2].contains(u'雪') && !cells[2].toLower().contains(u"snow"))
            throw Error(QStringLiteral("第%1行第3列的表头应注明降雪（如“降雪”或 snow）：%2")
                            .arg(line)
                            .arg(shortQuote(cells[2])));
        m_series.hasSnowColumn = cells.size() == 3;
    }

    void add(const QStringList& cells, int line) {
        // depthOf always throws on the empty text, so cells[1] exists for the rest of this method.
        if (cells.size() < 2)
            depthOf(QString(), line); // the depth left empty, which a split drops
        if (cells.size() > (m_series.hasSnowColumn ? 3 : 2))
            throw Error(QStringLiteral("第%1行的格数多于表头").arg(line));
        // Counted before the comparison: exactly MaxDailyRows rows pass and the next one throws.
        // Snow and small days count as rows too.
        if (++m_series.rows > SpongeLimits::MaxDailyRows)
            throw Error(QStringLiteral("日雨量超过 %1 行的上限（到第%2行）")
                            .arg(SpongeLimits::MaxDailyRows)
                            .arg(line));
        bool written = false;
        const QDate date = dateOf(cells[0], &written);
        if (!date.isValid() && written)
            throw Error(QStringLiteral("第%1行的日期不存在：%2（月或日超出日历）")
                            .arg(line)
                            .arg(shortQuote(cells[0])));
        if (!date.isValid())
            throw Error(QStringLiteral("第%1行的日期读不出：%2（应如 2001-01-31、2001/1/31 或 20010131）")
                            .arg(line)
                            .arg(shortQuote(cells[0])));
        // The date is checked against its predecessor before the depth is read, so a row with both
        // faults reports the date.
        follow(date, line);
        const double depth = depthOf(cells[1], line);
        // Snow is tested first, so a snowy day of 1 mm adds to snowDays and not to smallDays. A
        // row that ends before the snow column counts as no snow. The depth has been validated by
        // then, even for days that are dropped.
        if (m_series.hasSnowColumn && cells.size() == 3 && snowMark(cells[2], line))
            ++m_series.snowDays;
        else if (depth <= SpongeLimits::DroppedDepthMm)
            ++m_series.smallDays;
        else
            m_series.kept.push_back(depth);
    }

    DailySeries take() {
        if (m_series.rows == 0)
            throw Error(QStringLiteral("表中没有日雨量：应有一行表头和逐日的数据"));
        // Gaps are an error unless the caller accepts them; an accepted series still carries them
        // for missingDays and gapsText.
        if (!m_series.gaps.empty() && !m_reading.acceptGaps)
            throw Error(QStringLiteral("日期不连续，缺 %1：请补齐，或确认缺测后选择接受缺测")
                            .arg(gapsText(m_series.gaps)));
        if (m_series.kept.empty())
            throw Error(QStringLiteral(
                "没有大于 2 mm 的日雨量（GB 50014-2021 附录 A 第A.0.1条剔除小于或等于 2mm 的降雨）"));
        // Moves the series out and leaves the reader spent, so this is called once, after the last
        // row.
        return std::move(m_series);
    }

private:
    void follow(const QDate& date, int line) {
        if (m_previous.isValid()) {
            if (date == m_previous)
                throw Error(QStringLiteral("第%1行的日期 %2 与第%3行重复")
                                .arg(line)
                                .arg(dateText(date))
                                .arg(m_previousLine));
            if (date < m_previous)
                throw Error(QStringLiteral("第%1行的日期 %2 早于第%3行的 %4：日期应从早到晚排列")
                                .arg(line)
                                .arg(dateText(date))
                                .arg(m_previousLine)
                                .arg(dateText(m_previous)));
            // The gap runs from the day after the previous date to the day before this one:
            // 2001-01-31 followed by 2001-02-03 gives 02-01 to 02-02, with the row that comes
            // after it.
            if (m_previous.addDays(1) != date)
                m_series.gaps.push_back({m_previous.addDays(1), date.addDays(-1), line});
        } else {
            // m_previous is still invalid only at the first row, which starts the span.
            m_series.first = date;
        }
        m_series.last = date;
        m_previous = date;
        m_previousLine = line;
    }

    DailyReading m_reading;
    DailySeries m_series;
    QDate m_previous;
    int m_previousLine = 0;
};
} // namespace

qint64 DailySeries::missingDays() const {
    qint64 days = 0;
    for (const SeriesGap& gap : gaps)
        days += gap.days();
    return days;
}

double DailySeries::dataYears() const {
    // 365.25 is the mean year with its leap day: 3652.5 recorded days make 10 years.
    return double(spanDays() - missingDays()) / 365.25;
}

// The days missing count against the 30 years: a span of 30 years with 5 of them missing holds 25.
bool DailySeries::coversAdvisedYears() const {
    // The years are counted on the calendar from the first day, leap days included: 30 years from
    // 1991-01-01 are 10958 days. A series without a first date covers nothing.
    return first.isValid() &&
           first.daysTo(first.addYears(SpongeLimits::AdvisedYears)) <= spanDays() - missingDays();
}

DailySeries parseDailySeries(const QString& text, const DailyReading& reading) {
    QStringView body(text);
    // A leading byte order mark would otherwise stick to the first header cell.
    if (body.startsWith(QChar(0xFEFF)))
        body = body.mid(1);
    SeriesReader reader(reading);
    int line = 0;
    bool headed = false;
    QChar separator;
    for (QStringView raw : QStringTokenizer(body, u'\n')) {
        // Blank rows are counted before they are skipped, so that the numbers in messages match
        // the file as an editor shows it.
        ++line;
        const QStringView content = raw.endsWith(u'\r') ? raw.chopped(1) : raw;
        if (content.trimmed().isEmpty())
            continue;
        if (!headed) {
            // The header alone decides the separator; every later row is split by the same one.
            separator = spongeSeparatorOf(content);
            reader.header(spongeCellsOf(content, separator), line);
            headed = true;
            continue;
        }
        reader.add(spongeCellsOf(content, separator), line);
    }
    // A text with no rows, or a header only, reaches this with rows still 0, and take throws.
    return reader.take();
}

QString readDailyText(const QString& path) {
    return readSpongeText(path, SpongeLimits::MaxDailyFileBytes, QStringLiteral("日雨量文件"));
}

QString gapsText(const std::vector<SeriesGap>& gaps) {
    QStringList named;
    // Names only the first few gaps, to keep a message readable when a series has hundreds.
    for (std::size_t i = 0; i < gaps.size() && i < std::size_t(SpongeLimits::NamedGaps); ++i) {
        const SeriesGap& gap = gaps[i];
        named << (gap.days() == 1 ? QStringLiteral("%1（第%2行前）").arg(dateText(gap.first)).arg(gap.row)
                                  : QStringLiteral("%1—%2（%3天，第%4行前）")
                                        .arg(dateText(gap.first), dateText(gap.last))
                                        .arg(gap.days())
                                        .arg(gap.row));
    }
    // The number appended is that of all gaps, the named ones included.
    if (gaps.size() > std::size_t(SpongeLimits::NamedGaps))
        return named.join(u'、') + QStringLiteral("等%1处").arg(gaps.size());
    return named.join(u'、');
}

QString dateText(const QDate& date) {
    // A fixed form, whatever form the table used: 2001/1/31 is reported as 2001-01-31.
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}
