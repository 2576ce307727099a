/*
 * Splits the text at runs of commas, 、 or whitespace and parses each part, keeping order and
 * duplicates: "2,,5 2" gives {2, 5, 2}, and blank text an empty list.
 */
#include "ui/common/periodstext.h"

#include "calc/decimaltext.h"
#include "core/boundedread.h"
#include "core/error.h"

#include <QRegularExpression>

QList<double> returnPeriodsOfText(const QString& text) {
    QList<double> periods;
    for (const QString& part :
         text.split(QRegularExpression(QStringLiteral("[,，、\\s]+")), Qt::SkipEmptyParts)) {
        const std::optional<double> value = parseDecimal(part);
        if (!value || *value <= 0)
            throw Error(QStringLiteral("重现期P应为以逗号分隔的正数：%1").arg(shortQuote(part)));
        periods << *value;
    }
    return periods;
}
