#include "catalogue/userformulalines.h"

#include "catalogue/formulaobject.h"
#include "catalogue/formulatype.h"
#include "core/error.h"
#include "core/textutil.h"

#include <QRegularExpression>
#include <QSet>

UserLineKind userLineKind(const QString& line) {
    const QString trimmed = trimText(line);
    if (trimmed.startsWith(QStringLiteral("//")))
        return UserLineKind::Comment;
    if (trimmed.isEmpty())
        return UserLineKind::Blank;
    // The field is compared as text: " 0 " matches after trimming, but "00" makes the line a
    // formula.
    if (trimText(splitQuotedFields(line).value(0)) == QLatin1String("0"))
        return UserLineKind::DeletedFormulas;
    return UserLineKind::Formula;
}

QStringList deletedFormulaIds(const QStringList& lines) {
    for (const QString& line : lines) {
        if (userLineKind(line) == UserLineKind::DeletedFormulas)
            return splitQuotedFields(line).mid(1);
    }
    return {};
}

QString malformedLineMessage(const QString& filePath, int lineIndex, const QString& reason) {
    return QStringLiteral("文件“%1”第%2行有误：%3").arg(filePath).arg(lineIndex + 1).arg(reason);
}

int nextUserFormulaId(const QStringList& lines, const QString& filePath) {
    QSet<int> used;
    for (int i = 0; i < lines.size(); ++i) {
        const UserLineKind kind = userLineKind(lines[i]);
        if (kind == UserLineKind::Comment || kind == UserLineKind::Blank)
            continue;
        // A deleted-formulas line passes through here too; its 0 lies below the range searched and
        // does no harm.
        const QString first = trimText(splitQuotedFields(lines[i]).value(0));
        bool ok = false;
        const int id = first.toInt(&ok);
        if (!ok)
            throw Error(malformedLineMessage(filePath, i, QStringLiteral("“%1”不是整数编号").arg(first)));
        used.insert(id);
    }
    // With 50001 and 50003 in use the result is 50002: gaps are filled, so the id of a removed
    // formula can be given out again.
    int id = 50001;
    while (used.contains(id))
        ++id;
    return id;
}

namespace {
// Free text on one line, quoted where it holds "|" or starts with a quote.
QString optionalField(const QString& text) {
    QString field = trimText(text);
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\t]+"));
    field.replace(breaks, QStringLiteral(" "));
    // Inner quotes are doubled: a|b becomes "a|b", and "x" y becomes """x"" y".
    if (field.contains(QLatin1Char('|')) || field.startsWith(QLatin1Char('"')))
        field = u'"' + QString(field).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return field;
}
} // namespace

QString userFormulaLine(const TFormulaObject& formula, const QString& province, const QString& city) {
    const bool styleTwo = FormulaType::styleOf(formula.Formula_Type) == FormulaType::Style::Two;
    const QStringList values{formula.id,
                             province,
                             city,
                             QString::number(formula.Formula_Type),
                             formula.a1,
                             styleTwo ? QString() : formula.c,
                             styleTwo ? formula.a1c : QString(),
                             formula.b,
                             formula.n};
    QStringList fields;
    for (const QString& value : values) {
        if (value.contains(QLatin1Char('|')))
            throw Error(QStringLiteral("“%1”含有字符“|”，无法保存").arg(value));
        fields << trimText(value);
    }
    // Optional fields after the nine, read by nothing that knows only nine: the source (10th), the stated
    // range (11th; a formula fitted at one return period states "P=2"), and for a modified catalogue formula
    // its title (12th) and area (13th), so that it keeps saying what it is. A field is written only up to the
    // last one that has a value: a formula without them keeps the nine-field line.
    const QString title = trimText(formula.A_title) == UserFormulaTitle ? QString() : formula.A_title;
    const QStringList optional{optionalField(formula.A_source), optionalField(formula.A_validity),
                               optionalField(title), optionalField(formula.A_Area)};
    qsizetype used = optional.size();
    while (used > 0 && optional[used - 1].isEmpty())
        --used;
    fields << optional.mid(0, used);
    return fields.join(QLatin1Char('|'));
}

int removeUserFormulaLines(QStringList& lines, const QString& id) {
    const QString wanted = trimText(id);
    int removed = 0;
    // Going backwards keeps the indexes of the lines still to be checked valid after a removal.
    for (int i = lines.size() - 1; i >= 0; --i) {
        if (userLineKind(lines[i]) == UserLineKind::Formula &&
            trimText(splitQuotedFields(lines[i]).value(0)) == wanted) {
            lines.removeAt(i);
            ++removed;
        }
    }
    return removed;
}

void addDeletedFormulaId(QStringList& lines, const QString& id) {
    for (QString& line : lines) {
        if (userLineKind(line) == UserLineKind::DeletedFormulas) {
            // The id joins the first such line because deletedFormulaIds() reads no other:
            // "0|1203" with id 77 becomes "0|1203|77".
            QStringList fields = splitQuotedFields(line);
            fields << id;
            line = fields.join(QLatin1Char('|'));
            return;
        }
    }
    lines << QStringLiteral("0|") + id;
}

bool removeDeletedFormulaId(QStringList& lines, const QString& id) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (userLineKind(lines[i]) != UserLineKind::DeletedFormulas)
            continue;
        QStringList fields = splitQuotedFields(lines[i]);
        // Ids are compared as readers compare them: as they stand.
        if (fields.removeAll(id) == 0 || fields.size() < 1)
            return false;
        if (fields.size() == 1)
            lines.removeAt(i);
        else
            lines[i] = fields.join(QLatin1Char('|'));
        return true;
    }
    return false;
}
