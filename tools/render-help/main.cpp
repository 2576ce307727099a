// Renders the help pictures from their text files: render-help <text file> <png file>.
// Text format, one item per line:
//   size 385x273        picture size in pixels (first item)
//   title <text>        bold heading
//   cite <text>         the line naming the clause, at the bottom
//   | a | b |           a table row (consecutive rows form one table; the first is the header)
//   # <text>            a comment, not drawn
//   <text>              a paragraph, wrapped to the width
// Content that does not fit the picture stops the build, so a correction cannot be cut off unnoticed.
#include "cjkfont.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {
constexpr int Margin = 8;

struct Picture {
    QSize size;
    QString title;
    QString cite;
    QList<QStringList> items; // a paragraph is one cell; table rows have several
};

Picture readPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw QStringLiteral("cannot read %1").arg(path);
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    Picture picture;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith(QLatin1String("size "))) {
            const QStringList wh = line.mid(5).split('x');
            picture.size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
        } else if (line.startsWith(QLatin1String("title "))) {
            picture.title = line.mid(6);
        } else if (line.startsWith(QLatin1String("cite "))) {
            picture.cite = line.mid(5);
        } else if (line.startsWith('|')) {
            QStringList cells = line.mid(1, line.size() - 2).split('|');
            for (QString& cell : cells)
                cell = cell.trimmed();
            picture.items << cells;
        } else {
            picture.items << QStringList{line};
        }
    }
    if (picture.size.isEmpty())
        throw QStringLiteral("%1: no size").arg(path);
    return picture;
}

// Draws wrapped text and returns the height used.
int drawWrapped(QPainter& painter, const QRect& area, const QString& text, int flags = Qt::AlignLeft) {
    const QRect used = painter.boundingRect(area, flags | Qt::TextWordWrap, text);
    painter.drawText(area, flags | Qt::TextWordWrap, text);
    return used.height();
}

int drawTableRow(QPainter& painter, int top, int width, const QStringList& cells, bool header) {
    painter.setFont(cjkFont(12, header));
    const int columnWidth = width / int(cells.size());
    int height = 0;
    for (int i = 0; i < cells.size(); ++i) {
        const QRect cell(Margin + i * columnWidth + 3, top + 2, columnWidth - 6, 1000);
        height = std::max(height,
                          painter.boundingRect(cell, Qt::AlignCenter | Qt::TextWordWrap, cells[i]).height());
    }
    height += 4;
    for (int i = 0; i < cells.size(); ++i) {
        const QRect box(Margin + i * columnWidth, top, columnWidth, height);
        painter.drawRect(box);
        painter.drawText(box.adjusted(3, 2, -3, -2), Qt::AlignCenter | Qt::TextWordWrap, cells[i]);
    }
    return height;
}

QImage render(const Picture& picture, const QString& path) {
    QImage image(picture.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(0x99, 0x99, 0x99));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);

    const int width = picture.size.width() - 2 * Margin;
    int y = Margin - 2;
    painter.setFont(cjkFont(14, true));
    y += drawWrapped(painter, QRect(Margin, y, width, 1000), picture.title) + 2;

    painter.setFont(cjkFont(11));
    const int citeHeight =
        painter.boundingRect(QRect(Margin, 0, width, 1000), Qt::TextWordWrap, picture.cite).height();
    const int citeTop = picture.size.height() - Margin + 2 - citeHeight;

    bool previousWasTable = false;
    for (const QStringList& item : picture.items) {
        if (item.size() == 1) {
            painter.setFont(cjkFont(12));
            y += drawWrapped(painter, QRect(Margin, y, width, 1000), item.constFirst()) + 2;
            previousWasTable = false;
        } else {
            y += drawTableRow(painter, y, width, item, !previousWasTable);
            previousWasTable = true;
        }
    }
    if (y > citeTop)
        throw QStringLiteral("%1: the content needs %2 px above the citation, the picture has %3")
            .arg(path)
            .arg(y)
            .arg(citeTop);
    painter.setFont(cjkFont(11));
    painter.setPen(QColor(0x55, 0x55, 0x55));
    drawWrapped(painter, QRect(Margin, citeTop, width, citeHeight), picture.cite);
    return image;
}
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: render-help <text file> <png file>\n");
        return 2;
    }
    try {
        if (const QString missing = missingCjkFontMessage(); !missing.isEmpty())
            throw missing;
        const QImage image = render(readPicture(args[1]), args[1]);
        if (!image.save(args[2], "PNG"))
            throw QStringLiteral("cannot write %1").arg(args[2]);
    } catch (const QString& message) {
        std::fprintf(stderr, "render-help: %s\n", qPrintable(message));
        return 1;
    }
    return 0;
}
