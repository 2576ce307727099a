#pragma once

#include <QString>
#include <QStringList>

// Fields separated by "|"; a field may be quoted ("..." with "" for a quote) to hold "|" or line breaks, and
// what follows its closing quote up to the next "|" is kept as it is. An empty line has no fields; a "|" at
// the end gives an empty last field. The user-formula lines and the update description are written so.
QStringList splitQuotedFields(const QString& line);
