#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The table files of the sponge check (daily series, surfaces, facilities), read one way.

// The separator of a header line: a tab when it has one, else a comma, else a semicolon.
QChar spongeSeparatorOf(QStringView line);
// One line's cells, trimmed, a cell in double quotes unquoted (holding the separator and "" for a quote);
// empty cells at the end dropped.
QStringList spongeCellsOf(QStringView line, QChar separator);
// A file of at most `limit` bytes decoded as UTF-8 or UTF-16 by byte-order mark, else UTF-8, else GBK.
// `what` names it in the Error thrown: "日雨量文件".
QString readSpongeText(const QString& path, qint64 limit, const QString& what);
