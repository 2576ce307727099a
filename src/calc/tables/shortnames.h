#pragma once

#include <QStringList>

// How a name's length is counted: characters (a sheet tab's limit), or columns where a CJK character takes
// two (what a legend line holds).
enum class NameWidth { Characters, Columns };

int nameWidth(const QString& name, NameWidth measure);

// Each name cut to at most `limit` from the middle ("…"), keeping its start and where it differs from the
// others, so that long names alike but for a district or a formula's entry stay told apart. Names within
// the limit are kept whole.
QStringList distinctShortNames(const QStringList& names, int limit, NameWidth measure);
