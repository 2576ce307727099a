#include "pipeexport.h"

#include "atomicfile.h"
#include "error.h"
#include "pipecsv.h"
#include "piperesulttable.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <xlsxwriter.h>

namespace {
constexpr int FirstResult = int(PipeResultColumn::AreaHa); // ids are in the inputs already

int decimalsOf(PipeResultColumn column) {
    switch (column) {
    case PipeResultColumn::AreaHa:
        return 4;
    case PipeResultColumn::Diameter:
        return 0;
    case PipeResultColumn::Slope:
        return -1; // as computed
    default:
        return 3;
    }
}

bool isWarned(const PipeSegmentResult& result, PipeResultColumn column) {
    for (const PipeWarning& warning : result.warnings) {
        if (resultColumnOf(warning.field) == column)
            return true;
    }
    return false;
}

// libxlsxwriter writes to a path: a temporary name in the same folder, renamed over the target on success.
class XlsxBook {
public:
    explicit XlsxBook(const QString& path) : m_target(path) {
        QTemporaryFile temporary(QFileInfo(path).absoluteDir().filePath(QStringLiteral("XXXXXX.xlsx.part")));
        if (!temporary.open())
            throw Error(QStringLiteral("无法写入文件 %1：%2").arg(path, temporary.errorString()));
        m_temporary = temporary.fileName();
        temporary.close();
        m_book = workbook_new(QFile::encodeName(m_temporary).constData());
        if (!m_book)
            throw Error(QStringLiteral("无法写入文件 %1").arg(path));
    }
    ~XlsxBook() {
        if (m_book)
            workbook_close(m_book);
        QFile::remove(m_temporary);
    }
    lxw_workbook* book() { return m_book; }

    void commit() {
        const lxw_error error = workbook_close(m_book);
        m_book = nullptr;
        if (error != LXW_NO_ERROR)
            throw Error(
                QStringLiteral("无法写入文件 %1：%2").arg(m_target, QString::fromUtf8(lxw_strerror(error))));
        QFile::remove(m_target);
        if (!QFile::rename(m_temporary, m_target))
            throw Error(QStringLiteral("无法写入文件 %1").arg(m_target));
    }

private:
    QString m_target;
    QString m_temporary;
    lxw_workbook* m_book = nullptr;
};

// An empty cell would let Qt's Markdown reader shift the row left; a dash keeps the columns.
QString markdownCell(QString text) {
    if (text.trimmed().isEmpty())
        return QStringLiteral("—");
    return text.replace(u'|', QStringLiteral("\\|")).replace(u'\n', u' ');
}

QString markdownTable(const QStringList& titles, const QList<QStringList>& rows) {
    QString text =
        u'|' + QStringList(titles).replaceInStrings(u"|", u"\\|").join(u'|') + QStringLiteral("|\n|");
    text += QStringList(titles.size(), QStringLiteral("---")).join(u'|') + QStringLiteral("|\n");
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& cell : row)
            cells << markdownCell(cell);
        text += u'|' + cells.join(u'|') + QStringLiteral("|\n");
    }
    return text;
}
} // namespace

QStringList pipeExportTitles() {
    QStringList titles;
    for (int c = 0; c < PipeInputColumnCount; ++c)
        titles << pipeColumnTitle(PipeInputColumn(c));
    for (int c = FirstResult; c < PipeResultColumnCount; ++c)
        titles << pipeResultTitle(PipeResultColumn(c));
    return titles;
}

QStringList pipeExportRow(const PipeSegmentResult& result, const PipeSegmentInput& input) {
    QStringList row = textsOfSegment(input);
    for (int c = FirstResult; c < PipeResultColumnCount; ++c)
        row << pipeResultText(result, input, PipeResultColumn(c));
    return row;
}

void writePipeSheetCsv(const QString& path, const PipeSheetView& view) {
    QString text;
    for (const QString& line : pipeViewHeading(view))
        text += csvLine({line}) + QStringLiteral("\r\n");
    text += QStringLiteral("\r\n") + csvLine(pipeExportTitles()) + QStringLiteral("\r\n");
    for (const PipeSegmentResult& result : view.sheet.segments)
        text += csvLine(pipeExportRow(result, view.inputs[result.input])) + QStringLiteral("\r\n");
    writeFileAtomically(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

void writePipeSheetXlsx(const QString& path, const PipeSheetView& view) {
    XlsxBook file(path);
    lxw_workbook* book = file.book();
    lxw_worksheet* sheet = workbook_add_worksheet(book, "雨水管渠计算表");
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* header = workbook_add_format(book);
    format_set_bold(header);
    format_set_text_wrap(header);
    format_set_border(header, LXW_BORDER_THIN);
    QList<lxw_format*> decimals;
    QList<lxw_format*> warned;
    for (int d = 0; d <= 4; ++d) {
        const QByteArray pattern = d == 0 ? QByteArray("0") : "0." + QByteArray(d, '0');
        lxw_format* plain = workbook_add_format(book);
        format_set_num_format(plain, pattern.constData());
        lxw_format* marked = workbook_add_format(book);
        format_set_num_format(marked, pattern.constData());
        format_set_bg_color(marked, 0xFFC7CE);
        decimals << plain;
        warned << marked;
    }
    lxw_format* general = workbook_add_format(book);
    lxw_format* generalWarned = workbook_add_format(book);
    format_set_bg_color(generalWarned, 0xFFC7CE);

    lxw_row_t row = 0;
    for (const QString& line : pipeViewHeading(view)) {
        worksheet_write_string(sheet, row, 0, line.toUtf8().constData(), row == 0 ? bold : nullptr);
        ++row;
    }
    ++row;
    const QStringList titles = pipeExportTitles();
    for (qsizetype c = 0; c < titles.size(); ++c)
        worksheet_write_string(sheet, row, lxw_col_t(c), titles[c].toUtf8().constData(), header);
    worksheet_freeze_panes(sheet, row + 1, 1);
    ++row;
    for (const PipeSegmentResult& result : view.sheet.segments) {
        const PipeSegmentInput& input = view.inputs[result.input];
        const QStringList texts = textsOfSegment(input);
        lxw_col_t col = 0;
        for (const QString& text : texts) {
            bool number = false;
            const double value = text.toDouble(&number);
            if (number)
                worksheet_write_number(sheet, row, col, value, general);
            else if (!text.isEmpty())
                worksheet_write_string(sheet, row, col, text.toUtf8().constData(), general);
            ++col;
        }
        for (int c = FirstResult; c < PipeResultColumnCount; ++c, ++col) {
            const auto column = PipeResultColumn(c);
            const bool marked = isWarned(result, column);
            const std::optional<double> value = pipeResultNumber(result, column);
            const int places = decimalsOf(column);
            if (value) {
                lxw_format* format = places < 0 ? (marked ? generalWarned : general)
                                                : (marked ? warned[places] : decimals[places]);
                worksheet_write_number(sheet, row, col, *value, format);
            } else {
                const QString text = pipeResultText(result, input, column);
                if (!text.isEmpty())
                    worksheet_write_string(sheet, row, col, text.toUtf8().constData(), general);
            }
        }
        ++row;
    }
    file.commit();
}

QString pipeSheetMarkdown(const PipeSheetView& view) {
    QString text = QStringLiteral("# 雨水管渠水力计算书\n\n## 计算依据\n\n");
    for (const QString& line : pipeViewHeading(view))
        text += QStringLiteral("- ") + markdownCell(line) + u'\n';
    text += QStringLiteral("\n## 输入\n\n");
    QStringList inputTitles;
    for (int c = 0; c < PipeInputColumnCount; ++c)
        inputTitles << pipeColumnTitle(PipeInputColumn(c));
    QList<QStringList> inputRows;
    for (const PipeSegmentInput& input : view.inputs)
        inputRows << textsOfSegment(input);
    text += markdownTable(inputTitles, inputRows);
    text += QStringLiteral("\n## 计算结果\n\n");
    QStringList resultTitles = pipeResultTitles();
    resultTitles.removeLast();
    QList<QStringList> resultRows;
    for (const PipeSegmentResult& result : view.sheet.segments) {
        QStringList row = pipeResultRow(result, view.inputs[result.input]);
        row.removeLast();
        resultRows << row;
    }
    text += markdownTable(resultTitles, resultRows);
    text += QStringLiteral("\n## 警告\n\n");
    bool any = false;
    for (const PipeSegmentResult& result : view.sheet.segments) {
        for (const PipeWarning& warning : result.warnings) {
            text += QStringLiteral("- 管段 %1：%2\n")
                        .arg(markdownCell(view.inputs[result.input].id), warning.fullText());
            any = true;
        }
    }
    if (!any)
        text += QStringLiteral("没有警告。\n");
    return text;
}

namespace {
// Markdown tables come without borders; a thin grid makes the columns read as a table, as in the manual.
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
        format.setCellPadding(2);
        format.setCellSpacing(0);
        table->setFormat(format);
    }
}
} // namespace

void writePipeSheetPdf(const QString& path, const PipeSheetView& view) {
    QTextDocument document;
    // The manual's CJK font, embedded by the PDF; smaller, for the width of the results table.
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPointSizeF(9);
    document.setDefaultFont(font);
    document.setMarkdown(pipeSheetMarkdown(view));
    drawTableGrids(document);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("雨水管渠水力计算书"));
        writer.setCreator(QStringLiteral("Pluvane"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        document.print(&writer);
    }
    if (!file.commit())
        throw Error(QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString()));
}
