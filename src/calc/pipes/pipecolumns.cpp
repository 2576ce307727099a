/*
 * Converts pipe segments to and from rows of cell texts, one cell per input column. Reading goes
 * through RowReader, which trims cells, treats an empty one as not given and throws an Error
 * naming row and column for text it cannot use. Writing produces cells that the reader accepts
 * again. The column enum, the name table and the list built in textsOfSegment share one order, so
 * a new column has to be added to all of them at the same place.
 */
#include "calc/pipes/pipecolumns.h"

#include "calc/decimaltext.h"
#include "calc/numbertext.h"
#include "core/boundedread.h"
#include "core/error.h"

namespace {
struct ColumnName {
    const char16_t* key;
    const char16_t* title;
};

// Indexed by the enum value, so the order here must match PipeInputColumn. An entry too many does
// not compile, but one too few leaves null pointers at the end.
constexpr ColumnName Names[PipeInputColumnCount] = {
    {u"id", u"管段"},
    {u"to", u"下游管段"},
    {u"area_ha", u"本段面积F(ha)"},
    {u"psi", u"径流系数ψ"},
    {u"surfaces", u"地面组成ψ:ha;…"},
    {u"length_m", u"管长L(m)"},
    {u"slope", u"坡度I"},
    {u"ground_up", u"上游地面标高(m)"},
    {u"ground_down", u"下游地面标高(m)"},
    {u"invert_up", u"上游管内底标高(m)"},
    {u"invert_down", u"下游管内底标高(m)"},
    {u"diameter_mm", u"管径D(mm)"},
    {u"n", u"粗糙系数n"},
    {u"material", u"管材"},
    {u"t1_min", u"地面集水时间t1(min)"},
    {u"location", u"敷设位置"},
    {u"psi_before", u"改建前径流系数ψ"},
    {u"x", u"起端井X坐标"},
    {u"y", u"起端井Y坐标"},
};

// An unset value becomes an empty cell, which number() reads back as unset and not as 0.
QString numberText(const std::optional<double>& value) {
    return value ? significantText(*value, 15) : QString();
}

// Holds the row by reference, so the texts must outlive the reader.
class RowReader {
public:
    RowReader(const PipeRowTexts& texts, int rowNumber) : m_texts(texts), m_row(rowNumber) {}

    // value() yields an empty string past the end, so a short row reads as if its last cells were
    // blank.
    QString text(PipeInputColumn column) const { return m_texts.value(int(column)).trimmed(); }

    std::optional<double> number(PipeInputColumn column) const {
        const QString value = text(column);
        if (value.isEmpty())
            return std::nullopt;
        const std::optional<double> parsed = parseDecimal(value);
        if (!parsed)
            fail(column, QStringLiteral("不是数值"), value);
        return parsed;
    }

    // Being noreturn lets material() and location() end in a call to it without a return value.
    [[noreturn]] void fail(PipeInputColumn column, const QString& what, const QString& value) const {
        // The row number is filled in first and the texts together in one later call, so a %
        // sequence typed in a cell is not taken for a placeholder.
        throw Error(QStringLiteral("第 %1 行 %2（%3）%4：%5")
                        .arg(m_row)
                        .arg(pipeColumnKey(column), pipeColumnTitle(column), what, shortQuote(value)));
    }

    // "0.9:1.5;0.2:3" gives two shares, ψ 0.9 on 1.5 ha and ψ 0.2 on 3 ha. A trailing semicolon is
    // harmless because empty parts are skipped, but "0.9" or "0.9:1:2" fails, and the message
    // quotes the whole cell.
    QList<SurfaceShare> surfaces() const {
        QList<SurfaceShare> shares;
        const QString value = text(PipeInputColumn::Surfaces);
        if (value.isEmpty())
            return shares;
        for (const QString& part : value.split(u';', Qt::SkipEmptyParts)) {
            const QStringList pair = part.split(u':');
            const std::optional<double> psi = pair.size() == 2 ? parseDecimal(pair[0]) : std::nullopt;
            const std::optional<double> area = pair.size() == 2 ? parseDecimal(pair[1]) : std::nullopt;
            if (!psi || !area)
                fail(PipeInputColumn::Surfaces, QStringLiteral("应为“ψ:面积;ψ:面积”"), value);
            shares.append({*psi, *area});
        }
        return shares;
    }

    // Lower-casing makes the English words match in any case. An empty cell means Other, so
    // textsOfSegment later writes it out as 其他.
    PipeMaterial material() const {
        const QString value = text(PipeInputColumn::Material).toLower();
        if (value == u"plastic" || value == u"塑料" || value == u"塑料管")
            return PipeMaterial::Plastic;
        if (value == u"metal" || value == u"金属" || value == u"金属管")
            return PipeMaterial::Metal;
        if (value.isEmpty() || value == u"other" || value == u"其他" || value == u"其他管")
            return PipeMaterial::Other;
        fail(PipeInputColumn::Material, QStringLiteral("应为 塑料、金属 或 其他"), value);
    }

    PipeLocation location() const {
        const QString value = text(PipeInputColumn::Location).toLower();
        if (value == u"carriageway" || value == u"车行道")
            return PipeLocation::Carriageway;
        if (value == u"footway" || value == u"人行道")
            return PipeLocation::Footway;
        // Unlike the material, a blank location has a value of its own, and it is written back as
        // blank.
        if (value.isEmpty())
            return PipeLocation::Unspecified;
        fail(PipeInputColumn::Location, QStringLiteral("应为 车行道 或 人行道"), value);
    }

    // An invert at or above its ground is a typing error (a column or a sign mixed up), not a pipe.
    void requireBelowGround(PipeInputColumn invert, PipeInputColumn ground) const {
        const std::optional<double> invertValue = number(invert);
        const std::optional<double> groundValue = number(ground);
        // Compared only when both levels are given. With the ground at 3.20, an invert of 3.20
        // fails and 3.19 passes.
        if (invertValue && groundValue && !(*invertValue < *groundValue))
            fail(invert,
                 QStringLiteral("不低于 %1（%2）%3")
                     .arg(pipeColumnKey(ground), pipeColumnTitle(ground), significantText(*groundValue, 15)),
                 text(invert));
    }

private:
    const PipeRowTexts& m_texts;
    int m_row;
};
} // namespace

// The enum value is used as an index without a range check, so it has to name a real column.
QString pipeColumnKey(PipeInputColumn column) {
    return QString::fromUtf16(Names[int(column)].key);
}

QString pipeColumnTitle(PipeInputColumn column) {
    return QString::fromUtf16(Names[int(column)].title);
}

QStringList pipeColumnKeys() {
    QStringList keys;
    for (const ColumnName& name : Names)
        keys << QString::fromUtf16(name.key);
    return keys;
}

// The inverse of RowReader::surfaces(): the same two separators, and an empty string for no
// surfaces.
QString surfacesText(const QList<SurfaceShare>& surfaces) {
    QStringList parts;
    for (const SurfaceShare& surface : surfaces)
        parts << significantText(surface.psi, 15) + u':' + significantText(surface.areaHa, 15);
    return parts.join(u';');
}

// The first bad cell throws, so one call reports one fault. Blank cells are no fault here, not
// even a blank id; they leave the member unset or at its default.
PipeSegmentInput segmentFromTexts(const PipeRowTexts& texts, int rowNumber) {
    const RowReader row(texts, rowNumber);
    PipeSegmentInput segment;
    segment.id = row.text(PipeInputColumn::Id);
    segment.to = row.text(PipeInputColumn::To);
    segment.areaHa = row.number(PipeInputColumn::AreaHa);
    segment.psi = row.number(PipeInputColumn::Psi);
    segment.surfaces = row.surfaces();
    segment.lengthM = row.number(PipeInputColumn::LengthM);
    segment.slope = row.number(PipeInputColumn::Slope);
    segment.groundUp = row.number(PipeInputColumn::GroundUp);
    segment.groundDown = row.number(PipeInputColumn::GroundDown);
    segment.invertUp = row.number(PipeInputColumn::InvertUp);
    segment.invertDown = row.number(PipeInputColumn::InvertDown);
    segment.diameterMm = row.number(PipeInputColumn::DiameterMm);
    segment.n = row.number(PipeInputColumn::N);
    segment.material = row.material();
    segment.t1Min = row.number(PipeInputColumn::T1Min);
    segment.location = row.location();
    // Placed after the four levels have been read, so an unreadable level is reported as such
    // before any comparison.
    row.requireBelowGround(PipeInputColumn::InvertUp, PipeInputColumn::GroundUp);
    row.requireBelowGround(PipeInputColumn::InvertDown, PipeInputColumn::GroundDown);
    segment.psiBefore = row.number(PipeInputColumn::PsiBefore);
    segment.x = row.number(PipeInputColumn::X);
    segment.y = row.number(PipeInputColumn::Y);
    return segment;
}

// Rows are numbered from 1 in messages. One bad row throws out of the whole conversion, so the
// caller never gets a partial list.
QList<PipeSegmentInput> segmentsFromTexts(const QList<PipeRowTexts>& rows) {
    QList<PipeSegmentInput> segments;
    segments.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        segments.append(segmentFromTexts(rows[i], int(i) + 1));
    return segments;
}

// The cells are placed by position alone, in the order of the enum; swapping two of them would
// still compile and silently exchange their values.
PipeRowTexts textsOfSegment(const PipeSegmentInput& segment) {
    const auto material = [&] {
        switch (segment.material) {
        case PipeMaterial::Plastic:
            return QStringLiteral("塑料");
        case PipeMaterial::Metal:
            return QStringLiteral("金属");
        case PipeMaterial::Other:
            break;
        }
        return QStringLiteral("其他");
    };
    // Anything but the two named locations gives an empty cell, which location() reads as
    // Unspecified.
    const QString location = segment.location == PipeLocation::Carriageway ? QStringLiteral("车行道")
                             : segment.location == PipeLocation::Footway   ? QStringLiteral("人行道")
                                                                           : QString();
    return {segment.id,
            segment.to,
            numberText(segment.areaHa),
            numberText(segment.psi),
            surfacesText(segment.surfaces),
            numberText(segment.lengthM),
            numberText(segment.slope),
            numberText(segment.groundUp),
            numberText(segment.groundDown),
            numberText(segment.invertUp),
            numberText(segment.invertDown),
            numberText(segment.diameterMm),
            numberText(segment.n),
            material(),
            numberText(segment.t1Min),
            location,
            numberText(segment.psiBefore),
            numberText(segment.x),
            numberText(segment.y)};
}
