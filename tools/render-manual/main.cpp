// Turns the manual's Markdown text into the PDF beside the program:
//   render-manual <manual.md> <output.pdf> <version>
// "@VERSION@" in the text becomes the program's version.
#include "cjkfont.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <cstdio>

namespace {
// Markdown tables come without borders; give every table a thin grid so its columns read as a table.
void drawTableGrids(QTextDocument& document) {
    const QList<QTextFrame*> frames = document.rootFrame()->childFrames();
    for (QTextFrame* frame : frames) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(QColor(0x88, 0x88, 0x88));
        format.setBorderCollapse(true);
        format.setCellPadding(3);
        format.setCellSpacing(0);
        table->setFormat(format);
    }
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
        document.setMarkdown(markdown);
        drawTableGrids(document);

        QPdfWriter writer(args[2]);
        writer.setTitle(QStringLiteral("Pluvane 软件说明书"));
        writer.setCreator(QStringLiteral("Pluvane"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));
        document.print(&writer);
        if (!QFile::exists(args[2]))
            throw QStringLiteral("cannot write %1").arg(args[2]);
    } catch (const QString& message) {
        std::fprintf(stderr, "render-manual: %s\n", qPrintable(message));
        return 1;
    }
    return 0;
}
