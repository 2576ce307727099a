#pragma once

#include <QList>
#include <QString>

// The return periods of a storm as a window's field holds them: "2, 5,10" → {2, 5, 10}. Throws Error naming
// the part that is not a positive number.
QList<double> returnPeriodsOfText(const QString& text);
