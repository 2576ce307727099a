#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A UTF-8 CSV file read whole: a header row, then records. Fields may be quoted ("a,b", "say ""x"""),
// lines starting with '#' are comments. Columns are found by their header name.
class CsvTable {
public:
    explicit CsvTable(const QString& path); // throws QString on a missing file or column
    int size() const { return int(m_rows.size()); }
    QString value(int row, const QString& column) const;

private:
    QString m_path;
    QHash<QString, int> m_columns;
    QList<QStringList> m_rows;
};
