#pragma once

#include "core/quotedfields.h"

#include <QString>
#include <QStringList>

class TFormulaObject;

// The title of the user's own formulas; a modified catalogue formula keeps the catalogue's.
inline const QString UserFormulaTitle = QStringLiteral("自定义");
// Ids below are the catalogue's; user formulas are numbered from 50001.
const int FirstUserFormulaId = 50000;

enum class UserLineKind { Comment, Blank, DeletedFormulas, Formula };
UserLineKind userLineKind(const QString& line);

// The catalogue ids listed on the first deleted-formula line (untrimmed, as written); none when there is no
// such line.
QStringList deletedFormulaIds(const QStringList& lines);

// NextUserFormulaId: the smallest id from 50001 up that no line uses. Throws Error naming the file and the
// line when a line's first field is not an integer.
int nextUserFormulaId(const QStringList& lines, const QString& filePath);

// The line of a formula: id|province|city|type|a1|c|a1c|b|n, each value trimmed; style one leaves field 6
// empty, style two field 5. Then, as far as one has a value: source|range|title|area, quoted where they hold
// "|" (a title "自定义" is not written). Throws Error when a coefficient contains "|", which the line cannot
// hold.
QString userFormulaLine(const TFormulaObject& formula, const QString& province, const QString& city);

// Removes every formula line whose trimmed id equals id; returns how many went.
int removeUserFormulaLines(QStringList& lines, const QString& id);

// Adds a catalogue id to the first deleted-formula line, or appends "0|" + id when there is none.
void addDeletedFormulaId(QStringList& lines, const QString& id);

// Takes a catalogue id off the first deleted-formula line, which goes when no id is left on it; false when
// the id was not there.
bool removeDeletedFormulaId(QStringList& lines, const QString& id);

// Error text for a malformed line: names the file and the 1-based line number.
QString malformedLineMessage(const QString& filePath, int lineIndex, const QString& reason);
