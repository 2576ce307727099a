/*
 * Builds the text of a SWMM input file from a SwmmModel and writes it as UTF-8. swmmInpText joins
 * the sections in a fixed order: title, options, rain, subcatchments, nodes, links and map, with
 * one helper for each group. The object tables are laid out by heading and row, and their
 * quantities are formatted by number. Sections refer to one another by name alone, so the names in
 * the model must agree across its lists. The helpers share no state.
 */
#include "calc/export/swmminp.h"

#include "core/atomicfile.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>

namespace {
// The shortest decimals that read back as the value, never with an exponent, which SWMM reads but a
// designer reading the file should not have to.
QString number(double value) {
    // Negative zero equals 0 as well, so it comes out without a sign. Other values take the 'f'
    // form: 0.00001 stays so instead of becoming 1e-05.
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// Free text SWMM reads line by line: a line break would start a new line, ";" a comment and a leading "["
// a section; their full-width forms keep the meaning for the reader.
QString safeText(const QString& text) {
    // Brackets are replaced wherever they stand, not only at the start. Control characters, tabs
    // included, become spaces, and the final trim leaves a line of blanks empty, which swmmInpText
    // then skips.
    QString safe;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            safe += u' ';
        else if (c == u';')
            safe += QChar(0xFF1B);
        else if (c == u'[')
            safe += QChar(0x3010);
        else if (c == u']')
            safe += QChar(0x3011);
        else
            safe += c;
    }
    return safe.trimmed();
}

// A comment's text: only a line break could end it early.
QString oneLine(const QString& text) {
    // A ";" may stay, as the text already stands behind one.
    QString line = text;
    for (QChar& c : line) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    }
    return line;
}

// Fields padded to 16 characters and a space, as SWMM's own files line them up.
QString row(const QStringList& fields) {
    QString text;
    text.reserve(fields.size() * 17 + 1);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        text += fields[i];
        // SWMM splits fields at blanks, so even an overlong field is followed by one space: "P1"
        // gets 15, a name of 20 characters gets 1. The last field gets none.
        if (i + 1 < fields.size())
            text += QString(std::max<qsizetype>(1, 17 - fields[i].size()), u' ');
    }
    return text + u'\n';
}

// The ";;" makes the column names a comment that SWMM skips.
QString heading(const QString& name, const QString& columns) {
    return QStringLiteral("\n[%1]\n;;%2\n").arg(name, columns);
}

// "01/01/2000" and "02:00:00": the storm starts at 00:00 of a fixed day, so its series' clock times hold.
QString dateOf(const QDateTime& time) {
    return time.toString(QStringLiteral("MM/dd/yyyy"));
}
QString clockOf(const QDateTime& time) {
    return time.toString(QStringLiteral("HH:mm:ss"));
}
QString stepText(double minutes) {
    const QString clock = swmmClockText(minutes); // whole seconds, or Error
    // The clock text may come with or without seconds; "0:05" gives "00:05:00" and "0:00:30" gives
    // "00:00:30".
    const QStringList parts = clock.split(u':');
    return QStringLiteral("%1:%2:%3")
        .arg(parts[0].rightJustified(2, u'0'), parts[1], parts.size() > 2 ? parts[2] : QStringLiteral("00"));
}

QString optionsText(const SwmmOptions& options) {
    // UTC has no daylight-saving jumps, so adding seconds moves the clock by exactly that much.
    const QDateTime start(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    // Called for its check alone: the text is dropped, but a duration it refuses stops the export
    // here.
    swmmClockText(options.durationMin); // whole seconds, or Error
    // The product can land just under a whole second in floating point, so 0.5 is added before the
    // cast cuts the fraction. 1440 minutes give 86400 s and an end of 01/02/2000 00:00:00.
    const QDateTime end = start.addSecs(qint64(options.durationMin * 60 + 0.5));
    const bool dynamic = options.routing == SwmmRouting::DynamicWave;
    QString text = QStringLiteral("\n[OPTIONS]\n;;Option             Value\n");
    const auto add = [&](const char* name, const QString& value) {
        text += QString::fromLatin1(name).leftJustified(20) + u' ' + value + u'\n';
    };
    // LPS also switches the whole file to metric units, hence the m, ha and mm in the tables
    // below.
    add("FLOW_UNITS", QStringLiteral("LPS"));
    add("INFILTRATION", options.infiltration == SwmmInfiltrationMethod::Horton
                            ? QStringLiteral("HORTON")
                            : QStringLiteral("GREEN_AMPT"));
    add("FLOW_ROUTING", dynamic ? QStringLiteral("DYNWAVE") : QStringLiteral("KINWAVE"));
    // Conduit offsets are then heights above the node's invert, not elevations, and the model's
    // inOffset and outOffset must be given that way.
    add("LINK_OFFSETS", QStringLiteral("DEPTH"));
    add("FORCE_MAIN_EQUATION", QStringLiteral("H-W"));
    add("ALLOW_PONDING", QStringLiteral("NO"));
    add("SKIP_STEADY_STATE", QStringLiteral("NO"));
    add("START_DATE", dateOf(start));
    add("START_TIME", clockOf(start));
    add("REPORT_START_DATE", dateOf(start));
    add("REPORT_START_TIME", clockOf(start));
    add("END_DATE", dateOf(end));
    add("END_TIME", clockOf(end));
    add("DRY_DAYS", QStringLiteral("0"));
    add("REPORT_STEP", stepText(options.reportStepMin));
    add("WET_STEP", stepText(options.wetStepMin));
    add("DRY_STEP", stepText(options.dryStepMin));
    add("ROUTING_STEP", number(options.routingStepS));
    // Only dynamic wave routing uses these two, so a kinematic wave file goes without them.
    if (dynamic) {
        add("INERTIAL_DAMPING", QStringLiteral("PARTIAL"));
        add("NORMAL_FLOW_LIMITED", QStringLiteral("BOTH"));
    }
    return text;
}

QString rainfallText(const SwmmRainfall& rainfall) {
    // The storm export's own text, so the model's rain is the rain the designer checked.
    return u'\n' + swmmRainfallText(rainfall);
}

// Three sections walk the same list, so each subcatchment has its row in every one of them.
QString subcatchmentsText(const SwmmModel& model) {
    QString text = heading(QStringLiteral("SUBCATCHMENTS"),
                           QStringLiteral("Name             Rain Gage        Outlet           Area(ha) "
                                          "%Imperv  Width(m) %Slope   CurbLen"));
    for (const SwmmSubcatchment& s : model.subcatchments)
        text += row({s.name, s.gage, s.outlet, number(s.areaHa), number(s.imperviousPercent),
                     number(s.widthM), number(s.slopePercent), QStringLiteral("0")});
    text += heading(QStringLiteral("SUBAREAS"), QStringLiteral("Subcatchment     N-Imperv N-Perv   "
                                                               "S-Imperv(mm) S-Perv(mm) PctZero RouteTo"));
    for (const SwmmSubcatchment& s : model.subcatchments)
        text += row({s.name, number(s.nImpervious), number(s.nPervious), number(s.storageImperviousMm),
                     number(s.storagePerviousMm), number(s.zeroImperviousPercent), QStringLiteral("OUTLET")});
    const bool horton = model.options.infiltration == SwmmInfiltrationMethod::Horton;
    text += heading(QStringLiteral("INFILTRATION"),
                    horton ? QStringLiteral("Subcatchment     MaxRate(mm/h) MinRate(mm/h) Decay(1/h) "
                                            "DryTime(d) MaxInfil(mm)")
                           : QStringLiteral("Subcatchment     Suction(mm) Ksat(mm/h) IMD"));
    for (const SwmmSubcatchment& s : model.subcatchments) {
        QStringList fields{s.name};
        // Values go out in stored order and number, unchecked: the model must hold them as the
        // chosen heading lists them, five for Horton, three for Green-Ampt.
        for (double value : s.infiltration)
            fields << number(value);
        text += row(fields);
    }
    return text;
}

QString nodesText(const SwmmModel& model) {
    QString text =
        heading(QStringLiteral("JUNCTIONS"),
                QStringLiteral("Name             Elevation(m) MaxDepth(m) InitDepth SurDepth Aponded"));
    // The zero ponded area agrees with ALLOW_PONDING NO in optionsText.
    for (const SwmmJunction& j : model.junctions)
        text += row({j.name, number(j.invert), number(j.maxDepth), QStringLiteral("0"), QStringLiteral("0"),
                     QStringLiteral("0")});
    text += heading(QStringLiteral("OUTFALLS"),
                    QStringLiteral("Name             Elevation(m) Type     Stage(m) Gated"));
    for (const SwmmOutfall& o : model.outfalls) {
        // A free outfall has no stage, and SWMM expects the gate flag right after the type, so
        // that row is one field shorter, not padded with a 0.
        if (o.fixed)
            text += row(
                {o.name, number(o.invert), QStringLiteral("FIXED"), number(o.stage), QStringLiteral("NO")});
        else
            text += row({o.name, number(o.invert), QStringLiteral("FREE"), QStringLiteral("NO")});
    }
    return text;
}

QString linksText(const SwmmModel& model) {
    QString text = heading(QStringLiteral("CONDUITS"),
                           QStringLiteral("Name             From Node        To Node          Length(m) "
                                          "Roughness InOffset(m) OutOffset(m) InitFlow MaxFlow"));
    for (const SwmmConduit& c : model.conduits) {
        QString line = row({c.name, c.from, c.to, number(c.lengthM), number(c.roughness), number(c.inOffset),
                            number(c.outOffset), QStringLiteral("0"), QStringLiteral("0")});
        // row() has already ended the line, so the note is inserted before its last character, the
        // line break. 200 UTF-16 units take at most 600 bytes in UTF-8, which leaves room for the
        // fields.
        if (!c.note.isEmpty())
            line.insert(line.size() - 1,
                        QStringLiteral(" ;") + oneLine(c.note.left(200))); // in SWMM's 1023 bytes
        text += line;
    }
    text += heading(QStringLiteral("XSECTIONS"),
                    QStringLiteral("Link             Shape        Geom1(m) Geom2 Geom3 Geom4 Barrels"));
    // A circular section needs only its diameter, in Geom1; the other dimensions are 0, with one
    // barrel per conduit.
    for (const SwmmConduit& c : model.conduits)
        text += row({c.name, QStringLiteral("CIRCULAR"), number(c.diameterM), QStringLiteral("0"),
                     QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")});
    return text;
}

QString mapText(const SwmmModel& model) {
    QString text =
        QStringLiteral("\n[REPORT]\nINPUT NO\nCONTROLS NO\nSUBCATCHMENTS ALL\nNODES ALL\nLINKS ALL\n");
    double left = 0, right = 0, bottom = 0, top = 0;
    // The first point sets all four bounds. Starting from the zeros instead would stretch the
    // frame to the origin: a network between x = 5000 and 5400 would be shown from 0.
    bool first = true;
    const auto extend = [&](const SwmmPoint& p) {
        left = first ? p.x : std::min(left, p.x);
        right = first ? p.x : std::max(right, p.x);
        bottom = first ? p.y : std::min(bottom, p.y);
        top = first ? p.y : std::max(top, p.y);
        first = false;
    };
    text +=
        heading(QStringLiteral("COORDINATES"), QStringLiteral("Node             X-Coord          Y-Coord"));
    for (const SwmmPoint& p : model.coordinates) {
        text += row({p.name, number(p.x), number(p.y)});
        extend(p);
    }
    text += heading(QStringLiteral("POLYGONS"), QStringLiteral("Subcatchment     X-Coord          Y-Coord"));
    // Each vertex row repeats its subcatchment's name, and rows of one name form the outline in
    // the order written. Vertices widen the frame too, as an area may reach beyond the nodes.
    for (const QList<SwmmPoint>& shape : model.subcatchmentShapes) {
        for (const SwmmPoint& p : shape) {
            text += row({p.name, number(p.x), number(p.y)});
            extend(p);
        }
    }
    // The drawing's frame with a margin, so the SWMM window shows the whole network at once.
    const double margin = std::round(std::max({right - left, top - bottom, 100.0}) * 0.05 * 1000) / 1000;
    // A drawing 400 wide and 200 high gets a margin of 20 on each side. With no points the bounds
    // stay 0 and the floor of 100 gives 5, so the frame is -5 -5 5 5 and not a single point.
    text += QStringLiteral("\n[MAP]\nDIMENSIONS %1 %2 %3 %4\nUnits      None\n")
                .arg(number(left - margin), number(bottom - margin), number(right + margin),
                     number(top + margin));
    return text;
}

// SWMM refuses a line of 1024 bytes or more; a title line (a long source, a user's title) is cut short.
QString titleLine(const QString& line) {
    constexpr qsizetype MaxBytes = 1000;
    QString safe = safeText(line);
    if (safe.toUtf8().size() <= MaxBytes)
        return safe;
    // Three bytes are kept free for the ellipsis, and the size is measured in UTF-8, not
    // characters. 400 Chinese characters of 3 bytes each are cut to 332, 996 bytes, and end at
    // 999. A surrogate pair is removed whole, since half of one is not valid text.
    while (safe.toUtf8().size() > MaxBytes - 3)
        safe.chop(safe.size() > 1 && safe.back().isLowSurrogate() ? 2 : 1);
    return safe + QChar(0x2026);
}
} // namespace

QString swmmInpText(const SwmmModel& model) {
    QString text = QStringLiteral("[TITLE]\n");
    for (const QString& line : model.title) {
        // Tested after cleaning, so a title line of blanks or control characters leaves no empty
        // line.
        const QString safe = titleLine(line);
        if (!safe.isEmpty())
            text += safe + u'\n';
    }
    text += optionsText(model.options);
    text += rainfallText(model.rainfall);
    text += subcatchmentsText(model);
    text += nodesText(model);
    text += linksText(model);
    text += mapText(model);
    return text;
}

void writeSwmmInp(const QString& path, const SwmmModel& model) {
    // The whole text is built before the write begins, so an Error from a bad time step or
    // duration leaves the file at path untouched.
    writeFileAtomically(path, swmmInpText(model).toUtf8());
}
