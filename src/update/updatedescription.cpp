#include "update/updatedescription.h"

#include "core/error.h"
#include "core/quotedfields.h"

namespace {
const QChar Separator = u'|';
const QChar Quote = u'"';

const QString End = QStringLiteral("@@@@");

// A field no description can carry: the reader cuts at the first "@@@@" and turns every CR LF into "|"
// before it looks at quotes.
void checkPublishable(const QString& field) {
    if (field.contains(End))
        throw Error(QStringLiteral("升级信息的字段“%1”含有“@@@@”，无法发布").arg(field));
    if (field.contains(QStringLiteral("\r\n")))
        throw Error(QStringLiteral("升级信息的字段“%1”含有换行，无法发布").arg(field));
}

// The last field is followed by "@@@@": unquoted, "support@" would read back as "support".
QString publishedField(const QString& field) {
    checkPublishable(field);
    // Plain fields stay unquoted. A quote in the middle needs no quoting, since only a leading one
    // starts a quoted field.
    if (!field.contains(Separator) && !field.contains(u'\r') && !field.contains(u'\n') &&
        !field.startsWith(Quote) && !field.endsWith(u'@'))
        return field;
    QString quoted = field;
    // The field a|b"c is published as "a|b""c", with the inner quote doubled.
    quoted.replace(Quote, QStringLiteral("\"\""));
    return Quote + quoted + Quote;
}
} // namespace

QString UpdateDescription::whatsNewText() const {
    QString text;
    for (const QString& line : whatsNewLines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QStringList splitDescriptionFields(const QString& body) {
    const qsizetype end = body.indexOf(End);
    // The empty list makes parseUpdateDescription throw, so a reply cut off before the mark is not
    // taken for a description.
    if (end < 0)
        return {};
    QString text = body.left(end);
    text.replace(QStringLiteral("\r\n"), QString(Separator));
    return splitQuotedFields(text);
}

UpdateDescription parseUpdateDescription(const QString& body) {
    const QStringList fields = splitDescriptionFields(body);
    if (fields.size() < 2)
        throw Error(QStringLiteral("升级信息不完整，缺少版本号或升级包地址"));
    UpdateDescription description;
    description.version = fields.at(0).trimmed();
    description.packageAddress = fields.at(1).trimmed();
    // Empty when there are exactly two fields, which is valid.
    description.whatsNewLines = fields.mid(2);
    return description;
}

QString formatUpdateDescription(const UpdateDescription& description) {
    // The reader trims these two.
    for (const QString& field : {description.version, description.packageAddress}) {
        // Refused, because " 1.06" would come back as "1.06".
        if (field != field.trimmed())
            throw Error(QStringLiteral("升级信息的字段“%1”前后有空白，无法发布").arg(field));
    }
    QStringList fields{publishedField(description.version), publishedField(description.packageAddress)};
    for (const QString& line : description.whatsNewLines)
        fields << publishedField(line);
    return fields.join(Separator) + End;
}
