#pragma once

#include <QString>

// Trimming as the program does it: leading and trailing spaces and control characters go.
QString trimText(const QString& text);
