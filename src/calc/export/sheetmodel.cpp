/*
 * Formats numbers: 2.5 gives "2.50" with 2 decimals, "2.5" with -1.
 */
#include "calc/export/sheetmodel.h"

#include <QLocale>

QString sheetNumberText(double value, int decimals) {
    if (decimals < 0)
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    return QString::number(value, 'f', decimals);
}
