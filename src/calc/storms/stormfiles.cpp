/*
 * Writes a storm table to disk as CSV or as an XLSX workbook. The CSV path reuses the command
 * line's text and hands the bytes to writeFileAtomically. The XLSX path lets libxlsxwriter fill a
 * temporary file beside the target and renames it only after the workbook has closed without
 * error.
 */
#include "stormfiles.h"

#include "atomicfile.h"
#include "error.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>

void writeStormCsv(const QString& path, const StormTable& table) {
    // stormCsvText ends lines with LF and has no BOM, so both are put back here without doubling
    // either.
    const QString text = stormCsvText(table).replace(u'\n', QStringLiteral("\r\n"));
    writeFileAtomically(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

namespace {
void fill(lxw_workbook* workbook, const StormTable& table) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "设计暴雨");
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_row_t row = 0;
    for (const QString& line : table.titleLines)
        worksheet_write_string(sheet, row++, 0, line.toUtf8().constData(), nullptr);
    QList<lxw_format*> formats;
    for (qsizetype c = 0; c < table.columns.size(); ++c) {
        worksheet_write_string(sheet, row, lxw_col_t(c), table.columns[c].toUtf8().constData(), bold);
        lxw_format* format = workbook_add_format(workbook);
        // A column with no entry, or with −1, keeps the general number format; 3 decimals become
        // the pattern "0.000".
        const int decimals = table.decimals.value(c, -1);
        if (decimals >= 0) {
            const QByteArray pattern =
                decimals == 0 ? QByteArray("0") : QByteArray("0.") + QByteArray(decimals, '0');
            format_set_num_format(format, pattern.constData());
        }
        formats << format;
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), c < 3 ? 12 : 18, nullptr);
    }
    ++row;
    for (const QList<double>& values : table.rows) {
        for (qsizetype c = 0; c < values.size(); ++c)
            worksheet_write_number(sheet, row, lxw_col_t(c), values[c], formats[c]);
        ++row;
    }
}
} // namespace

void writeStormXlsx(const QString& path, const StormTable& table) {
    const QFileInfo target(path);
    // Reserve a name in the target's folder; libxlsxwriter writes to a path, so the name is handed over.
    QTemporaryFile reserved(
        target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!reserved.open())
        throw Error(QStringLiteral("无法写入文件 %1：%2").arg(path, reserved.errorString()));
    const QByteArray temporary = QFile::encodeName(reserved.fileName());
    // Closing keeps the file and its name, so libxlsxwriter can open it by path. Until auto-remove
    // is switched off, any throw below deletes it when reserved is destroyed.
    reserved.close();
    lxw_workbook* workbook = workbook_new(temporary.constData());
    if (!workbook)
        throw Error(QStringLiteral("无法写入文件 %1").arg(path));
    fill(workbook, table);
    // libxlsxwriter assembles the file and frees the workbook in this call, so write errors show
    // up here and workbook must not be used afterwards.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR)
        throw Error(QStringLiteral("无法写入文件 %1：%2").arg(path, QString::fromUtf8(lxw_strerror(result))));
    if (std::rename(temporary.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw Error(
            QStringLiteral("无法写入文件 %1：%2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    // The temporary name no longer belongs to this object after the rename, so its destructor must
    // not delete it.
    reserved.setAutoRemove(false);
}
