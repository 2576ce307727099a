/*
 * Puts each new name at its sorted place by binary search, so the list is in order after every
 * add. The search and the duplicate test share one comparison.
 */
#include "catalogue/namelist.h"

#include "catalogue/nameordertext.h"

#include <algorithm>

int SortedNameList::compare(const QString& a, const QString& b) {
    if (m_order) {
        const std::optional<int> first = m_order->rank(a);
        const std::optional<int> second = first ? m_order->rank(b) : std::nullopt;
        if (first && second)
            return *first < *second ? -1 : (*first > *second ? 1 : 0);
    }
    if (!m_collator)
        m_collator = nameCollator();
    return m_collator->compare(a, b);
}

void SortedNameList::add(const QString& name) {
    const auto position =
        std::lower_bound(m_names.begin(), m_names.end(), name,
                         [this](const QString& a, const QString& b) { return compare(a, b) < 0; });
    // lower_bound stops at the first name not less than the new one, so an equal name can only
    // stand here.
    if (position != m_names.end() && compare(*position, name) == 0)
        return;
    m_names.insert(position, name);
}
