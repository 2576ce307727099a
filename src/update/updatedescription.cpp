#include "updatedescription.h"

#include "error.h"
#include "quotedfields.h"

namespace {
const QChar Separator = u'|';
const QChar Quote = u'"';

QString publishedField(const QString& field) {
    if (!field.contains(Separator) && !field.contains(u'\r') && !field.contains(u'\n') &&
        !field.startsWith(Quote))
        return field;
    QString quoted = field;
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
    const qsizetype end = body.indexOf(QStringLiteral("@@@@"));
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
    description.whatsNewLines = fields.mid(2);
    return description;
}

QString formatUpdateDescription(const UpdateDescription& description) {
    QStringList fields{publishedField(description.version), publishedField(description.packageAddress)};
    for (const QString& line : description.whatsNewLines)
        fields << publishedField(line);
    return fields.join(Separator) + QStringLiteral("@@@@");
}
