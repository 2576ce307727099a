/*
 * Turns a rainfall into the [RAINGAGES] and [TIMESERIES] text of a SWMM input.
 * writeSwmmRainfallText produces the text, and the string and file versions only give it a device
 * to write to and flush it at the end. Times arrive in minutes and are printed through
 * swmmClockText, which rests on wholeSeconds to refuse fractions of a second. swmmNameFault stands
 * apart: the writer does not call it, so names are written as they come.
 */
#include "calc/export/swmmtimeseries.h"

#include "core/atomicfile.h"
#include "core/error.h"

#include <QBuffer>
#include <QLocale>
#include <cmath>

namespace {
QString shortest(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The tolerance absorbs the rounding of fractions such as 1/3 minute, which must count as 20 s,
// while 0.51 minute makes 30.6 s and throws.
long long wholeSeconds(double minutes) {
    const double seconds = minutes * 60;
    const double rounded = std::round(seconds);
    if (std::abs(seconds - rounded) > 1e-6)
        throw Error(
            QStringLiteral("SWMM 的时间以秒为最小单位，时间步长Δt应为整秒：%1 分钟").arg(shortest(minutes)));
    return (long long)rounded;
}
// A comment line as SWMM reads it: its reader takes at most 1023 bytes a line and reads what is left over
// (of a long title, say) as a line of data, and a line break would end the comment early.
QString commentLine(const QString& text) {
    constexpr qsizetype MaxBytes = 1000;
    QString line = QStringLiteral(";; ") + text;
    // Control characters, line breaks and tabs among them, become spaces, so the comment stays on
    // one line.
    for (QChar& c : line) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    }
    if (line.toUtf8().size() <= MaxBytes)
        return line + u'\n';
    // Three bytes are kept for the ellipsis, which takes three in UTF-8, and a surrogate pair is
    // dropped whole. 400 Chinese characters make 1203 bytes with the prefix; 331 of them remain,
    // 999 bytes with the ellipsis.
    while (line.toUtf8().size() > MaxBytes - 3)
        line.chop(line.size() > 1 && line.back().isLowSurrogate() ? 2 : 1);
    return line + QChar(0x2026) + u'\n';
}
} // namespace

QString swmmNameFault(const QString& name, const QString& what) {
    constexpr qsizetype MaxLength = 24;
    if (name.isEmpty() || name.size() > MaxLength)
        return QStringLiteral("%1应为 1 到 %2 个字符：%3").arg(what).arg(MaxLength).arg(name);
    for (const QChar ch : name) {
        const char16_t c = ch.unicode();
        // The ranges are spelled out because QChar's own letter test would also accept Chinese
        // characters.
        const bool allowed = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                             (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'.';
        if (!allowed)
            return QStringLiteral("%1只能用英文字母、数字、“_”“-”“.”（SWMM 的名称不能有空格、中文或“;”）：%2")
                .arg(what, name);
    }
    return {};
}

QString swmmClockText(double minutes) {
    const long long seconds = wholeSeconds(minutes);
    // Hours are not wrapped into days: 1500 minutes gives "25:00", and 90.5 minutes gives
    // "1:30:30".
    const long long hours = seconds / 3600;
    const long long minute = seconds / 60 % 60;
    const long long second = seconds % 60;
    QString text = QStringLiteral("%1:%2").arg(hours).arg(minute, 2, 10, QLatin1Char('0'));
    if (second != 0)
        text += QStringLiteral(":%1").arg(second, 2, 10, QLatin1Char('0'));
    return text;
}

void writeSwmmRainfallText(DeviceOutput& out, const SwmmRainfall& rainfall) {
    // Checked first, so a bad step fails before any text is made.
    const QString interval = swmmClockText(rainfall.interval);
    for (double time : rainfall.times)
        wholeSeconds(time);

    const auto line = [&out](const QString& text) { out.write(QStringView(text)); };
    line(commentLine(rainfall.title));
    line(QStringLiteral("[RAINGAGES]\n;;Name           Format    Interval SCF      Source\n"));
    for (const SwmmRainSeries& series : rainfall.series)
        line(QStringLiteral("%1 INTENSITY %2 1.0 TIMESERIES %3\n")
                 .arg(series.gage.leftJustified(16), interval.leftJustified(8), series.series));
    line(QStringLiteral("\n[TIMESERIES]\n;;Name           Date       Time       Value (mm/h)\n"));
    if (!rainfall.seriesNote.isEmpty())
        line(commentLine(rainfall.seriesNote));
    // The last time only closes the series, so times 0, 5, 10 give two values and a zero at 10.
    // Without times this is -1, and neither the loop nor the closing row writes anything.
    const qsizetype ends = rainfall.times.size() - 1;
    for (const SwmmRainSeries& series : rainfall.series) {
        line(commentLine(series.note));
        const QString name = series.series.leftJustified(16);
        // A series with fewer values than intervals is filled with zeros, since value(k) returns 0
        // past the end.
        for (qsizetype k = 0; k < ends; ++k)
            line(QStringLiteral("%1 %2 %3\n")
                     .arg(name, swmmClockText(rainfall.times[k]).leftJustified(10))
                     .arg(series.values.value(k), 0, 'f', 6));
        if (ends >= 0)
            line(
                QStringLiteral("%1 %2 0\n").arg(name, swmmClockText(rainfall.times[ends]).leftJustified(10)));
    }
}

QString swmmRainfallText(const SwmmRainfall& rainfall) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    DeviceOutput out(buffer);
    writeSwmmRainfallText(out, rainfall);
    out.flush();
    return QString::fromUtf8(buffer.data());
}

void writeSwmmRainfall(const QString& path, const SwmmRainfall& rainfall) {
    writeFileStreamed(path, [&rainfall](QIODevice& file) {
        DeviceOutput out(file);
        writeSwmmRainfallText(out, rainfall);
        out.flush();
    });
}
