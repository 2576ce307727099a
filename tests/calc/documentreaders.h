#pragma once

// The 计算书 files read back by real readers, as a reviewer's programs would: python-docx for a .docx's
// structure and cells (tests/calc-pipes/readdocx.py), LibreOffice to print a .docx as PDF, pdftotext for a
// PDF's text. A reader that is not installed makes the test skip, naming the package.
#include "programrun.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QStringList>

// The title block the document tests give pluvane-calc; the documents' title blocks must hold it.
inline const QStringList CliTitleBlock{"--project",  "滨河路雨水工程", "--part",    "一期",
                                       "--designer", "张三",           "--checker", "李四",
                                       "--reviewer", "王五",           "--date",    "2027-01-03"};

// Debian's python3-docx is for Debian's python; empty when python-docx is missing.
inline QString docxPython() {
    const QString python = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3")
                                                             : QStandardPaths::findExecutable("python3");
    if (python.isEmpty() || runProgram(python, {"-c", "import docx"}).exitCode != 0)
        return {};
    return python;
}

// What readdocx.py found: paragraphs with styles, tables' cells, header rows, alignment, footer fields.
inline QJsonObject readDocxBack(const QString& python, const QString& readerScript, const QString& path) {
    const ProgramOutcome read = runProgram(python, {readerScript, path}, 30);
    if (read.exitCode != 0)
        qWarning().noquote() << read.err;
    return QJsonDocument::fromJson(read.out.toUtf8()).object();
}

inline QStringList jsonTexts(const QJsonArray& array) {
    QStringList list;
    for (const QJsonValue& value : array)
        list << value.toString();
    return list;
}

// The rows of a read-back table's cells.
inline QList<QStringList> docxRows(const QJsonObject& table) {
    QList<QStringList> rows;
    for (const QJsonValue& row : table.value("cells").toArray())
        rows << jsonTexts(row.toArray());
    return rows;
}

// The texts of a read-back document's paragraphs whose style starts with `style`, in order.
inline QStringList docxParagraphs(const QJsonObject& docx, const QString& style) {
    QStringList texts;
    for (const QJsonValue& value : docx.value("paragraphs").toArray()) {
        const QJsonObject paragraph = value.toObject();
        if (paragraph.value("style").toString().startsWith(style))
            texts << paragraph.value("text").toString();
    }
    return texts;
}

// The headings of a read-back document in order.
inline QStringList docxHeadings(const QJsonObject& docx) {
    return docxParagraphs(docx, QStringLiteral("Heading"));
}

// The formula lines ("公式：q=…") of a read-back document in order.
inline QStringList docxFormulas(const QJsonObject& docx) {
    return docxParagraphs(docx, QStringLiteral("Formula"));
}

// The .docx printed by LibreOffice headless with a profile of its own (a user's running LibreOffice, or
// another test's, does not take the job); the PDF's path, or empty with the reason in `error`.
inline QString libreOfficePdf(const QString& soffice, const QString& docx, const QString& workFolder,
                              QString& error) {
    const QString out = QDir(workFolder).filePath("office-pdf");
    const ProgramOutcome office =
        runProgram(soffice,
                   {"-env:UserInstallation=file://" + QDir(workFolder).filePath("office-profile"),
                    "--headless", "--convert-to", "pdf", "--outdir", out, docx},
                   120);
    const QString pdf = QDir(out).filePath(QFileInfo(docx).completeBaseName() + ".pdf");
    if (office.exitCode != 0 || !QFile::exists(pdf)) {
        error = office.err;
        return {};
    }
    return pdf;
}

// A PDF's text as pdftotext gives it, without blanks (columns are spaced out as the page lays them).
inline QString pdfTextWithoutBlanks(const QString& pdf) {
    QString text = runProgram("pdftotext", {"-layout", pdf, "-"}, 30).out;
    text.remove(u' ');
    return text;
}
