#pragma once

#include <QCollator>
#include <QStringList>

// A name list kept sorted by the Chinese locale's collation, ignoring case; a name equal to one already
// listed under that comparison is not added again.
class SortedNameList {
public:
    SortedNameList();
    void add(const QString& name);
    const QStringList& names() const { return m_names; }

private:
    QCollator m_collator;
    QStringList m_names;
};
