/*
 * Builds one text line per province from the catalogue's city names, then counts the cities back
 * out of those lines for the summary text.
 */
#include "catalogue/cataloguecoverage.h"

#include "catalogue/cataloguedatabase.h"

namespace {
QString cityOf(const QString& entry) {
    // A name that begins with the bracket is kept whole, since cutting there would leave it empty.
    const qsizetype bracket = entry.indexOf(u'（');
    return bracket > 0 ? entry.left(bracket) : entry;
}
} // namespace

QStringList catalogueCoverageLines(const CatalogueDatabase& catalogue) {
    QStringList lines;
    for (const QString& province : catalogue.provinces()) {
        QStringList cities;
        for (const auto& [city, id] : catalogue.cityIdPairs(province)) {
            const QString name = cityOf(city);
            if (!cities.contains(name))
                cities << name;
        }
        lines << province + QStringLiteral("：") + cities.join(QStringLiteral("、"));
    }
    return lines;
}

QString catalogueCoverageText(const CatalogueDatabase& catalogue) {
    const QStringList lines = catalogueCoverageLines(catalogue);
    qsizetype cities = 0;
    // Cities are counted by their separators: a line with two "、" has three. This relies on city
    // names not containing that mark.
    for (const QString& line : lines)
        cities += line.count(QStringLiteral("、")) + 1;
    return QStringLiteral("内置数据库收有 %1 个省份、%2 个城市的公式：\n").arg(lines.size()).arg(cities) +
           lines.join(u'\n') +
           QStringLiteral(
               "\n不在其中的城市，内置数据库没有其公式：请按当地公布的公式用“添加”输入（可“粘贴公式”），"
               "并注明出处。\n");
}
