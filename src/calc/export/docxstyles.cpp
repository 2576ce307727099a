/*
 * Builds the style sheet of a Word package as XML bytes. styles() writes the document-wide font,
 * size and spacing first, then fills a Style record per named style and hands the records to
 * Writer::style, which turns one into a w:style element. A size, spacing or font left unset in a
 * record writes nothing, so the document defaults show through. Elements go out in the sequence
 * the WordprocessingML schema fixes, so the writing statements can't be freely reordered.
 */
#include "calc/export/docxparts.h"

#include <QXmlStreamWriter>

namespace {
// What a style sets; sizes in half points, as Word counts them.
struct Style {
    QString id;
    QString name;
    QString type = QStringLiteral("paragraph");
    // Zero leaves the size out, so the style takes the 21 half points (10.5 pt) of the document
    // defaults.
    int size = 0;
    bool bold = false;
    // Counts from 0 for a top-level heading; -1 marks a style that is no heading, so tests must
    // compare with >= 0.
    int outline = -1;
    QString eastAsiaFont;
    // Twentieths of a point, like after and indent: 240 is 12 pt. Zero is a real setting that
    // overrides the default spacing, so -1 stands for unset.
    int before = -1;
    int after = -1;
    int indent = 0;
    QString justification;
};

Style named(const QString& id, const QString& name, const QString& type = QStringLiteral("paragraph")) {
    Style style;
    style.id = id;
    style.name = name;
    style.type = type;
    return style;
}

// A thin layer over one QXmlStreamWriter. xml is public because styles() writes the frame and the
// defaults through it directly, between calls of the helpers. The byte array passed in must
// outlive the writer.
class Writer {
public:
    explicit Writer(QByteArray* bytes) : xml(bytes) {}
    // writeEmptyElement leaves the tag open for attributes until something else is written, so
    // w:val must follow at once and no writeEndElement is due.
    void value(const QString& name, const QString& value) {
        xml.writeEmptyElement(name);
        xml.writeAttribute(QStringLiteral("w:val"), value);
    }
    void fonts(const QString& eastAsia) {
        xml.writeEmptyElement(QStringLiteral("w:rFonts"));
        xml.writeAttribute(QStringLiteral("w:ascii"), QStringLiteral("Times New Roman"));
        xml.writeAttribute(QStringLiteral("w:hAnsi"), QStringLiteral("Times New Roman"));
        xml.writeAttribute(QStringLiteral("w:eastAsia"), eastAsia);
    }
    // Table styles return early after their borders and cell margins; paragraph styles go on to
    // w:pPr and w:rPr, which are written even when nothing goes in them, as for Normal.
    void style(const Style& s) {
        xml.writeStartElement(QStringLiteral("w:style"));
        xml.writeAttribute(QStringLiteral("w:type"), s.type);
        xml.writeAttribute(QStringLiteral("w:styleId"), s.id);
        // One default per style type: Normal for paragraphs that name no style, TableGrid for
        // tables that name none.
        if (s.id == u"Normal" || s.id == u"TableGrid")
            xml.writeAttribute(QStringLiteral("w:default"), QStringLiteral("1"));
        value(QStringLiteral("w:name"), s.name);
        // Normal can't be based on itself, nor a table style on a paragraph style.
        if (s.id != u"Normal" && s.type == u"paragraph")
            value(QStringLiteral("w:basedOn"), QStringLiteral("Normal"));
        xml.writeEmptyElement(QStringLiteral("w:qFormat"));
        if (s.type == u"table") {
            xml.writeStartElement(QStringLiteral("w:tblPr"));
            xml.writeStartElement(QStringLiteral("w:tblBorders"));
            // Border widths count eighths of a point, unlike font sizes: 4 is a 0.5 pt line.
            // insideH and insideV are the rules between rows and between columns.
            for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
                xml.writeEmptyElement(QStringLiteral("w:") + QString::fromLatin1(side));
                xml.writeAttribute(QStringLiteral("w:val"), QStringLiteral("single"));
                xml.writeAttribute(QStringLiteral("w:sz"), QStringLiteral("4"));
                xml.writeAttribute(QStringLiteral("w:space"), QStringLiteral("0"));
                xml.writeAttribute(QStringLiteral("w:color"), QStringLiteral("000000"));
            }
            xml.writeEndElement();
            xml.writeStartElement(QStringLiteral("w:tblCellMar"));
            // 57 twentieths of a point is 2.85 pt, about 1 mm, between the text and the rule
            // beside it.
            for (const char* side : {"left", "right"}) {
                xml.writeEmptyElement(QStringLiteral("w:") + QString::fromLatin1(side));
                xml.writeAttribute(QStringLiteral("w:w"), QStringLiteral("57"));
                xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
            }
            // These three calls close w:tblCellMar, w:tblPr and w:style. With one missing, the
            // next style would be nested in this one.
            xml.writeEndElement();
            xml.writeEndElement();
            xml.writeEndElement();
            return;
        }
        xml.writeStartElement(QStringLiteral("w:pPr"));
        // Keeps a heading on the same page as the paragraph after it.
        if (s.outline >= 0)
            xml.writeEmptyElement(QStringLiteral("w:keepNext"));
        // One w:spacing element carries both distances, with an attribute only for those set.
        // Caption sets just before = 120, so it keeps the default 60 after it.
        if (s.before >= 0 || s.after >= 0) {
            xml.writeEmptyElement(QStringLiteral("w:spacing"));
            if (s.before >= 0)
                xml.writeAttribute(QStringLiteral("w:before"), QString::number(s.before));
            if (s.after >= 0)
                xml.writeAttribute(QStringLiteral("w:after"), QString::number(s.after));
        }
        if (s.indent > 0) {
            xml.writeEmptyElement(QStringLiteral("w:ind"));
            xml.writeAttribute(QStringLiteral("w:left"), QString::number(s.indent));
        }
        if (!s.justification.isEmpty())
            value(QStringLiteral("w:jc"), s.justification);
        if (s.outline >= 0)
            value(QStringLiteral("w:outlineLvl"), QString::number(s.outline));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("w:rPr"));
        if (!s.eastAsiaFont.isEmpty())
            fonts(s.eastAsiaFont);
        if (s.bold)
            xml.writeEmptyElement(QStringLiteral("w:b"));
        if (s.size > 0) {
            // w:szCs is the size for complex scripts, kept equal to w:sz.
            value(QStringLiteral("w:sz"), QString::number(s.size));
            value(QStringLiteral("w:szCs"), QString::number(s.size));
        }
        xml.writeEndElement();
        xml.writeEndElement();
    }
    QXmlStreamWriter xml;
};
} // namespace

namespace docx {
QByteArray styles() {
    QByteArray bytes;
    Writer w(&bytes);
    w.xml.writeStartDocument(QStringLiteral("1.0"), true);
    w.xml.writeStartElement(QStringLiteral("w:styles"));
    w.xml.writeAttribute(QStringLiteral("xmlns:w"),
                         QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main"));
    // 宋体 五号 for the text, as institutes' templates set it.
    w.xml.writeStartElement(QStringLiteral("w:docDefaults"));
    w.xml.writeStartElement(QStringLiteral("w:rPrDefault"));
    w.xml.writeStartElement(QStringLiteral("w:rPr"));
    w.fonts(QStringLiteral("宋体"));
    w.value(QStringLiteral("w:sz"), QStringLiteral("21"));
    w.value(QStringLiteral("w:szCs"), QStringLiteral("21"));
    w.xml.writeEmptyElement(QStringLiteral("w:lang"));
    w.xml.writeAttribute(QStringLiteral("w:val"), QStringLiteral("en-US"));
    w.xml.writeAttribute(QStringLiteral("w:eastAsia"), QStringLiteral("zh-CN"));
    w.xml.writeEndElement();
    w.xml.writeEndElement();
    w.xml.writeStartElement(QStringLiteral("w:pPrDefault"));
    w.xml.writeStartElement(QStringLiteral("w:pPr"));
    // 60 twentieths is 3 pt after a paragraph, unless its style sets another distance.
    w.xml.writeEmptyElement(QStringLiteral("w:spacing"));
    w.xml.writeAttribute(QStringLiteral("w:after"), QStringLiteral("60"));
    w.xml.writeEndElement();
    w.xml.writeEndElement();
    w.xml.writeEndElement();

    const QString hei = QStringLiteral("黑体");
    Style normal = named(QStringLiteral("Normal"), QStringLiteral("Normal"));
    Style title = named(QStringLiteral("Title"), QStringLiteral("Title"));
    title.size = 36;
    title.bold = true;
    title.eastAsiaFont = hei;
    title.after = 240;
    title.justification = QStringLiteral("center");
    // Word recognises a built-in style by its w:name, such as "heading 1" or "caption"; the id is
    // the key that paragraphs refer to.
    Style heading1 = named(QStringLiteral("Heading1"), QStringLiteral("heading 1"));
    heading1.size = 28;
    heading1.bold = true;
    heading1.outline = 0;
    heading1.eastAsiaFont = hei;
    heading1.before = 240;
    heading1.after = 120;
    // A copy, so it must come after Heading1's fields are set: bold, font and spacing carry over.
    // In the XML, Heading2 is still based on Normal, not on Heading1.
    Style heading2 = heading1;
    heading2.id = QStringLiteral("Heading2");
    heading2.name = QStringLiteral("heading 2");
    heading2.size = 24;
    heading2.outline = 1;
    Style formula = named(QStringLiteral("Formula"), QStringLiteral("Formula"));
    // 21 pt, the width of two Chinese characters at 10.5 pt.
    formula.indent = 420;
    Style caption = named(QStringLiteral("Caption"), QStringLiteral("caption"));
    caption.size = 20;
    caption.bold = true;
    caption.before = 120;
    caption.justification = QStringLiteral("center");
    Style tableText = named(QStringLiteral("TableText"), QStringLiteral("Table Text"));
    tableText.size = 16;
    // Written out as 0, which cancels the default 3 pt, so table rows gain no space below their
    // text.
    tableText.after = 0;
    Style tableNote = named(QStringLiteral("TableNote"), QStringLiteral("Table Note"));
    tableNote.size = 18;
    Style warning = named(QStringLiteral("Warning"), QStringLiteral("Warning"));
    warning.indent = 420;
    Style header = named(QStringLiteral("Header"), QStringLiteral("header"));
    header.size = 18;
    Style footer = named(QStringLiteral("Footer"), QStringLiteral("footer"));
    footer.size = 18;
    Style grid = named(QStringLiteral("TableGrid"), QStringLiteral("Table Grid"), QStringLiteral("table"));
    // A new style must also be listed here: filling its record alone writes nothing.
    for (const Style& style : {normal, title, heading1, heading2, formula, caption, tableText, tableNote,
                               warning, header, footer, grid})
        w.style(style);
    w.xml.writeEndElement();
    w.xml.writeEndDocument();
    return bytes;
}
} // namespace docx
