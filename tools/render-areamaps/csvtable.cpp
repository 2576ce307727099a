/*
 * Loads a CSV file into memory and answers look-ups by row number and column name. The constructor
 * maps header names to positions and stores the other rows as they were split; value() joins the
 * two. Errors are thrown as QString, so callers must catch that type.
 */
#include "csvtable.h"

#include <QFile>

namespace {
QStringList splitRecord(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // Inside quotes a doubled quote stands for one character, and the extra ++i steps over
            // its second half.
            if (c == '"' && i + 1 < line.size() && line.at(i + 1) == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}
} // namespace

CsvTable::CsvTable(const QString& path) : m_path(path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QStringLiteral("cannot read %1").arg(path);
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    bool header = true;
    // Lines are cut before quotes are looked at, so a quoted field cannot contain a line break.
    for (QString line : text.split('\n')) {
        line.remove('\r');
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QStringList fields = splitRecord(line);
        if (header) {
            for (int i = 0; i < fields.size(); ++i)
                m_columns.insert(fields[i].trimmed(), i);
            header = false;
        } else {
            m_rows << fields;
        }
    }
}

QString CsvTable::value(int row, const QString& column) const {
    const auto found = m_columns.constFind(column);
    if (found == m_columns.constEnd())
        throw QStringLiteral("%1: no column %2").arg(m_path, column);
    // A row shorter than the header gives an empty string for its missing fields, but the row
    // number itself must be below size().
    return m_rows.at(row).value(found.value()).trimmed();
}
