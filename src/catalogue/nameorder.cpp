/*
 * Parses the rank text into a hash from name to rank and answers lookups from it. A text that
 * fails a check gives an empty order, for which rank finds nothing.
 */
#include "catalogue/nameorder.h"

#include "catalogue/nameordertext.h"

#include <QFile>

NameOrder NameOrder::fromText(const QByteArray& text, const QString& icuVersion) {
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first() != "ICU " + icuVersion.toUtf8())
        return {};
    NameOrder order;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const qsizetype tab = lines[i].indexOf('\t');
        bool ok = false;
        // A missing tab, or one at position 0, leaves ok false, so one bad line rejects the whole
        // text rather than leaving a partial order.
        const int rank = tab > 0 ? lines[i].left(tab).toInt(&ok) : 0;
        if (!ok)
            return {};
        order.m_ranks.insert(QString::fromUtf8(lines[i].mid(tab + 1)), rank);
    }
    return order;
}

NameOrder NameOrder::builtIn() {
    QFile resource(QStringLiteral(":/NAMEORDER"));
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    return fromText(resource.readAll(), runningIcuVersion());
}

std::optional<int> NameOrder::rank(const QString& name) const {
    const auto found = m_ranks.constFind(name);
    if (found == m_ranks.constEnd())
        return std::nullopt;
    return *found;
}
