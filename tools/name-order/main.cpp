// name-order OUTPUT STORM_CSV: writes the province and city names of the catalogue's formulas in the order of
// the Chinese collation the program sorts its lists by, with the ICU version that made the order.
#include "catalogue/nameordertext.h"
#include "csvreader.h"

#include <QCollator>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {
// Finds both columns by their header names, so their order in the CSV does not matter, and returns
// provinces and cities mixed in one list, in the order first met.
QStringList catalogueNames(const QString& csvPath) {
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + csvPath.toStdString());
    const std::vector<CsvRecord> records = parseCsv(QString::fromUtf8(file.readAll()));
    // Must come before the header lookup, since front() on an empty vector is undefined.
    if (records.empty())
        throw std::runtime_error("no header in " + csvPath.toStdString());
    const int province = int(records.front().fields.indexOf(QStringLiteral("province")));
    const int city = int(records.front().fields.indexOf(QStringLiteral("city")));
    if (province < 0 || city < 0)
        throw std::runtime_error("no province or city column in " + csvPath.toStdString());
    QStringList names;
    // Record 0 is the header, so the data starts at 1.
    for (std::size_t i = 1; i < records.size(); ++i) {
        const QStringList& fields = records[i].fields;
        // With province in column 2 and city in column 3, a record needs at least 4 fields; a
        // shorter one is skipped without a message.
        if (fields.size() > std::max(province, city))
            names << fields[province].trimmed() << fields[city].trimmed();
    }
    // Runs after trimming, so names that differ only in outer spaces count as one; the first
    // occurrence stays.
    names.removeDuplicates();
    return names;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: name-order OUTPUT STORM_CSV\n");
        return 2;
    }
    try {
        QStringList names = catalogueNames(QString::fromLocal8Bit(argv[2]));
        QCollator collator = nameCollator();
        // Stable, so names the collator holds equal keep their CSV order and the same input gives
        // the same output.
        std::stable_sort(names.begin(), names.end(), [&collator](const QString& a, const QString& b) {
            return collator.compare(a, b) < 0;
        });
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // run leaves an earlier output whole.
        QSaveFile output(QString::fromLocal8Bit(argv[1]));
        if (!output.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write " + std::string(argv[1]));
        output.write(nameOrderText(names, runningIcuVersion(), collator));
        // Also catches a failed write above: QSaveFile remembers the error and commit then returns
        // false.
        if (!output.commit())
            throw std::runtime_error("cannot write " + std::string(argv[1]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "name-order: %s\n", error.what());
        return 1;
    }
    return 0;
}
