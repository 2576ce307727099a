#pragma once

#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// A SWMM 5 input read back as SWMM's own reader splits it: comments from ";" to the line's end dropped, a
// line starting with "[" opening a section, the others cut at white space.
struct SwmmInput {
    QMap<QString, QList<QStringList>> sections; // "[CONDUITS]" → rows of tokens
    QStringList sectionOrder;

    const QList<QStringList> rows(const QString& section) const { return sections.value(section); }
    // The first token of each row: the names the section defines.
    QStringList names(const QString& section) const {
        QStringList list;
        for (const QStringList& row : sections.value(section))
            list << row.first();
        return list;
    }
    QMap<QString, QStringList> byName(const QString& section) const {
        QMap<QString, QStringList> map;
        for (const QStringList& row : sections.value(section))
            map.insert(row.first().toUpper(), row);
        return map;
    }
};

inline SwmmInput readSwmmInput(const QString& text) {
    SwmmInput input;
    QString section;
    static const QRegularExpression space(QStringLiteral("[ \\t]+"));
    for (QString line : text.split(u'\n')) {
        const qsizetype comment = line.indexOf(u';');
        if (comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'[')) {
            section = line.toUpper();
            input.sectionOrder << section;
            input.sections[section];
            continue;
        }
        input.sections[section] << line.split(space, Qt::SkipEmptyParts);
    }
    return input;
}
