#pragma once

#include "calc/inputlimits.h"

#include <QList>
#include <QString>
#include <optional>

// A list of P or t as the user types it: positive numbers separated by commas (or "，", or blanks), each
// once.
struct NumberListReading {
    QList<double> values;
    QString fault; // names the first item that is not a positive number or is repeated, or the empty list
};
// At most maxCount values, each within range (whose name, "重现期P", the faults give).
NumberListReading readPositiveList(const QString& text, const FieldRange& range, qsizetype maxCount);

// The first value that comes again later in the list ("2,5,2.0" gives 2): a table would show its row twice.
std::optional<double> firstRepeated(const QList<double>& values);

// The list as the window shows it: "1,2,3,5".
QString listText(const QList<double>& values);
