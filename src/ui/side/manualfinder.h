#pragma once

#include <QString>

// The first "软件说明书*.pdf" directly in the program folder (sub-folders are not searched); empty when none.
QString findManual(const QString& programFolder);
