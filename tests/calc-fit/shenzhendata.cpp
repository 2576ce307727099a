/*
 * Supplies test data from two CSV files whose paths are fixed at compile time: depth tables by
 * zone and published formulas by zone and P. Each call reads its file afresh, and an unreadable
 * file throws. A table can also be turned into tab-separated text for paste input.
 */
#include "shenzhendata.h"

#include "csvreader.h"

#include <QFile>
#include <QTest>
#include <map>
#include <stdexcept>

namespace {
std::vector<CsvRecord> readCsv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path).toStdString());
    return parseCsv(QString::fromUtf8(file.readAll()));
}
} // namespace

QStringList shenzhenZones() {
    QStringList zones;
    for (const CsvRecord& record : readCsv(QStringLiteral(OFFICIAL_DEPTHS_CSV))) {
        const QString& zone = record.fields.value(1);
        if (record.lineNumber > 1 && !zones.contains(zone))
            zones << zone;
    }
    return zones;
}

// An unknown zone gives a table without points, not an error.
FitTable shenzhenDepthTable(const QString& zone) {
    FitTable table{FitUnit::Depth, {}, {}};
    for (const CsvRecord& record : readCsv(QStringLiteral(OFFICIAL_DEPTHS_CSV))) {
        if (record.lineNumber > 1 && record.fields.value(1) == zone)
            table.points.push_back(
                {record.fields[2].toDouble(), record.fields[3].toDouble(), record.fields[4].toDouble()});
    }
    return table;
}

TFormulaObject shenzhenSingleFormula(const QString& zone, double P) {
    // storm.csv: id,province,city,type,a1,c,a1c,b,n,area,source,title,condition,prior,citation
    const QString condition = QStringLiteral("P=%1").arg(P);
    for (const CsvRecord& record : readCsv(QStringLiteral(STORM_CSV))) {
        const QStringList& f = record.fields;
        if (f.value(2) == zone && f.value(3) == u"4369" && f.value(12) == condition) {
            TFormulaObject formula;
            formula.Formula_Type = 4369;
            formula.a1 = f[4];
            formula.c = f[5];
            formula.b = f[7];
            formula.n = f[8];
            formula.A_title = f[11];
            formula.A_condition = f[12];
            return formula;
        }
    }
    throw std::runtime_error(("no formula " + zone + u' ' + condition).toStdString());
}

QString wideText(const FitTable& table) {
    // The maps sort P and t in ascending order; a repeated pair keeps its last value.
    std::map<double, std::map<double, double>> cells;
    std::map<double, bool> durations;
    for (const FitPoint& point : table.points) {
        cells[point.P][point.t] = point.value;
        durations[point.t] = true;
    }
    // The corner label is literally P, a backslash and the letter t; the real tabs come from the
    // loop.
    QString text = QStringLiteral("P\\t");
    for (const auto& [t, unused] : durations)
        text += u'\t' + QString::number(t);
    for (const auto& [P, row] : cells) {
        text += u'\n' + QString::number(P);
        // Only the values present are written, so columns line up when every P has every duration.
        for (const auto& [t, value] : row)
            text += u'\t' + QString::number(value, 'f', 3);
    }
    return text + u'\n';
}
