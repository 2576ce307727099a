#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// Days missing between two rows of a daily series: from `first` to `last`, both missing.
struct SeriesGap {
    QDate first;
    QDate last;
    int row = 0; // the line of the text after the gap
    qint64 days() const { return first.daysTo(last) + 1; }
};

// A station's daily rainfall as read, before and after the days GB 50014-2021 附录 A 第A.0.1条 drops.
struct DailySeries {
    QDate first;
    QDate last;
    int rows = 0;      // data rows read
    int smallDays = 0; // of 2 mm or less (dry days included), dropped
    int snowDays = 0;  // marked as snow, dropped
    bool hasSnowColumn = false;
    std::vector<double> kept; // the remaining daily depths (mm), in date order
    std::vector<SeriesGap> gaps;

    qint64 spanDays() const { return first.daysTo(last) + 1; }
    // The span as years, one decimal shown: 21915 days are 60.0 years.
    double spanYears() const { return double(spanDays()) / 365.25; }
    // The days of the gaps accepted, and the years of the days present.
    qint64 missingDays() const;
    double dataYears() const;
    // True when the days present make the 30 whole years 附录 A asks for.
    bool coversAdvisedYears() const;
};

// How a series is read: gaps are refused unless the user accepts them.
struct DailyReading {
    bool acceptGaps = false;
};

// Reads a daily series: a header row, then one day a row: the date (2001-01-31, 2001/1/31, 2001.1.31,
// 20010131, or a spreadsheet's day number), the depth in mm, and an optional third column marking snow, its
// header naming it (降雪, snow): 1/是/雪/Y/yes/true marks a day; empty/0/否/无/N/no/false does not. Cells are
// split by tabs, else commas, else semicolons. Throws Error naming the line of a date out of order or
// repeated, a depth that is negative, not a number or beyond the limit, an unknown snow mark, a gap (the
// first ones listed) unless accepted, and a series with no day above 2 mm.
DailySeries parseDailySeries(const QString& text, const DailyReading& reading = {});

// The bytes of a daily-series file, at most SpongeLimits::MaxDailyFileBytes, decoded as UTF-8 or UTF-16 by
// byte-order mark, else UTF-8, else GBK. Throws Error naming the file.
QString readDailyText(const QString& path);

// "2001-03-05—2001-03-09（5天）、…等12处" for the first gaps; empty when there are none.
QString gapsText(const std::vector<SeriesGap>& gaps);
// A date as every output writes it: 2001-03-05.
QString dateText(const QDate& date);
