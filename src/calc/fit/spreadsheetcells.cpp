#include "calc/fit/spreadsheetcells.h"
#include "calc/fit/spreadsheet/spreadsheetmodule.h"
#include "core/fileerrortext.h"

#include "core/error.h"
#include "core/programmodule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {
using ReadFunction = decltype(&pluvane_spreadsheet_read_v1);

const QString moduleFile = QStringLiteral(PLUVANE_SPREADSHEET_MODULE_FILE);

// Cells arrive row by row; each row becomes a line, each column step a tab, from A1 on.
struct SheetText {
    QString text;
    int row = 0;
    int column = 0;
    int cells = 0;
};

QString cellText(int kind, double number, const char* text, std::size_t size) {
    if (kind == PluvaneCellNumber)
        return QString::number(number, 'f', QLocale::FloatingPointShortest); // 100 stays "100", not "1e+02"
    QString cell = QString::fromUtf8(text, qsizetype(size));
    // "重现期\n（年）" is one header cell, not two lines of the table.
    for (QChar& character : cell) {
        if (character == u'\n' || character == u'\r' || character == u'\t')
            character = u' ';
    }
    return cell;
}

void keepCell(void* context, int row, int column, int kind, double number, const char* text,
              std::size_t size) {
    auto& sheet = *static_cast<SheetText*>(context);
    if (row > sheet.row) {
        sheet.text += QString(row - sheet.row, u'\n');
        sheet.row = row;
        sheet.column = 0;
    }
    sheet.text += QString(column - sheet.column, u'\t') + cellText(kind, number, text, size);
    sheet.column = column;
    ++sheet.cells;
}

ReadFunction loadReader(const QStringList& moduleFolders) {
    const ProgramModuleEntry entry =
        loadProgramModuleEntry(moduleFile, "pluvane_spreadsheet_read_v1", moduleFolders);
    if (entry.failure == ProgramModuleEntry::Failure::None)
        return reinterpret_cast<ReadFunction>(entry.function);
    QString message = programModuleFailureText(entry, moduleFile, QStringLiteral("电子表格读取模块"));
    if (entry.failure == ProgramModuleEntry::Failure::NotLoaded)
        message += QStringLiteral("。读取 XLSX 与 ODS 需要安装 liborcus 0.17（Debian 包 liborcus-0.17-0 与 "
                                  "liborcus-spreadsheet-model-0.17-0）");
    else if (entry.failure == ProgramModuleEntry::Failure::NotFound)
        message += QStringLiteral("，或将表格另存为 CSV 后读入");
    throw Error(message);
}

// An encrypted .xlsx is an OLE compound file, like an old .xls: liborcus reads neither.
bool isCompoundFile(const QByteArray& bytes) {
    return bytes.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
}

bool isZip(const QByteArray& bytes) {
    return bytes.startsWith(QByteArrayLiteral("PK\x03\x04"));
}

// liborcus's own reason is English and names its internals; the message says what the user can do.
QString failureText(int outcome, const QByteArray& bytes, const QString& reason) {
    switch (outcome) {
    case PluvaneSheetUnknownFormat:
        if (isCompoundFile(bytes))
            return QStringLiteral(
                "文件有密码保护，或是旧的 .xls 格式：请在表格程序中去掉密码，另存为 XLSX 或 CSV "
                "后再读入");
        if (isZip(bytes))
            return QStringLiteral("文件是压缩包，但不是 XLSX 或 ODS 电子表格");
        return QStringLiteral("文件不是 XLSX 或 ODS 电子表格");
    case PluvaneSheetNoSheet:
        return QStringLiteral("文件中没有工作表");
    case PluvaneSheetTooLarge: {
        const QStringList size = reason.split(u' ');
        return QStringLiteral(
                   "第一张工作表用到了 %1 行、%2 列，不像一张 P×t 表：请把表复制到一张新工作表后再读入")
            .arg(size.value(0), size.value(1));
    }
    default:
        break;
    }
    return QStringLiteral("文件已损坏或不完整：请在表格程序中打开并重新保存后再读入");
}
} // namespace

bool isSpreadsheetFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"xlsx" || suffix == u"ods";
}

QString spreadsheetText(const QString& path, const QStringList& moduleFolders) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法读取表格文件 %1：%2").arg(path, fileErrorText(file, false)));
    const QByteArray bytes = file.readAll();
    const ReadFunction read = loadReader(moduleFolders);
    SheetText sheet;
    char reason[512] = {};
    const int outcome =
        read(bytes.constData(), std::size_t(bytes.size()), &sheet, keepCell, reason, sizeof reason);
    if (outcome != PluvaneSheetRead)
        throw Error(QStringLiteral("无法读取电子表格 %1：%2")
                        .arg(path, failureText(outcome, bytes, QString::fromUtf8(reason))));
    if (sheet.cells == 0)
        throw Error(QStringLiteral("无法读取电子表格 %1：第一张工作表是空的").arg(path));
    return sheet.text + u'\n';
}
