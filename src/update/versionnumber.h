#pragma once

#include <QString>

// Compares two versions as decimal numbers written with a point, without going through a double:
// "1.1" > "1.05", "1.050" == "1.05", "1.10" == "1.1". Returns <0, 0 or >0.
// Throws Error when either text (blanks around it removed) is no decimal number.
int compareVersions(const QString& left, const QString& right);
