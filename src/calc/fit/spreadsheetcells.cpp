#include "calc/fit/spreadsheetcells.h"
#include "calc/fit/fittable.h"

#include "core/error.h"

#include <QFileInfo>
#include <QLocale>

namespace {
QString cellText(const SheetReading::Cell& cell) {
    if (cell.kind == SheetReading::Cell::Kind::Number)
        return QString::number(cell.number, 'f',
                               QLocale::FloatingPointShortest); // 100 stays "100", not "1e+02"
    QString text = cell.text;
    // "重现期\n（年）" is one header cell, not two lines of the table.
    for (QChar& character : text) {
        if (character == u'\n' || character == u'\r' || character == u'\t')
            character = u' ';
    }
    return text;
}

// Row by row: each row becomes a line, each column step a tab, from A1 on.
QString sheetText(const std::vector<SheetReading::Cell>& cells) {
    QString text;
    int row = 0;
    int column = 0;
    for (const SheetReading::Cell& cell : cells) {
        if (cell.row > row) {
            text += QString(cell.row - row, u'\n');
            row = cell.row;
            column = 0;
        }
        text += QString(cell.column - column, u'\t') + cellText(cell);
        column = cell.column;
    }
    return text;
}

// An encrypted .xlsx is an OLE compound file, like an old .xls: liborcus reads neither.
bool isCompoundFile(const QByteArray& bytes) {
    return bytes.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
}

bool isZip(const QByteArray& bytes) {
    return bytes.startsWith(QByteArrayLiteral("PK\x03\x04"));
}

// liborcus's own reason is English and names its internals; the message says what the user can do.
QString failureText(SheetReading::Outcome outcome, const QByteArray& bytes, const QString& reason) {
    switch (outcome) {
    case SheetReading::Outcome::UnknownFormat:
        if (isCompoundFile(bytes))
            return QStringLiteral(
                "文件有密码保护，或是旧的 .xls 格式：请在表格程序中去掉密码，另存为 XLSX 或 CSV "
                "后再读入");
        if (isZip(bytes))
            return QStringLiteral("文件是压缩包，但不是 XLSX 或 ODS 电子表格");
        return QStringLiteral("文件不是 XLSX 或 ODS 电子表格");
    case SheetReading::Outcome::NoSheet:
        return QStringLiteral("文件中没有工作表");
    case SheetReading::Outcome::TooLarge: {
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

QString spreadsheetText(const QString& path, SheetReader& sheets) {
    const QByteArray bytes = readTableFileBytes(path);
    const SheetReading reading = sheets.read(bytes);
    if (reading.outcome != SheetReading::Outcome::Read)
        throw Error(QStringLiteral("无法读取电子表格 %1：%2")
                        .arg(path, failureText(reading.outcome, bytes, reading.reason)));
    if (reading.cells.empty())
        throw Error(QStringLiteral("无法读取电子表格 %1：第一张工作表是空的").arg(path));
    return sheetText(reading.cells) + u'\n';
}
