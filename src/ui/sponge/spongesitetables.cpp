/*
 * Moves site data between the two tables and the engine's surface and facility items. Reading goes
 * row by row: empty rows are skipped, a name is required, and numbers pass through numberAt(),
 * where the first bad cell ends the reading with an Error. Areas are square metres in the table
 * and hectares in the items, so both directions convert. Filling and pasting block the table's
 * signals. The column numbers used here have to match the order of surfaceColumns() and
 * facilityColumns().
 */
#include "ui/sponge/spongesitetables.h"

#include "calc/decimaltext.h"
#include "calc/numbertext.h"
#include "calc/sponge/spongelimits.h"
#include "calc/sponge/spongetable.h"
#include "core/boundedread.h"
#include "core/error.h"

#include <QTableWidget>
#include <algorithm>

namespace {
constexpr double HectaresPerSquareMetre = 1e-4; // as the engine converts a column headed m²

QString cellOf(const QTableWidget& table, int row, int column) {
    // A cell never filled has no item; it reads as empty, as does one holding only spaces.
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text().trimmed() : QString();
}

bool rowIsEmpty(const QTableWidget& table, int row) {
    for (int column = 0; column < table.columnCount(); ++column) {
        if (!cellOf(table, row, column).isEmpty())
            return false;
    }
    return true;
}

double numberAt(const QTableWidget& table, int row, int column, double low, double high) {
    const QString name =
        table.horizontalHeaderItem(column) ? table.horizontalHeaderItem(column)->text() : QString();
    const QString text = cellOf(table, row, column);
    const std::optional<double> value = parseDecimal(text);
    if (!value)
        throw Error(QStringLiteral("%1第%2行的%3不是数：%4%5")
                        .arg(table.accessibleName())
                        .arg(row + 1)
                        .arg(name, shortQuote(text), numberTextHint(text)));
    // Both limits are allowed values. They are in the cell's own unit, as the message quotes them
    // beside the typed text.
    if (*value < low || *value > high)
        throw Error(QStringLiteral("%1第%2行的%3应在 %4～%5 之间：%6")
                        .arg(table.accessibleName())
                        .arg(row + 1)
                        .arg(name, shortestText(low), shortestText(high), shortQuote(text)));
    return *value;
}

QString nameAt(const QTableWidget& table, int row) {
    const QString name = cellOf(table, row, 0);
    if (name.isEmpty())
        throw Error(QStringLiteral("%1第%2行没有名称").arg(table.accessibleName()).arg(row + 1));
    return name;
}

void setRow(QTableWidget& table, int row, const QStringList& texts) {
    for (int column = 0; column < texts.size(); ++column)
        table.setItem(row, column, new QTableWidgetItem(texts[column]));
}

QString squareMetres(double hectares) {
    // 0.05 ha becomes 500 m²; rounding removes the small binary error the division can leave, so
    // that it is not shown.
    return shortestText(RoundHalfUp(hectares / HectaresPerSquareMetre, 6));
}
} // namespace

QStringList surfaceColumns() {
    return {QStringLiteral("名称"), QStringLiteral("面积 (m²)"), QStringLiteral("雨量径流系数φ")};
}

QStringList facilityColumns() {
    return {QStringLiteral("名称"), QStringLiteral("类型"), QStringLiteral("有效调蓄容积 (m³)"),
            QStringLiteral("服务面积 (m²)")};
}

std::vector<SpongeSurface> surfacesOf(const QTableWidget& table) {
    std::vector<SpongeSurface> surfaces;
    // The limit is converted to m² because the check comes before the conversion to hectares: 5000
    // typed is tested as 5000, then stored as 0.5.
    const double maxM2 = SpongeLimits::MaxAreaHa / HectaresPerSquareMetre;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (rowIsEmpty(table, row))
            continue;
        SpongeSurface surface;
        surface.name = nameAt(table, row);
        surface.areaHa = numberAt(table, row, 1, 0, maxM2) * HectaresPerSquareMetre;
        surface.phi = numberAt(table, row, 2, 0, 1);
        // The table's own row, counted from 1 with skipped rows included: with row 2 blank, the
        // second surface gets row 3.
        surface.row = row + 1;
        surfaces.push_back(surface);
    }
    return surfaces;
}

void showSurfaces(QTableWidget& table, const std::vector<SpongeSurface>& surfaces) {
    // Keeps itemChanged from firing for each cell written.
    const QSignalBlocker quiet(&table);
    table.setRowCount(int(surfaces.size()) + 1); // a blank row to type the next one
    for (int row = 0; row < int(surfaces.size()); ++row) {
        const SpongeSurface& surface = surfaces[std::size_t(row)];
        setRow(table, row, {surface.name, squareMetres(surface.areaHa), shortestText(surface.phi)});
    }
}

std::vector<SpongeFacility> facilitiesOf(const QTableWidget& table) {
    std::vector<SpongeFacility> facilities;
    const double maxM2 = SpongeLimits::MaxAreaHa / HectaresPerSquareMetre;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (rowIsEmpty(table, row))
            continue;
        SpongeFacility facility;
        facility.name = nameAt(table, row);
        // Taken as typed, without a check here, so it may be empty.
        facility.kind = cellOf(table, row, 1);
        facility.volumeM3 = numberAt(table, row, 2, 0, SpongeLimits::MaxFacilityVolumeM3);
        facility.servedHa = numberAt(table, row, 3, 0, maxM2) * HectaresPerSquareMetre;
        facility.row = row + 1;
        facilities.push_back(facility);
    }
    return facilities;
}

void showFacilities(QTableWidget& table, const std::vector<SpongeFacility>& facilities) {
    const QSignalBlocker quiet(&table);
    table.setRowCount(int(facilities.size()) + 1);
    for (int row = 0; row < int(facilities.size()); ++row) {
        const SpongeFacility& facility = facilities[std::size_t(row)];
        setRow(
            table, row,
            {facility.name, facility.kind, shortestText(facility.volumeM3), squareMetres(facility.servedHa)});
    }
}

void pasteInto(QTableWidget& table, const QString& text) {
    // With no current cell Qt gives -1, and pasting then starts at the first row and column.
    const int top = std::max(table.currentRow(), 0);
    const int left = std::max(table.currentColumn(), 0);
    QStringList lines = text.split(u'\n');
    // Copied text often ends with a line break, which would otherwise write an extra empty row.
    // Blank lines between filled ones stay, so the rows keep their places.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return;
    const QSignalBlocker quiet(&table);
    // Pasting 3 lines at row index 2 ends at index 4: a table of 5 rows grows to 6, one of 6 is
    // left as it is.
    if (top + lines.size() >= table.rowCount())
        table.setRowCount(top + int(lines.size()) + 1); // and a blank row to type the next one
    for (int r = 0; r < lines.size(); ++r) {
        QString line = lines[r];
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Empty cells between tabs are kept, so later cells stay in their columns; they also
        // overwrite what the table held there.
        const QStringList cells = line.split(u'\t');
        for (int c = 0; c < cells.size() && left + c < table.columnCount(); ++c)
            table.setItem(top + r, left + c, new QTableWidgetItem(cells[c].trimmed()));
    }
}
