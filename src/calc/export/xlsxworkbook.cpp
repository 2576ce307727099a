// The XLSX half of the exports, apart from the CSV half so that a program that writes no workbook (the
// command-line calculator) does not load libxlsxwriter.
#include "calc/export/xlsxworkbook.h"

#include "core/error.h"
#include "core/fileerrortext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <xlsxwriter.h>

namespace {
// "0.000" for three decimals; "General" shows the shortest text.
QByteArray numberFormat(int decimals) {
    if (decimals < 0)
        return QByteArrayLiteral("General");
    if (decimals == 0)
        return QByteArrayLiteral("0");
    return QByteArrayLiteral("0.") + QByteArray(decimals, '0');
}

// Characters a column needs: CJK ones take two, as the spreadsheet draws them.
int displayWidth(const QString& text) {
    int width = 0;
    for (const QChar ch : text)
        width += ch.unicode() >= 0x2E80 ? 2 : 1;
    return width;
}

QString cellText(const SheetCell& cell, int decimals) {
    if (const double* number = std::get_if<double>(&cell))
        return decimals < 0 ? QString::number(*number, 'g', 12) : QString::number(*number, 'f', decimals);
    if (const QString* text = std::get_if<QString>(&cell))
        return *text;
    return {};
}

// Widths fitted to the header and the cells (the title lines above may run over), the header row frozen
// and repeated on each printed page, A4 landscape one page wide: a sheet prints as a table, not in strips.
void setUpPage(lxw_worksheet* worksheet, const ExportSheet& sheet, lxw_row_t headerRow) {
    for (int column = 0; column < sheet.columns.size(); ++column) {
        int width = displayWidth(sheet.columns[column]);
        const int decimals = sheetColumnDecimals(sheet, column);
        for (const QList<SheetCell>& cells : sheet.rows) {
            if (column < cells.size())
                width = qMax(width, displayWidth(cellText(cells[column], decimals)));
        }
        worksheet_set_column(worksheet, lxw_col_t(column), lxw_col_t(column), qBound(6, width + 2, 60),
                             nullptr);
    }
    worksheet_freeze_panes(worksheet, headerRow + 1, 0);
    worksheet_repeat_rows(worksheet, headerRow, headerRow);
    worksheet_set_landscape(worksheet);
    worksheet_set_paper(worksheet, 9); // A4
    worksheet_fit_to_pages(worksheet, 1, 0);
}

// A name Excel takes: none of []:*?/\, no apostrophe at either end, at most 31 characters and not one
// already used (Excel compares them regardless of case); a name taken gets "(2)", "(3)", … within the 31.
QString sheetName(const ExportSheet& sheet, int index, const QStringList& used) {
    QString name = sheet.name.trimmed().isEmpty() ? QStringLiteral("表%1").arg(index + 1) : sheet.name;
    for (QChar& ch : name) {
        if (QStringLiteral("[]:*?/\\").contains(ch) || ch.unicode() < 0x20)
            ch = u'_';
    }
    if (name.startsWith(u'\''))
        name[0] = u'_';
    if (name.endsWith(u'\''))
        name[name.size() - 1] = u'_';
    auto cut = [](const QString& text, qsizetype length) {
        // Not between the halves of a character outside the BMP.
        if (length < text.size() && length > 0 && text[length - 1].isHighSurrogate())
            --length;
        return text.left(length);
    };
    auto taken = [&used](const QString& candidate) { return used.contains(candidate, Qt::CaseInsensitive); };
    QString candidate = cut(name, SheetNameLimit);
    for (int copy = 2; taken(candidate); ++copy) {
        const QString mark = QStringLiteral("(%1)").arg(copy);
        candidate = cut(name, SheetNameLimit - mark.size()) + mark;
    }
    return candidate;
}

void writeSheet(lxw_workbook* workbook, const ExportSheet& sheet, const QString& name) {
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, name.toUtf8().constData());
    if (!worksheet)
        throw Error(QStringLiteral("工作表名称重复或无效：%1").arg(sheet.name));
    lxw_row_t row = 0;
    for (const QString& line : sheet.titleLines)
        worksheet_write_string(worksheet, row++, 0, line.toUtf8().constData(), nullptr);
    setUpPage(worksheet, sheet, row);
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    for (int column = 0; column < sheet.columns.size(); ++column)
        worksheet_write_string(worksheet, row, lxw_col_t(column), sheet.columns[column].toUtf8().constData(),
                               bold);
    ++row;
    QList<lxw_format*> formats;
    for (int column = 0; column < sheet.columns.size(); ++column) {
        lxw_format* format = workbook_add_format(workbook);
        format_set_num_format(format, numberFormat(sheetColumnDecimals(sheet, column)).constData());
        formats << format;
    }
    for (const QList<SheetCell>& cells : sheet.rows) {
        for (int column = 0; column < cells.size(); ++column) {
            const SheetCell& cell = cells[column];
            lxw_format* format = column < formats.size() ? formats[column] : nullptr;
            if (const double* number = std::get_if<double>(&cell))
                worksheet_write_number(worksheet, row, lxw_col_t(column), *number, format);
            else if (const QString* text = std::get_if<QString>(&cell))
                worksheet_write_string(worksheet, row, lxw_col_t(column), text->toUtf8().constData(),
                                       nullptr);
        }
        ++row;
    }
}
} // namespace

void writeSheetsXlsx(const QString& path, const QList<ExportSheet>& sheets) {
    // libxlsxwriter writes to a path of its own: give it a temporary name beside the target, then rename.
    const QFileInfo target(path);
    QTemporaryFile temporary(
        target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temporary.open())
        throw Error(QStringLiteral("无法写入文件 %1：%2")
                        .arg(QDir::toNativeSeparators(path), fileErrorText(temporary, true)));
    temporary.close();
    const QByteArray temporaryPath = QFile::encodeName(temporary.fileName());

    lxw_workbook* workbook = workbook_new(temporaryPath.constData());
    if (!workbook)
        throw Error(QStringLiteral("无法写入文件 %1").arg(QDir::toNativeSeparators(path)));
    try {
        QStringList names;
        for (int index = 0; index < sheets.size(); ++index) {
            names << sheetName(sheets[index], index, names);
            writeSheet(workbook, sheets[index], names.last());
        }
    } catch (...) {
        workbook_close(workbook);
        throw;
    }
    errno = 0;
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR) {
        // The library's reasons are English and say "zip error" for a full disk: the system's, where known.
        const QString reason = systemErrorText(errno);
        throw Error(
            QStringLiteral("无法写入文件 %1：%2")
                .arg(QDir::toNativeSeparators(path), reason.isEmpty() ? QStringLiteral("写入出错") : reason));
    }
    // A temporary file is private to its owner; the export is an ordinary document.
    QFile::setPermissions(temporary.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // rename() replaces the old file in one step on POSIX systems; elsewhere the old file goes first.
    if (std::rename(temporaryPath.constData(), QFile::encodeName(path).constData()) != 0 &&
        !(QFile::remove(path) && QFile::rename(temporary.fileName(), path)))
        throw Error(QStringLiteral("无法写入文件 %1").arg(QDir::toNativeSeparators(path)));
    temporary.setAutoRemove(false);
}
