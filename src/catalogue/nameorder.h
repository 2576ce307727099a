#pragma once

// The built-in catalogue's province and city names in the collation's order, worked out when the program
// was built: sorting lists of them then needs no collator (ICU's Chinese collation costs a process about
// 2 ms and 3 MB of memory when it is first used). Names not in it (a user's own) are compared by the
// collator; the order is used only with the ICU version that made it, so both always agree.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

class NameOrder {
public:
    NameOrder() = default;
    // Read from nameOrderText's text; empty when it was made by another ICU version or is not such a text.
    static NameOrder fromText(const QByteArray& text, const QString& icuVersion);
    // The order built into the program (the resource ":/NAMEORDER"); empty where there is none.
    static NameOrder builtIn();

    bool isEmpty() const { return m_ranks.isEmpty(); }
    std::optional<int> rank(const QString& name) const;

private:
    QHash<QString, int> m_ranks;
};
