/*
 * Builds the XML parts of a Word document from a ReportDocument, each returned as bytes. Each
 * public function fills its own Part, a thin layer over QXmlStreamWriter, and the helpers write
 * into the Part they are given, ending what they start unless they are named start. body also
 * fills the media list, so it has to run before documentRelationships, which needs that list. The
 * parts refer to each other by plain strings: relationship ids such as rIdHeader and rIdImage1,
 * and part names such as header1.xml, must agree between the functions here.
 */
#include "calc/export/docxparts.h"

#include <QXmlStreamWriter>

namespace {
const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString R = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString Relationships = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString PictureUri = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
// An inch is 914400 EMU, and 914400 / 25.4 = 36000.
constexpr double EmuPerMm = 36000;
constexpr int MarginTwips = 1134; // 2 cm

// A part written with the prefixes Word itself uses, so that every reader finds what it expects.
class Part {
public:
    // The true writes standalone="yes" into the XML declaration.
    Part() : m_xml(&m_bytes) { m_xml.writeStartDocument(QStringLiteral("1.0"), true); }
    QXmlStreamWriter& xml() { return m_xml; }
    void start(const QString& name) { m_xml.writeStartElement(name); }
    void end() { m_xml.writeEndElement(); }
    // Belongs to the element started last, so it must come right after start() or empty(), before
    // any child or text.
    void attribute(const QString& name, const QString& value) { m_xml.writeAttribute(name, value); }
    // <w:name w:val="value"/>
    void value(const QString& name, const QString& value) {
        // An empty element needs no end(); one would close the parent instead.
        m_xml.writeEmptyElement(name);
        m_xml.writeAttribute(QStringLiteral("w:val"), value);
    }
    // Attributes may still follow: the writer closes the tag when the next item is written.
    void empty(const QString& name) { m_xml.writeEmptyElement(name); }
    QByteArray finish() {
        // Also closes elements still open. Nothing may be written to the part after this.
        m_xml.writeEndDocument();
        return m_bytes;
    }

    // <w:r> with its text, line breaks kept.
    void run(const QString& text, bool bold = false) {
        start(QStringLiteral("w:r"));
        // The run properties have to come before the text in a w:r.
        if (bold) {
            start(QStringLiteral("w:rPr"));
            empty(QStringLiteral("w:b"));
            end();
        }
        // "a\nb" becomes one run with two w:t and a w:br between them, since a line feed inside
        // w:t would show as a space. An empty text still gives one empty w:t.
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                empty(QStringLiteral("w:br"));
            start(QStringLiteral("w:t"));
            // Without this Word drops spaces at the ends of the text, such as the one caption puts
            // after its label.
            attribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            m_xml.writeCharacters(lines[i]);
            end();
        }
        end();
    }
    // A complex field (PAGE, SEQ 表), its last value shown until a reader updates it.
    void field(const QString& instruction, const QString& shown) {
        // Each field mark sits in a run of its own. The field is the sequence begin, instruction,
        // separate, shown value, end; a reader replaces what lies between separate and end when it
        // updates the field.
        const auto fieldChar = [this](const QString& type) {
            start(QStringLiteral("w:r"));
            empty(QStringLiteral("w:fldChar"));
            attribute(QStringLiteral("w:fldCharType"), type);
            end();
        };
        fieldChar(QStringLiteral("begin"));
        start(QStringLiteral("w:r"));
        start(QStringLiteral("w:instrText"));
        attribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        m_xml.writeCharacters(QStringLiteral(" %1 ").arg(instruction));
        end();
        end();
        fieldChar(QStringLiteral("separate"));
        run(shown);
        fieldChar(QStringLiteral("end"));
    }
    void startParagraph(const QString& style, const QString& justification = {}) {
        start(QStringLiteral("w:p"));
        // Returns with w:p open, as the longer way does, so the caller's end() closes the
        // paragraph in both cases. A paragraph with neither setting gets no w:pPr and takes the
        // document's default style.
        if (style.isEmpty() && justification.isEmpty())
            return;
        start(QStringLiteral("w:pPr"));
        // The schema fixes the order inside w:pPr: the style comes before the justification.
        if (!style.isEmpty())
            value(QStringLiteral("w:pStyle"), style);
        if (!justification.isEmpty())
            value(QStringLiteral("w:jc"), justification);
        end();
    }
    void paragraph(const QString& style, const QString& text, const QString& justification = {}) {
        startParagraph(style, justification);
        run(text);
        end();
    }

private:
    QByteArray m_bytes;
    QXmlStreamWriter m_xml;
};

// Leaves the root open for the caller to end. The prefixes are declared as ordinary attributes
// because the element names are written with "w:" and "r:" already in them, which the writer does
// not resolve.
void startRoot(Part& part, const QString& name) {
    part.start(name);
    part.attribute(QStringLiteral("xmlns:w"), W);
    part.attribute(QStringLiteral("xmlns:r"), R);
}

// In twips, 1440 to the inch: 210 mm / 25.4 * 1440 is about 11906, the short side of A4.
struct PageSize {
    int width;
    int height;
};

PageSize pageOf(const ReportDocument& document) {
    const PageSize portrait = document.a3 ? PageSize{16838, 23811} : PageSize{11906, 16838};
    // Landscape swaps the sides. The text width follows from this too, so tables and figures use
    // the wider page.
    return document.landscape ? PageSize{portrait.height, portrait.width} : portrait;
}

// Writes one w:tc with its properties, then one paragraph. The paragraph is written for an empty
// text as well, because Word takes a cell without one as a damaged file. A header cell differs by
// its shading and bold text.
void cell(Part& part, int widthTwips, const QString& text, const QString& justification, bool header) {
    part.start(QStringLiteral("w:tc"));
    part.start(QStringLiteral("w:tcPr"));
    part.empty(QStringLiteral("w:tcW"));
    part.attribute(QStringLiteral("w:w"), QString::number(widthTwips));
    part.attribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
    // The shading has to stand between the width and the vertical alignment, the schema's order in
    // w:tcPr.
    if (header) {
        part.empty(QStringLiteral("w:shd"));
        part.attribute(QStringLiteral("w:val"), QStringLiteral("clear"));
        part.attribute(QStringLiteral("w:color"), QStringLiteral("auto"));
        part.attribute(QStringLiteral("w:fill"), QStringLiteral("E7E6E6"));
    }
    part.value(QStringLiteral("w:vAlign"), QStringLiteral("center"));
    part.end();
    part.startParagraph(QStringLiteral("TableText"), justification);
    part.run(text, header);
    part.end();
    part.end();
}

// A table of the full width, centred, in the grid style both kinds of table use.
void startTable(Part& part, int widthTwips) {
    // w:tbl stays open: the caller adds the w:tblGrid and the rows and then ends it.
    part.start(QStringLiteral("w:tbl"));
    part.start(QStringLiteral("w:tblPr"));
    part.value(QStringLiteral("w:tblStyle"), QStringLiteral("TableGrid"));
    part.empty(QStringLiteral("w:tblW"));
    part.attribute(QStringLiteral("w:w"), QString::number(widthTwips));
    part.attribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
    part.value(QStringLiteral("w:jc"), QStringLiteral("center"));
    part.end();
}

// A Word table: its grid, the header row repeated on every page, the cells aligned by column.
void table(Part& part, const QStringList& headers, const QList<QStringList>& rows,
           const QList<ReportAlign>& aligns, int widthTwips) {
    startTable(part, widthTwips);
    // At least one column, so that a table without headers does not divide by zero below.
    const int columns = int(qMax<qsizetype>(1, headers.size()));
    // The division drops the remainder: on an upright A4 page 9638 twips over 7 columns give 1376
    // each, 6 twips short of the full width.
    const int columnWidth = widthTwips / columns;
    part.start(QStringLiteral("w:tblGrid"));
    for (int c = 0; c < columns; ++c) {
        part.empty(QStringLiteral("w:gridCol"));
        part.attribute(QStringLiteral("w:w"), QString::number(columnWidth));
    }
    part.end();
    if (!headers.isEmpty()) {
        part.start(QStringLiteral("w:tr"));
        part.start(QStringLiteral("w:trPr"));
        // Keeps a row whole instead of breaking it across two pages.
        part.empty(QStringLiteral("w:cantSplit"));
        part.empty(QStringLiteral("w:tblHeader"));
        part.end();
        for (const QString& header : headers)
            cell(part, columnWidth, header, QStringLiteral("center"), true);
        part.end();
    }
    for (const QStringList& row : rows) {
        part.start(QStringLiteral("w:tr"));
        part.start(QStringLiteral("w:trPr"));
        part.empty(QStringLiteral("w:cantSplit"));
        part.end();
        // Runs over the grid's columns, not the row's cells: a short row is filled up with empty
        // cells and cells beyond the headers are not written. A column without an alignment is set
        // left.
        for (int c = 0; c < columns; ++c) {
            const ReportAlign align = c < aligns.size() ? aligns[c] : ReportAlign::Left;
            cell(part, columnWidth, c < row.size() ? row[c] : QString(), alignmentName(align), false);
        }
        part.end();
    }
    part.end();
}

// Writes label, number and text as one centred paragraph, e.g. "表 1 ..." for the first table. The
// number is a SEQ field, so Word can renumber it when captions are inserted or removed.
void caption(Part& part, const QString& label, int number, const QString& text) {
    part.startParagraph(QStringLiteral("Caption"), QStringLiteral("center"));
    part.run(label + u' ');
    // The label also names the sequence, so tables (表) and figures (图) are counted apart. The
    // number passed in is what is shown until the fields are updated, so it should equal what Word
    // would count.
    part.field(QStringLiteral("SEQ %1 \\* ARABIC").arg(label), QString::number(number));
    if (!text.isEmpty())
        part.run(u' ' + text);
    part.end();
}

void titleBlock(Part& part, const ReportTitleBlock& block, int widthTwips) {
    QList<QStringList> rows;
    for (const auto& [label, value] : block.fields())
        rows << QStringList{label, value};
    startTable(part, widthTwips);
    // A quarter for the labels and all the rest for the values, so the two add up to the full
    // width: 2409 + 7229 = 9638.
    const int labelWidth = widthTwips / 4;
    part.start(QStringLiteral("w:tblGrid"));
    for (const int width : {labelWidth, widthTwips - labelWidth}) {
        part.empty(QStringLiteral("w:gridCol"));
        part.attribute(QStringLiteral("w:w"), QString::number(width));
    }
    part.end();
    for (const QStringList& row : rows) {
        part.start(QStringLiteral("w:tr"));
        cell(part, labelWidth, row[0], QStringLiteral("center"), true);
        cell(part, widthTwips - labelWidth, row[1], QStringLiteral("left"), false);
        part.end();
    }
    part.end();
}

void figure(Part& part, const ReportFigure& figure, int number, int widthTwips) {
    // The pixel size serves for the proportions alone; the printed width comes from the figure.
    const QPair<int, int> pixels = pngSize(figure.png);
    // Never wider than the text: 9638 twips / 1440 * 25.4 is about 170 mm, so a figure of 200 mm
    // is shrunk to that.
    const double widthMm = qMin(figure.widthMm, widthTwips / 1440.0 * 25.4);
    // Keeps the proportions: 1600 x 900 pixels at 160 mm give 90 mm, hence cx 5760000 and cy
    // 3240000. With no pixel width the height is half the width, which also avoids dividing by
    // zero.
    const double heightMm = pixels.first > 0 ? widthMm * pixels.second / pixels.first : widthMm / 2;
    const QString cx = QString::number(qint64(widthMm * EmuPerMm));
    const QString cy = QString::number(qint64(heightMm * EmuPerMm));
    const QString id = QString::number(number);
    const QString name = QStringLiteral("图%1").arg(number);
    // The picture stands inline in a centred paragraph of its own, with its caption as the next
    // paragraph.
    part.startParagraph({}, QStringLiteral("center"));
    part.start(QStringLiteral("w:r"));
    part.start(QStringLiteral("w:drawing"));
    part.start(QStringLiteral("wp:inline"));
    part.attribute(QStringLiteral("xmlns:wp"),
                   QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"));
    // The room kept in the line; a:ext further down is the size of the picture itself. Both take
    // the same cx and cy, so the picture fills its place.
    part.empty(QStringLiteral("wp:extent"));
    part.attribute(QStringLiteral("cx"), cx);
    part.attribute(QStringLiteral("cy"), cy);
    part.empty(QStringLiteral("wp:docPr"));
    // Drawing ids should differ within a document; the figure number serves, as it is not used
    // twice.
    part.attribute(QStringLiteral("id"), id);
    part.attribute(QStringLiteral("name"), name);
    part.start(QStringLiteral("a:graphic"));
    part.attribute(QStringLiteral("xmlns:a"),
                   QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main"));
    part.start(QStringLiteral("a:graphicData"));
    part.attribute(QStringLiteral("uri"), PictureUri);
    // The schema wants the three children of pic:pic in this order: pic:nvPicPr, pic:blipFill,
    // pic:spPr.
    part.start(QStringLiteral("pic:pic"));
    part.attribute(QStringLiteral("xmlns:pic"), PictureUri);
    part.start(QStringLiteral("pic:nvPicPr"));
    part.empty(QStringLiteral("pic:cNvPr"));
    part.attribute(QStringLiteral("id"), id);
    part.attribute(QStringLiteral("name"), name);
    part.empty(QStringLiteral("pic:cNvPicPr"));
    part.end();
    part.start(QStringLiteral("pic:blipFill"));
    part.empty(QStringLiteral("a:blip"));
    // Names the relationship that documentRelationships writes for the same number; if the two
    // differ, the picture cannot be found.
    part.attribute(QStringLiteral("r:embed"), QStringLiteral("rIdImage%1").arg(number));
    // Scales the whole image to the shape's rectangle.
    part.start(QStringLiteral("a:stretch"));
    part.empty(QStringLiteral("a:fillRect"));
    part.end();
    part.end();
    part.start(QStringLiteral("pic:spPr"));
    part.start(QStringLiteral("a:xfrm"));
    part.empty(QStringLiteral("a:off"));
    part.attribute(QStringLiteral("x"), QStringLiteral("0"));
    part.attribute(QStringLiteral("y"), QStringLiteral("0"));
    part.empty(QStringLiteral("a:ext"));
    part.attribute(QStringLiteral("cx"), cx);
    part.attribute(QStringLiteral("cy"), cy);
    part.end();
    part.start(QStringLiteral("a:prstGeom"));
    part.attribute(QStringLiteral("prst"), QStringLiteral("rect"));
    part.empty(QStringLiteral("a:avLst"));
    part.end();
    part.end(); // spPr
    part.end(); // pic
    part.end(); // graphicData
    part.end(); // graphic
    part.end(); // inline
    part.end(); // drawing
    part.end(); // r
    part.end(); // p
    caption(part, QStringLiteral("图"), number, figure.caption);
}

void warnings(Part& part, const ReportBlock& block) {
    // With no warnings the block's own sentence is written, so the section does not stand empty;
    // the loop then has nothing to do.
    if (block.warnings.isEmpty())
        part.paragraph({}, block.noWarnings);
    for (const ReportWarning& warning : block.warnings) {
        // One paragraph per warning: the subject and a colon, the clause in bold, the text.
        // Subject and clause are left out together with their separators when empty.
        part.startParagraph(QStringLiteral("Warning"));
        if (!warning.subject.isEmpty())
            part.run(warning.subject + QStringLiteral("："));
        if (!warning.clause.isEmpty())
            part.run(warning.clause + u' ', true);
        part.run(warning.text);
        part.end();
    }
}

// Page size, margins, header and footer of the one section. The ids point to the relationships
// that documentRelationships writes, and the header and footer references have to come first in
// w:sectPr.
void sectionProperties(Part& part, const ReportDocument& document) {
    const PageSize page = pageOf(document);
    part.start(QStringLiteral("w:sectPr"));
    part.empty(QStringLiteral("w:headerReference"));
    part.attribute(QStringLiteral("w:type"), QStringLiteral("default"));
    part.attribute(QStringLiteral("r:id"), QStringLiteral("rIdHeader"));
    part.empty(QStringLiteral("w:footerReference"));
    part.attribute(QStringLiteral("w:type"), QStringLiteral("default"));
    part.attribute(QStringLiteral("r:id"), QStringLiteral("rIdFooter"));
    part.empty(QStringLiteral("w:pgSz"));
    part.attribute(QStringLiteral("w:w"), QString::number(page.width));
    part.attribute(QStringLiteral("w:h"), QString::number(page.height));
    // Says which way the sheet is turned; the width and height above are already swapped by
    // pageOf.
    if (document.landscape)
        part.attribute(QStringLiteral("w:orient"), QStringLiteral("landscape"));
    part.empty(QStringLiteral("w:pgMar"));
    // The same 1134 twips on all four sides; body subtracts two of them for the text width, so
    // both must use the constant.
    for (const QString& side :
         {QStringLiteral("top"), QStringLiteral("right"), QStringLiteral("bottom"), QStringLiteral("left")})
        part.attribute(QStringLiteral("w:") + side, QString::number(MarginTwips));
    // 567 twips are 1 cm, which puts header and footer halfway into the 2 cm margins.
    part.attribute(QStringLiteral("w:header"), QStringLiteral("567"));
    part.attribute(QStringLiteral("w:footer"), QStringLiteral("567"));
    part.attribute(QStringLiteral("w:gutter"), QStringLiteral("0"));
    part.end();
}
} // namespace

namespace docx {
// Returns the main part and appends the pictures it refers to, in order of appearance, to media.
// Blocks are written in the document's order after the title and the title block.
QByteArray body(const ReportDocument& document, QList<Media>& media) {
    Part part;
    startRoot(part, QStringLiteral("w:document"));
    part.start(QStringLiteral("w:body"));
    // Upright A4: 11906 - 2 * 1134 = 9638 twips.
    const int textWidth = pageOf(document).width - 2 * MarginTwips;
    part.paragraph(QStringLiteral("Title"), document.title, QStringLiteral("center"));
    titleBlock(part, document.titleBlock, textWidth);
    int tables = 0;
    for (const ReportBlock& block : document.blocks) {
        switch (block.kind) {
        case ReportBlock::Kind::Heading:
            // Levels outside 1 to 2 are drawn to the nearer end: 0 gives Heading1, 3 gives
            // Heading2.
            part.paragraph(QStringLiteral("Heading%1").arg(qBound(1, block.level, 2)), block.text);
            break;
        case ReportBlock::Kind::Paragraph:
            part.paragraph({}, block.text);
            break;
        case ReportBlock::Kind::Formula:
            part.paragraph(QStringLiteral("Formula"), block.text);
            break;
        case ReportBlock::Kind::Table: {
            const ReportTable& t = block.table;
            // A table has its caption above it and its notes below, while figure puts the caption
            // under the picture. The counter is raised first, so the first table is number 1.
            caption(part, QStringLiteral("表"), ++tables, t.caption);
            QStringList headers;
            QList<ReportAlign> aligns;
            for (const ReportColumn& column : t.columns) {
                headers << column.header();
                aligns << column.align;
            }
            table(part, headers, t.rows, aligns, textWidth);
            for (const QString& note : t.notes)
                part.paragraph(QStringLiteral("TableNote"), note);
            break;
        }
        case ReportBlock::Kind::Warnings:
            warnings(part, block);
            break;
        case ReportBlock::Kind::Figure:
            // The size is read before the append, so an empty list gives number 1. This one number
            // goes into the caption, the relationship id and the file name.
            media << Media{block.figure.png, int(media.size()) + 1};
            figure(part, block.figure, media.last().number, textWidth);
            break;
        }
    }
    // Has to be the last child of w:body.
    sectionProperties(part, document);
    part.end();
    part.end();
    return part.finish();
}

QByteArray header(const ReportDocument& document) {
    Part part;
    startRoot(part, QStringLiteral("w:hdr"));
    const QString project = document.titleBlock.project.trimmed();
    // A blank project leaves the title alone, without the wide space that otherwise separates the
    // two.
    part.paragraph(QStringLiteral("Header"),
                   project.isEmpty() ? document.title : QStringLiteral("%1　%2").arg(project, document.title),
                   QStringLiteral("right"));
    part.end();
    return part.finish();
}

QByteArray footer() {
    Part part;
    startRoot(part, QStringLiteral("w:ftr"));
    part.startParagraph(QStringLiteral("Footer"), QStringLiteral("center"));
    part.run(QStringLiteral("第 "));
    // The "1" here and below is a placeholder, shown until a reader works out the page and the
    // page count.
    part.field(QStringLiteral("PAGE"), QStringLiteral("1"));
    part.run(QStringLiteral(" 页 共 "));
    part.field(QStringLiteral("NUMPAGES"), QStringLiteral("1"));
    part.run(QStringLiteral(" 页"));
    part.end();
    part.end();
    return part.finish();
}

// Tells a reader the type of each part, by extension or, for the parts named below, by an Override
// that takes precedence. The .rels files and the pictures get theirs from the extension.
QByteArray contentTypes(bool hasImages) {
    Part part;
    part.start(QStringLiteral("Types"));
    part.attribute(QStringLiteral("xmlns"),
                   QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    const auto byExtension = [&part](const QString& extension, const QString& type) {
        part.empty(QStringLiteral("Default"));
        part.attribute(QStringLiteral("Extension"), extension);
        part.attribute(QStringLiteral("ContentType"), type);
    };
    byExtension(QStringLiteral("rels"),
                QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    byExtension(QStringLiteral("xml"), QStringLiteral("application/xml"));
    if (hasImages)
        byExtension(QStringLiteral("png"), QStringLiteral("image/png"));
    const QString word = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");
    // Names are absolute within the package and must match the paths the parts are stored under.
    const QList<QPair<QString, QString>> overrides{
        {QStringLiteral("/word/document.xml"), word + QStringLiteral("document.main+xml")},
        {QStringLiteral("/word/styles.xml"), word + QStringLiteral("styles+xml")},
        {QStringLiteral("/word/header1.xml"), word + QStringLiteral("header+xml")},
        {QStringLiteral("/word/footer1.xml"), word + QStringLiteral("footer+xml")},
        {QStringLiteral("/docProps/core.xml"),
         QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml")}};
    for (const auto& [name, type] : overrides) {
        part.empty(QStringLiteral("Override"));
        part.attribute(QStringLiteral("PartName"), name);
        part.attribute(QStringLiteral("ContentType"), type);
    }
    part.end();
    return part.finish();
}

namespace {
void relationship(Part& part, const QString& id, const QString& type, const QString& target) {
    part.empty(QStringLiteral("Relationship"));
    part.attribute(QStringLiteral("Id"), id);
    part.attribute(QStringLiteral("Type"), type);
    part.attribute(QStringLiteral("Target"), target);
}
} // namespace

QByteArray packageRelationships() {
    Part part;
    part.start(QStringLiteral("Relationships"));
    part.attribute(QStringLiteral("xmlns"), Relationships);
    // The entry point: a reader finds the main document through this type, not through its file
    // name.
    relationship(part, QStringLiteral("rId1"), R + QStringLiteral("/officeDocument"),
                 QStringLiteral("word/document.xml"));
    relationship(part, QStringLiteral("rId2"), Relationships + QStringLiteral("/metadata/core-properties"),
                 QStringLiteral("docProps/core.xml"));
    part.end();
    return part.finish();
}

QByteArray documentRelationships(const QList<Media>& media) {
    Part part;
    part.start(QStringLiteral("Relationships"));
    part.attribute(QStringLiteral("xmlns"), Relationships);
    // Relative to word/, so "styles.xml" means /word/styles.xml, the name contentTypes uses.
    relationship(part, QStringLiteral("rIdStyles"), R + QStringLiteral("/styles"),
                 QStringLiteral("styles.xml"));
    relationship(part, QStringLiteral("rIdHeader"), R + QStringLiteral("/header"),
                 QStringLiteral("header1.xml"));
    relationship(part, QStringLiteral("rIdFooter"), R + QStringLiteral("/footer"),
                 QStringLiteral("footer1.xml"));
    // Picture 2 gets the id rIdImage2 and the target media/image2.png; body has already written
    // that id into the drawing.
    for (const Media& picture : media)
        relationship(part, QStringLiteral("rIdImage%1").arg(picture.number), R + QStringLiteral("/image"),
                     QStringLiteral("media/image%1.png").arg(picture.number));
    part.end();
    return part.finish();
}

QByteArray coreProperties(const ReportDocument& document) {
    Part part;
    part.start(QStringLiteral("cp:coreProperties"));
    part.attribute(QStringLiteral("xmlns:cp"),
                   QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties"));
    part.attribute(QStringLiteral("xmlns:dc"), QStringLiteral("http://purl.org/dc/elements/1.1/"));
    // Written as text elements, so "&" or "<" in a title or a designer's name is escaped.
    part.xml().writeTextElement(QStringLiteral("dc:title"), document.title);
    part.xml().writeTextElement(QStringLiteral("dc:creator"), document.titleBlock.designer);
    part.end();
    return part.finish();
}
} // namespace docx
