// Turns the manual's Markdown text into the PDF beside the program:
//   render-manual <manual.md> <output.pdf> <version>
// "@VERSION@" in the text becomes the program's version.
#include "calc/export/pdf/tablegrids.h"
#include "cjkfont.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QScreen>
#include <QTextDocument>
#include <QTextFrame>
#include <cstdio>
#include <memory>

namespace {

// The share of the last page's text area that its text fills, as QTextDocument::print lays the pages out
// (2 cm inside the writer's page, at the writer's resolution).
double lastPageFill(const QTextDocument& source, QPdfWriter& writer, int* pages) {
    std::unique_ptr<QTextDocument> document(source.clone());
    document->documentLayout()->setPaintDevice(&writer);
    // print() gives the margin in the screen's units and the layout scales it to the writer's.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double screenDpi = screen ? screen->logicalDotsPerInchY() : 96;
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setMargin(int((2 / 2.54) * screenDpi));
    document->rootFrame()->setFrameFormat(frame);
    document->setPageSize(QSizeF(writer.width(), writer.height()));
    *pages = document->pageCount();
    const double margin = (2 / 2.54) * writer.logicalDpiY();
    const double pageHeight = writer.height();
    const double used = document->documentLayout()->documentSize().height() - (*pages - 1) * pageHeight;
    return (used - 2 * margin) / (pageHeight - 2 * margin);
}

// A last page that holds only a few lines reads as a page left over: the text is set a little smaller (never
// below 9 pt) until the last page holds a fair share, or the page before takes it all.
void avoidOrphanLastPage(QTextDocument& document, QPdfWriter& writer) {
    const double minimumFill = 0.2;
    QFont font = document.defaultFont();
    int pages = 0;
    double fill = lastPageFill(document, writer, &pages);
    const int firstPages = pages;
    while (pages > 1 && fill < minimumFill && font.pointSizeF() > 9.0) {
        font.setPointSizeF(font.pointSizeF() - 0.125);
        document.setDefaultFont(font);
        fill = lastPageFill(document, writer, &pages);
        if (pages < firstPages)
            break;
    }
}

// Qt's line breaking lets a decimal number break after its point in Chinese text ("0." at the end of a line,
// "65" on the next); a word joiner on each side of the point keeps the number whole. It is invisible and
// copies as nothing.
QString keepDecimalsWhole(QString text) {
    static const QRegularExpression point(QStringLiteral("(\\d)\\.(\\d)"));
    return text.replace(point, QStringLiteral("\\1\u2060.\u2060\\2"));
}

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QStringLiteral("cannot read %1").arg(path);
    return QString::fromUtf8(file.readAll());
}
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: render-manual <manual.md> <output.pdf> <version>\n");
        return 2;
    }
    try {
        if (const QString missing = missingCjkFontMessage(); !missing.isEmpty())
            throw missing;
        const QString markdown = readText(args[1]).replace(QStringLiteral("@VERSION@"), args[3]);
        QTextDocument document;
        // The CJK font for all text: the PDF embeds it, so every reader shows the Chinese.
        QFont font(QStringLiteral("WenQuanYi Zen Hei"));
        font.setPointSizeF(10.5);
        document.setDefaultFont(font);
        document.setMarkdown(keepDecimalsWhole(markdown));
        drawTableGrids(document, 3);

        QPdfWriter writer(args[2]);
        writer.setTitle(QStringLiteral("Pluvane 软件说明书"));
        writer.setCreator(QStringLiteral("Pluvane"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));
        avoidOrphanLastPage(document, writer);
        document.print(&writer);
        if (!QFile::exists(args[2]))
            throw QStringLiteral("cannot write %1").arg(args[2]);
    } catch (const QString& message) {
        std::fprintf(stderr, "render-manual: %s\n", qPrintable(message));
        return 1;
    }
    return 0;
}
