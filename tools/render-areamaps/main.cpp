// Draws the area-of-applicability picture of every province of the catalogue:
//   render-areamaps <storm.csv> <res/areamaps folder> <output folder>
// Each picture is the province's outline map (basemaps/, drawn by make-basemaps.sh) with the catalogue's
// cities and zones marked by number, and a legend in Chinese naming each mark and the areas its formulas
// apply to.
#include "areamapcontent.h"
#include "cjkfont.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <cmath>
#include <cstdio>

namespace {
constexpr int PictureWidth = 520;
constexpr int Margin = 8;
constexpr int TitleHeight = 30;
constexpr int MarkRadius = 8;
// Room for the number beside the legend text: the disc drawn there spans 1 to 17 pixels from the
// margin, and the text starts at 24.
constexpr int LegendIndent = 24;

struct BaseMap {
    QImage image;
    double west = 0, east = 0, south = 0, north = 0;
    bool isNull() const { return image.isNull(); }
    // Linear in both directions, with y measured from the north because image rows run downwards.
    // On a 400 pixel wide map from 100 to 110 degrees, longitude 105 lands at x = 200. The bounds
    // must differ, or this divides by zero.
    QPointF pixelOf(QPointF lonLat) const {
        return {(lonLat.x() - west) / (east - west) * image.width(),
                (north - lonLat.y()) / (north - south) * image.height()};
    }
};

// Returns a null map when the code is empty or either file cannot be read; drawProvince() then
// leaves the map out. The text file holds four numbers in the order west, east, south, north.
BaseMap loadBaseMap(const QString& folder, const QString& code) {
    BaseMap map;
    if (code.isEmpty())
        return map;
    QFile bounds(folder + QStringLiteral("/basemaps/%1.txt").arg(code));
    if (!bounds.open(QIODevice::ReadOnly))
        return map;
    QTextStream in(&bounds);
    in >> map.west >> map.east >> map.south >> map.north;
    map.image.load(folder + QStringLiteral("/basemaps/%1.png").arg(code));
    return map;
}

// Marks closer than two radii are pushed apart, so every number stays readable; a leader line keeps the
// true position visible.
QList<QPointF> spreadMarks(const QList<QPointF>& points, const QRectF& inside) {
    // Marks keep the order of the points, since the caller pairs the two lists by index.
    QList<QPointF> marks = points;
    // 2.2 * 8 = 17.6 pixels between centres, which leaves a small gap between two discs 16 pixels
    // wide.
    const double minimum = 2.2 * MarkRadius;
    // Parting one pair can push a mark into another, so the pass repeats until nothing moves. The
    // limit ends the loop when the marks are too crowded to settle.
    for (int round = 0; round < 200; ++round) {
        bool moved = false;
        for (int i = 0; i < marks.size(); ++i)
            for (int j = i + 1; j < marks.size(); ++j) {
                QPointF d = marks[j] - marks[i];
                double length = std::hypot(d.x(), d.y());
                if (length >= minimum)
                    continue;
                // Points that coincide give no direction to push in, and dividing by their
                // distance would fail, so they are parted along x.
                if (length < 0.01) {
                    d = QPointF(1, 0);
                    length = 1;
                }
                // Each mark takes half of the shortfall plus half a pixel. At a distance of 10
                // both move (17.6 - 10) / 2 + 0.5 = 4.3, ending 18.6 apart, so rounding cannot
                // leave them just short.
                const QPointF push = d / length * ((minimum - length) / 2 + 0.5);
                marks[i] -= push;
                marks[j] += push;
                moved = true;
            }
        // Keeps whole discs inside the map. std::clamp needs its lower bound not above the upper
        // one, so the map must measure at least 16 pixels each way.
        for (QPointF& mark : marks)
            mark = QPointF(std::clamp(mark.x(), inside.left() + MarkRadius, inside.right() - MarkRadius),
                           std::clamp(mark.y(), inside.top() + MarkRadius, inside.bottom() - MarkRadius));
        if (!moved)
            break;
    }
    return marks;
}

void drawMark(QPainter& painter, QPointF centre, int number) {
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(QColor(0xc0, 0x20, 0x20));
    painter.drawEllipse(centre, MarkRadius, MarkRadius);
    painter.setPen(Qt::white);
    // Two digits need the smaller font to fit the 16 pixel disc.
    painter.setFont(cjkFont(number > 9 ? 9 : 11, true));
    painter.drawText(QRectF(centre.x() - MarkRadius, centre.y() - MarkRadius, 2 * MarkRadius, 2 * MarkRadius),
                     Qt::AlignCenter, QString::number(number));
}

// The legend's text lines of one entry: its label, then each area of application.
QStringList legendLines(const LegendEntry& entry) {
    QStringList lines{entry.marked ? entry.label : entry.label + QStringLiteral("（图上未标注）")};
    if (entry.areas.isEmpty())
        lines << QStringLiteral("适用范围：未注明");
    for (const QString& area : entry.areas)
        lines << QStringLiteral("适用范围：") + area;
    return lines;
}

// Measures what drawProvince() will draw. Fonts, the text width of 520 - 16 - 24 = 480 pixels and
// the gap of 6 after an entry must match the drawing loop there, or the picture ends up cut off or
// with empty space.
int legendHeight(const QList<LegendEntry>& entries, QPainter& measure) {
    int height = 0;
    const QRect column(0, 0, PictureWidth - 2 * Margin - LegendIndent, 10000);
    for (const LegendEntry& entry : entries) {
        const QStringList lines = legendLines(entry);
        measure.setFont(cjkFont(13, true));
        height += measure.boundingRect(column, Qt::TextWordWrap, lines.first()).height();
        measure.setFont(cjkFont(12));
        for (int i = 1; i < lines.size(); ++i)
            height += measure.boundingRect(column, Qt::TextWordWrap, lines[i]).height();
        height += 6;
    }
    return height;
}

// Works in two passes: the legend is measured first, because a QImage needs its height on
// creation, and then title, map, legend and footer are drawn from top to bottom.
QImage drawProvince(const ProvinceContent& content, const BaseMap& map) {
    // Text can be measured only through an active painter, so a one-pixel image stands in until
    // the real size is known.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter measure(&scratch);
    const int mapHeight = map.isNull() ? 0 : map.image.height() + Margin;
    const int footHeight = 18;
    const int height = TitleHeight + mapHeight + legendHeight(content.entries, measure) + footHeight + Margin;
    measure.end();

    QImage image(PictureWidth, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    painter.setFont(cjkFont(16, true));
    painter.drawText(QRect(Margin, 0, PictureWidth - 2 * Margin, TitleHeight), Qt::AlignCenter,
                     content.province + QStringLiteral(" 暴雨强度公式适用范围"));

    int y = TitleHeight;
    QList<int> numbers; // legend number of each entry, 0 when not marked
    int next = 1;
    // Marked entries are numbered 1, 2, 3 in legend order. Without a map every number is 0, which
    // also keeps the discs out of the legend.
    for (const LegendEntry& entry : content.entries)
        numbers << (entry.marked && !map.isNull() ? next++ : 0);
    if (!map.isNull()) {
        const QPointF origin((PictureWidth - map.image.width()) / 2.0, y);
        painter.drawImage(origin, map.image);
        // Holds the marked entries alone, in legend order, so point i belongs to number i + 1. The
        // drawMark() call for the map below relies on this.
        QList<QPointF> points;
        for (int i = 0; i < content.entries.size(); ++i)
            if (numbers[i])
                points << origin + map.pixelOf(content.entries[i].lonLat);
        const QList<QPointF> marks = spreadMarks(points, QRectF(origin, map.image.size()));
        // Leader lines and true positions are drawn before the discs, so that no line crosses a
        // number.
        for (int i = 0; i < points.size(); ++i) {
            painter.setPen(QPen(QColor(0x80, 0x10, 0x10), 1));
            painter.drawLine(points[i], marks[i]);
            painter.setBrush(QColor(0x80, 0x10, 0x10));
            painter.drawEllipse(points[i], 2, 2);
        }
        for (int i = 0; i < marks.size(); ++i)
            drawMark(painter, marks[i], i + 1);
        y += mapHeight;
    }

    const QRect column(Margin + LegendIndent, 0, PictureWidth - 2 * Margin - LegendIndent, 10000);
    for (int i = 0; i < content.entries.size(); ++i) {
        const QStringList lines = legendLines(content.entries[i]);
        if (numbers[i])
            drawMark(painter, QPointF(Margin + MarkRadius + 1, y + MarkRadius + 1), numbers[i]);
        painter.setPen(Qt::black);
        painter.setFont(cjkFont(13, true));
        // The wrapped size is used both to draw the text and to move y on, so a long label or area
        // pushes down what follows.
        QRect used = painter.boundingRect(column.translated(0, y), Qt::TextWordWrap, lines.first());
        painter.drawText(used, Qt::TextWordWrap, lines.first());
        y += used.height();
        painter.setFont(cjkFont(12));
        painter.setPen(QColor(0x30, 0x30, 0x30));
        for (int line = 1; line < lines.size(); ++line) {
            used = painter.boundingRect(column.translated(0, y), Qt::TextWordWrap, lines[line]);
            painter.drawText(used, Qt::TextWordWrap, lines[line]);
            y += used.height();
        }
        y += 6;
    }
    painter.setFont(cjkFont(10));
    painter.setPen(QColor(0x77, 0x77, 0x77));
    painter.drawText(QRect(Margin, height - footHeight - Margin / 2, PictureWidth - 2 * Margin, footHeight),
                     Qt::AlignRight | Qt::AlignVCenter,
                     map.isNull()
                         ? QStringLiteral("标注依据：公式目录")
                         : QStringLiteral("底图：Digital Chart of the World（GMT）；标注位置为示意"));
    return image;
}
} // namespace

int main(int argc, char** argv) {
    // Fonts and text drawing need a QGuiApplication, so it exists before the font check.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: render-areamaps <storm.csv> <areamaps folder> <output folder>\n");
        return 2;
    }
    try {
        // Checked before the output folder is made, so a missing font stops the run with no
        // pictures written. It is thrown as QString, like the errors of CsvTable, and one handler
        // reports both.
        if (const QString missing = missingCjkFontMessage(); !missing.isEmpty())
            throw missing;
        const QString folder = args[2];
        const QList<ProvinceContent> provinces = readAreaMapContent(
            args[1], folder + QStringLiteral("/provinces.csv"), folder + QStringLiteral("/places.csv"));
        QDir().mkpath(args[3]);
        for (const ProvinceContent& content : provinces) {
            const QString out = QDir(args[3]).filePath(content.province + QStringLiteral(".png"));
            if (!drawProvince(content, loadBaseMap(folder, content.mapCode)).save(out, "PNG"))
                throw QStringLiteral("cannot write %1").arg(out);
        }
    } catch (const QString& message) {
        std::fprintf(stderr, "render-areamaps: %s\n", qPrintable(message));
        return 1;
    }
    return 0;
}
