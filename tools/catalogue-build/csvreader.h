#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct CsvRecord {
    int lineNumber = 0; // line where the record starts, 1-based
    QStringList fields;
};

// Reads RFC 4180 CSV text (quoted fields with "" for a quote, CR LF or LF). Throws std::runtime_error naming
// the line.
std::vector<CsvRecord> parseCsv(const QString& text);
