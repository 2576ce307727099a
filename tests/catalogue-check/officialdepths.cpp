/*
 * Loads the official rainfall depths from an embedded CSV and turns each depth into the intensity
 * q that the checks compare with. A depth stays text after loading, so one form of q can be
 * computed in floating point and the other in integers. Loading throws Error on the first
 * malformed row it detects, so no partial list is returned.
 */
#include "officialdepths.h"

#include "core/error.h"

#include <QFile>
#include <QStringList>

namespace {
// The depth in thousandths of a millimetre, read from its three-decimal text so the rounding stays exact.
qint64 depthInMicrometres(const QString& depth) {
    const QStringList parts = depth.split(QLatin1Char('.'));
    bool okWhole = false;
    bool okFraction = false;
    const qint64 whole = parts.value(0).toLongLong(&okWhole);
    const qint64 fraction = parts.value(1).toLongLong(&okFraction);
    // The size test comes before parts[1] is indexed. "11.4" is refused because its fraction would
    // be read as 4 thousandths, giving 11004 instead of 11400.
    if (parts.size() != 2 || parts[1].size() != 3 || !okWhole || !okFraction)
        throw Error(QStringLiteral("official-depths.csv: depth \"%1\" is not written with three decimals")
                        .arg(depth));
    return whole * 1000 + fraction;
}
} // namespace

double OfficialDepth::officialQ() const {
    return 167.0 * depth.toDouble() / stormTime;
}

double OfficialDepth::storedQ() const {
    // 167·H/t in units of 0.0001 L/(s·ha) is 167·(H in µm)·10/t; half up: (2x + t) div 2t.
    const qint64 numerator = 167 * depthInMicrometres(depth) * 10;
    // For H = 103.472 and t = 120 the numerator is 172798240, rounded is 1439985 and the result
    // 143.9985.
    const qint64 rounded = (2 * numerator + stormTime) / (2 * static_cast<qint64>(stormTime));
    return static_cast<double>(rounded) / 10000.0;
}

QString OfficialDepth::name() const {
    return QStringLiteral("%1 P=%2 t=%3 H=%4mm (%5)")
        .arg(zone)
        .arg(repeatYear)
        .arg(stormTime)
        .arg(depth, table);
}

QList<OfficialDepth> readOfficialDepths() {
    QFile file(QStringLiteral(":/catalogue-check/official-depths.csv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QStringLiteral("official-depths.csv: %1").arg(file.errorString()));
    QList<OfficialDepth> depths;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].trimmed().split(QLatin1Char(','));
        if (fields.size() != 6)
            throw Error(QStringLiteral("official-depths.csv:%1: expected 6 fields").arg(i + 1));
        OfficialDepth depth;
        depth.province = fields[0];
        depth.zone = fields[1];
        depth.repeatYear = fields[2].toInt();
        depth.stormTime = fields[3].toInt();
        depth.depth = fields[4];
        depth.table = fields[5];
        // The result is dropped: the call only makes a badly written depth fail at loading.
        depthInMicrometres(depth.depth);
        depths.append(depth);
    }
    return depths;
}
