#pragma once

#include <QList>
#include <QString>

// A list of P or t as the user types it: positive numbers separated by commas (or "，", or blanks).
struct NumberListReading {
    QList<double> values;
    QString fault; // names the first item that is not a positive number, or the empty list; empty when read
};
NumberListReading readPositiveList(const QString& text, const QString& what);

// The list as the window shows it: "1,2,3,5".
QString listText(const QList<double>& values);

// A file name from a table's label and what the file holds, with the characters a file system refuses
// replaced: "广东 深圳（东部流域和水系） 按P、t自动选择 强度表 H.csv".
QString tableFileName(const QString& label, const QString& what, const QString& suffix);
