#include "core/quotedfields.h"

QStringList splitQuotedFields(const QString& line) {
    QStringList fields;
    if (line.isEmpty())
        return fields;
    QString field;
    qsizetype i = 0;
    while (true) {
        if (i < line.size() && line.at(i) == QLatin1Char('"')) {
            // Quoted field: up to the matching quote, "" for a quote; the rest up to "|" is appended as it
            // is.
            ++i;
            while (i < line.size()) {
                if (line.at(i) == QLatin1Char('"')) {
                    if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line.at(i++);
            }
        }
        while (i < line.size() && line.at(i) != QLatin1Char('|'))
            field += line.at(i++);
        fields << field;
        field.clear();
        if (i >= line.size())
            break;
        ++i; // past "|": a "|" at the end gives an empty last field
        if (i == line.size()) {
            fields << QString();
            break;
        }
    }
    return fields;
}
