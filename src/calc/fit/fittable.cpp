/*
 * Reads a rainfall table from text or a file into points of P, t and value, and refuses whatever
 * cannot be read without doubt. A file is first brought to text, whether it is a spreadsheet or
 * encoded text, so one parser serves pasted and saved tables alike. The parser splits the text
 * into rows, judges the layout by the header, and passes the rows to the wide or the long reader.
 * Both collect their points in a TableReader, which catches repeated points. Errors name cells by
 * the line numbers of the text, so these are kept with the rows even where blank lines are
 * dropped. The unit codes, labels and conversion to q are also here.
 */
#include "calc/fit/fittable.h"
#include "calc/fit/fitlimits.h"
#include "calc/fit/spreadsheetcells.h"
#include "core/boundedread.h"
#include "core/fileerrortext.h"

#include "calc/decimaltext.h"
#include "calc/inputlimits.h"
#include "core/error.h"
#include "core/textencoding.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QStringTokenizer>
#include <algorithm>
#include <set>

namespace {
QChar separatorOf(const QString& text) {
    // The first candidate found anywhere in the text wins, however often the others occur. Tab
    // comes first, so commas inside the cells of a tab-separated paste do not split them.
    for (QChar candidate : {QChar(u'\t'), QChar(u','), QChar(u';')}) {
        if (text.contains(candidate))
            return candidate;
    }
    // Without a separator every line is one cell, and parseFitTable then refuses the header.
    return u'\t';
}

// One spreadsheet line: fields trimmed, a field in double quotes unquoted ("" inside becomes ").
QStringList cellsOf(const QString& line, QChar separator, int lineNumber) {
    // Counted before the split: one line of a million separators would be a million cells.
    if (line.count(separator) >= FitLimits::MaxTableColumns)
        throw Error(
            QStringLiteral("第%1行的格数超过 %2 的上限").arg(lineNumber).arg(FitLimits::MaxTableColumns));
    QStringList cells;
    for (QString cell : line.split(separator)) {
        // Trimming also removes the carriage return that a Windows line end leaves, since the text
        // is split at line feeds only.
        cell = cell.trimmed();
        // The length test keeps a lone quote mark from counting as both the opening and the
        // closing one.
        if (cell.size() >= 2 && cell.startsWith(u'"') && cell.endsWith(u'"'))
            cell = cell.mid(1, cell.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        cells << cell.trimmed();
    }
    // Spreadsheets pad short rows with separators. Dropping the empty tail turns a line such as
    // ",,," into no cells at all, which the parser skips as blank, and keeps padding from making a
    // row look longer than its header.
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    return cells;
}

struct Row {
    int number = 0; // 1-based line number in the text
    QStringList cells;
};

// Takes the column as an index from 0 and prints it from 1, while the row is already a line
// number.
QString cellName(int row, qsizetype column) {
    return QStringLiteral("第%1行第%2列").arg(row).arg(column + 1);
}

double positiveCell(const Row& row, qsizetype column, const QString& what) {
    const QString& text = row.cells.at(column);
    const std::optional<double> value = parseDecimal(text);
    if (!value)
        throw Error(
            QStringLiteral("%1的%2不是数：%3").arg(cellName(row.number, column), what, shortQuote(text)));
    // Zero is refused along with negative numbers: the relative deviation divides by the table
    // value, and the start of a fit takes the logarithm of q.
    if (*value <= 0)
        throw Error(
            QStringLiteral("%1的%2应为正数：%3").arg(cellName(row.number, column), what, shortQuote(text)));
    return *value;
}

// A P or t cell: positive, and within the range a calculation takes.
double boundedCell(const Row& row, qsizetype column, const FieldRange& range) {
    const double value = positiveCell(row, column, range.name);
    if (const QString fault = rangeFault(range, value); !fault.isEmpty())
        throw Error(QStringLiteral("%1：%2").arg(cellName(row.number, column), fault));
    return value;
}

// Collects the points and empty cells of one table for either layout. Call take() last, as it
// moves the table out.
class TableReader {
public:
    explicit TableReader(FitUnit unit) { m_table.unit = unit; }

    void add(const Row& row, double P, double t, qsizetype column) {
        const double value = positiveCell(row, column, QStringLiteral("数值"));
        // Pairs are compared as parsed numbers, so "5" and "5.0" are the same duration. A second
        // value for a pair is an error even if it equals the first.
        if (!m_seen.insert({P, t}).second)
            throw Error(QStringLiteral("%1：P=%2年、t=%3分钟 在表中出现了两次")
                            .arg(cellName(row.number, column))
                            .arg(P)
                            .arg(t));
        m_table.points.push_back({P, t, value});
    }
    void addEmpty(const Row& row, qsizetype column) {
        // Stored from 1 as FitTableCell requires; emptyCellsText takes the 1 off again before it
        // calls cellName.
        m_table.emptyCells.push_back({row.number, int(column + 1)});
    }
    FitTable take() { return std::move(m_table); }

private:
    FitTable m_table;
    std::set<std::pair<double, double>> m_seen;
};

bool isNumber(const QString& text) {
    return parseDecimal(text).has_value();
}

// Official tables list durations and return periods ascending: one out of order is a typing error that would
// pair values with the wrong t or P. The same value twice is refused as a repeated point.
void requireAscending(const Row& row, qsizetype column, const QString& previousText, const QString& what) {
    const QString& text = row.cells.at(column);
    // Both texts have already passed boundedCell, so the fallback to 0 is not reached. Equal
    // values pass here and are left to TableReader. A header P, 5, 15, 10 fails at the 10.
    if (parseDecimal(text).value_or(0) < parseDecimal(previousText).value_or(0))
        throw Error(QStringLiteral("%1的%2应从小到大排列：%3 在 %4 之后")
                        .arg(cellName(row.number, column), what, text, previousText));
}

std::vector<double> durationsOfHeader(const Row& header) {
    std::vector<double> durations;
    for (qsizetype column = 1; column < header.cells.size(); ++column) {
        durations.push_back(boundedCell(header, column, durationRange()));
        if (column > 1)
            requireAscending(header, column, header.cells.at(column - 1), QStringLiteral("历时"));
    }
    return durations;
}

FitTable readWide(const std::vector<Row>& rows, FitUnit unit) {
    const Row& header = rows.front();
    const std::vector<double> durations = durationsOfHeader(header);
    TableReader reader(unit);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const Row& row = rows[r];
        // A value beyond the header would have no duration to belong to. Shorter rows are fine, as
        // their missing cells are recorded as empty below.
        if (row.cells.size() > header.cells.size())
            throw Error(QStringLiteral("第%1行的格数多于表头（表头有%2个历时）")
                            .arg(row.number)
                            .arg(durations.size()));
        const double P = boundedCell(row, 0, returnPeriodRange());
        // The first data row has no return period before it to compare with. Blank lines were
        // dropped earlier, so the previous row is the previous one with content.
        if (r > 1)
            requireAscending(row, 0, rows[r - 1].cells.at(0), QStringLiteral("重现期"));
        for (qsizetype column = 1; column < header.cells.size(); ++column) {
            if (column < row.cells.size() && !row.cells[column].isEmpty())
                reader.add(row, P, durations[std::size_t(column - 1)], column);
            else
                reader.addEmpty(row, column);
        }
    }
    return reader.take();
}

FitTable readLong(const std::vector<Row>& rows, FitUnit unit) {
    TableReader reader(unit);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const Row& row = rows[r];
        // A row whose value is empty has lost that cell in cellsOf and arrives with two, so the
        // long layout reports it as an error and does not record an empty cell. Order is not
        // checked here, since each row states its own P and t.
        if (row.cells.size() != 3)
            throw Error(
                QStringLiteral("第%1行应有 P、t、数值 三格，却有%2格").arg(row.number).arg(row.cells.size()));
        const double P = boundedCell(row, 0, returnPeriodRange());
        const double t = boundedCell(row, 1, durationRange());
        reader.add(row, P, t, 2);
    }
    return reader.take();
}

std::vector<double> distinct(const FitTable& table, double FitPoint::*member) {
    // The set removes duplicates and sorts in one step; the member pointer chooses between P and
    // t.
    std::set<double> values;
    for (const FitPoint& point : table.points)
        values.insert(point.*member);
    return {values.begin(), values.end()};
}
} // namespace

double tableValueAsQ(double value, double t, FitUnit unit, const IntensityConversion& conversion) {
    // Only a depth needs the duration. The switch has no default, so a compiler can warn when a
    // new unit is not handled; q leaves it and is returned unchanged.
    switch (unit) {
    case FitUnit::Depth:
        return conversion.qFromDepth(value, t);
    case FitUnit::MillimetrePerMinute:
        return conversion.qFromI(value);
    case FitUnit::MillimetrePerHour:
        return conversion.qFromIPerHour(value);
    case FitUnit::LitrePerSecondHectare:
        break;
    }
    return value;
}

FitUnit fitUnitFromCode(const QString& code) {
    // Compares with fitUnitCode, so the codes are spelled in one place. The match is
    // case-sensitive: "H" is accepted and "h" is not. A new unit must be added to this list too.
    for (FitUnit unit : {FitUnit::Depth, FitUnit::MillimetrePerMinute, FitUnit::MillimetrePerHour,
                         FitUnit::LitrePerSecondHectare}) {
        if (code == fitUnitCode(unit))
            return unit;
    }
    throw Error(QStringLiteral("表的单位应为 H、i、imh 或 q：%1").arg(shortQuote(code)));
}

QString fitUnitCode(FitUnit unit) {
    switch (unit) {
    case FitUnit::Depth:
        return QStringLiteral("H");
    case FitUnit::MillimetrePerMinute:
        return QStringLiteral("i");
    case FitUnit::MillimetrePerHour:
        return QStringLiteral("imh");
    case FitUnit::LitrePerSecondHectare:
        break;
    }
    return QStringLiteral("q");
}

QString fitUnitText(FitUnit unit) {
    switch (unit) {
    case FitUnit::Depth:
        return QStringLiteral("降雨量H (mm)");
    case FitUnit::MillimetrePerMinute:
        return QStringLiteral("i (mm/min)");
    case FitUnit::MillimetrePerHour:
        return QStringLiteral("i (mm/h)");
    case FitUnit::LitrePerSecondHectare:
        break;
    }
    return QStringLiteral("q (L/(s·ha))");
}

FitTable parseFitTable(const QString& text, FitUnit unit) {
    QString body = text;
    // A byte-order mark is not white space, so a first line holding nothing else would otherwise
    // be taken for the header.
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    const QChar separator = separatorOf(body);
    std::vector<Row> rows;
    // Line by line, not split at once: a text of sixteen million line breaks would be as many strings.
    int lineNumber = 0;
    qsizetype cells = 0;
    for (const QStringView line : QStringTokenizer(body, u'\n')) {
        ++lineNumber;
        Row row{lineNumber, cellsOf(line.toString(), separator, lineNumber)};
        if (row.cells.isEmpty())
            continue;
        // The running total includes header and P cells and is tested before the row is stored, so
        // an oversized table stops at the line that crosses the limit.
        cells += row.cells.size();
        if (cells > FitLimits::MaxTableCells)
            throw Error(QStringLiteral("表格超过 %1 格的上限（到第%2行）")
                            .arg(FitLimits::MaxTableCells)
                            .arg(lineNumber));
        rows.push_back(std::move(row));
    }
    // Both readers take the front row as header and start at the second, so they depend on this
    // check.
    if (rows.size() < 2)
        throw Error(QStringLiteral("表中没有数据：应有一行表头和至少一行数值"));
    const QStringList& header = rows.front().cells;
    FitTable table;
    // The second header cell decides: "P,5,10" is wide because 5 is a number, and "P,t,q" is long.
    // The wide test must come first, as both examples have three cells.
    if (header.size() >= 2 && isNumber(header[1]))
        table = readWide(rows, unit);
    else if (header.size() == 3)
        table = readLong(rows, unit);
    else
        throw Error(QStringLiteral("第%1行的表头应为 P 与各历时t（分钟），或 P、t、数值 三列")
                        .arg(rows.front().number));
    // Reached when a wide table has return periods and durations but every value cell is empty.
    if (table.points.empty())
        throw Error(QStringLiteral("表中没有数值"));
    return table;
}

QString readFitTableText(const QString& path, SheetReader& sheets) {
    // Tested before the file is opened, so the user is told what to save it as and not that its
    // encoding is unknown.
    if (QFileInfo(path).suffix().toLower() == u"xls")
        throw Error(QStringLiteral("旧的 .xls 不能读，请另存为 XLSX、ODS 或 CSV：%1").arg(path));
    if (isSpreadsheetFile(path))
        return spreadsheetText(path, sheets);
    const DecodedText decoded = decodeText(readTableFileBytes(path));
    if (!decoded.valid)
        throw Error(QStringLiteral("表格文件 %1 不是 UTF-8、UTF-16 或 GBK 编码的文本").arg(path));
    return decoded.text;
}

QByteArray readTableFileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法读取表格文件 %1：%2").arg(path, fileErrorText(file, false)));
    std::optional<QByteArray> bytes = readBounded(file, FitLimits::MaxTableFileBytes);
    if (!bytes)
        throw Error(QStringLiteral("表格文件超过 %1 的上限：%2")
                        .arg(byteLimitText(FitLimits::MaxTableFileBytes), path));
    // A read that breaks off may still have delivered bytes. Without this second check a truncated
    // table could pass for a complete one.
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("无法读取表格文件 %1：%2").arg(path, fileErrorText(file, false)));
    return *std::move(bytes);
}

FitTable readFitTableFile(const QString& path, FitUnit unit, SheetReader& sheets) {
    // Kept outside the try block because these errors already name the file; those of the parser
    // know only rows and columns and get the path added.
    const QString text = readFitTableText(path, sheets);
    try {
        return parseFitTable(text, unit);
    } catch (const Error& error) {
        throw Error(path + QStringLiteral("：") + error.message());
    }
}

QString emptyCellsText(const FitTable& table) {
    constexpr std::size_t named = 6; // a line, not a list: the rest are counted
    const std::size_t count = table.emptyCells.size();
    if (count == 0)
        return {};
    QStringList names;
    for (std::size_t i = 0; i < std::min(count, named); ++i)
        names << cellName(table.emptyCells[i].row, table.emptyCells[i].column - 1);
    // The count is of all empty cells, not of those left out: with eight, six are named and the
    // text says 8.
    return count <= named ? names.join(u'、') + QStringLiteral("为空，不计")
                          : names.join(u'、') + QStringLiteral("等%1格为空，不计").arg(count);
}

// Built from the points, so a return period whose row is entirely empty is not listed; the same
// holds for durations below.
std::vector<double> returnPeriodsOf(const FitTable& table) {
    return distinct(table, &FitPoint::P);
}

std::vector<double> durationsOf(const FitTable& table) {
    return distinct(table, &FitPoint::t);
}
