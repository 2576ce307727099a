#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A 计算书 as every calculation fills it and every writer (Word, PDF) prints it: the title block, then
// headings, paragraphs, formula lines, tables, warnings and figures in reading order. Cells are the texts
// the calculation's other outputs show, so the document and the CLI give the same digits.

// The block an institute signs on the first page; kept with the project.
struct ReportTitleBlock {
    QString project;  // 工程名称
    QString part;     // 子项
    QString subject;  // 计算内容
    QString designer; // 设计
    QString checker;  // 校核
    QString reviewer; // 审核
    QString date;     // 日期, as typed

    // The labels and values in print order: 工程名称, 子项, 计算内容, 设计, 校核, 审核, 日期.
    QList<QPair<QString, QString>> fields() const;
};

enum class ReportAlign { Left, Center, Right };
// "left", "center", "right": the word both Word (w:jc) and HTML (align) take.
QString alignmentName(ReportAlign align);

struct ReportColumn {
    QString title;
    QString unit; // empty when the title carries it or there is none
    ReportAlign align = ReportAlign::Left;
    int decimals = -1; // the fixed decimals its numbers were written with; -1 for texts

    // "设计流量Q (L/s)", or the title alone.
    QString header() const;
};

struct ReportTable {
    QString caption; // numbered by the writer: "表 1 计算结果"
    QList<ReportColumn> columns;
    QList<QStringList> rows;
    QStringList notes; // under the table, one paragraph each (footnotes to its cells)
};

struct ReportWarning {
    QString subject; // "管段 A"
    QString clause;  // "GB 50014-2021 5.2.7", empty when none applies
    QString text;
};

struct ReportFigure {
    QString caption;
    QByteArray png;
    double widthMm = 160; // printed width; the height follows the picture
};

struct ReportBlock {
    enum class Kind { Heading, Paragraph, Formula, Table, Warnings, Figure };
    Kind kind = Kind::Paragraph;
    int level = 1; // headings: 1 or 2
    QString text;  // heading, paragraph or formula text
    ReportTable table;
    QList<ReportWarning> warnings;
    QString noWarnings; // printed when the list is empty: "没有警告。"
    ReportFigure figure;
};

struct ReportDocument {
    QString title; // "雨水管渠水力计算书"
    ReportTitleBlock titleBlock;
    bool landscape = false;
    bool a3 = false; // wide tables print on A3
    QList<ReportBlock> blocks;

    void addHeading(const QString& text, int level = 1);
    void addParagraph(const QString& text);
    void addFormula(const QString& text);
    void addTable(const ReportTable& table);
    void addWarnings(const QList<ReportWarning>& warnings, const QString& noWarnings);
    void addFigure(const ReportFigure& figure);
};

// A 计算书 of this title for the user's title block; an empty 计算内容 is given defaultSubject, the
// calculation's own name, unless that is empty too.
ReportDocument reportDocumentOf(const QString& title, const ReportTitleBlock& titleBlock,
                                const QString& defaultSubject = {});

// The most table cells a 计算书 holds. A reviewer reads a few pages, not thousands; the PDF of 13,000 cells
// (three return periods of a 1440-block storm, 56 pages) is typeset in about 9 s, and the time grows faster
// than the cells. Every value stays exportable as CSV or XLSX.
inline constexpr qsizetype MaxReportCells = 60000;
qsizetype reportCellCount(const ReportDocument& document);
// Throws Error naming the count and what to do when the document holds more than MaxReportCells.
void requireReportSize(const ReportDocument& document);

// Pixel width and height of a PNG from its header; {0, 0} when the bytes are not one.
QPair<int, int> pngSize(const QByteArray& png);
