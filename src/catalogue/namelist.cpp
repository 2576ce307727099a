#include "namelist.h"

#include <algorithm>

SortedNameList::SortedNameList() : m_collator(QLocale(QLocale::Chinese, QLocale::China)) {
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

void SortedNameList::add(const QString& name) {
    const auto position =
        std::lower_bound(m_names.begin(), m_names.end(), name,
                         [this](const QString& a, const QString& b) { return m_collator.compare(a, b) < 0; });
    if (position != m_names.end() && m_collator.compare(*position, name) == 0)
        return;
    m_names.insert(position, name);
}
