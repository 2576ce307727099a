/*
 * Splits CSV text into records in one pass over its characters, with a flag for being inside
 * quotes. Text gathers in a field, fields in a record, and a line end outside quotes closes the
 * record.
 */
#include "csvreader.h"

#include <stdexcept>

std::vector<CsvRecord> parseCsv(const QString& text) {
    std::vector<CsvRecord> records;
    CsvRecord record;
    QString field;
    bool inQuotes = false;
    bool fieldHasQuote = false; // the field opened with a quote: later text is appended as is
    bool lineHasContent = false;
    int line = 1;
    record.lineNumber = 1;

    auto endField = [&] {
        record.fields << field;
        field.clear();
        fieldHasQuote = false;
    };
    // Blank lines yield no record but still count as lines. The caller advances line first,
    // because the next record takes its number from it.
    auto endRecord = [&] {
        if (lineHasContent) {
            endField();
            records.push_back(record);
        }
        record = CsvRecord{};
        record.lineNumber = line;
        lineHasContent = false;
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (inQuotes) {
            // Looks one character ahead: "a""b" in quotes gives a"b.
            if (ch == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += QLatin1Char('"');
                ++i;
            } else if (ch == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                if (ch == QLatin1Char('\n'))
                    ++line;
                field += ch;
            }
            continue;
        }
        if (ch == QLatin1Char('\n')) {
            ++line;
            endRecord();
        } else if (ch == QLatin1Char('\r')) {
            // CR LF: the LF ends the line.
        } else if (ch == QLatin1Char(',')) {
            lineHasContent = true;
            // After a closing quote, fieldHasQuote makes further quotes plain text.
            endField();
        } else if (ch == QLatin1Char('"') && field.isEmpty() && !fieldHasQuote) {
            inQuotes = true;
            fieldHasQuote = true;
            lineHasContent = true;
        } else {
            field += ch;
            lineHasContent = true;
        }
    }
    if (inQuotes)
        throw std::runtime_error("line " + std::to_string(record.lineNumber) + ": unterminated quoted field");
    // Stores a last line that has no line end.
    endRecord();
    return records;
}
