#pragma once

#include "catalogue/nameorder.h"

#include <QCollator>
#include <QStringList>
#include <optional>

// A name list kept sorted by the Chinese locale's collation, ignoring case; a name equal to one already
// listed under that comparison is not added again. Two names of the given order are compared by their ranks
// in it, which is the collation's answer worked out beforehand; the collator is opened only for others.
class SortedNameList {
public:
    explicit SortedNameList(const NameOrder* order = nullptr) : m_order(order) {}
    void add(const QString& name);
    const QStringList& names() const { return m_names; }

private:
    int compare(const QString& a, const QString& b);

    const NameOrder* m_order;
    std::optional<QCollator> m_collator;
    QStringList m_names;
};
