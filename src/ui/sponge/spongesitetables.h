#pragma once

#include "calc/sponge/volumemethod.h"

#include <vector>

class QTableWidget;

// The window's surfaces and facilities tables, areas in m² as designers enter a site: read into the engine's
// items (an empty row is skipped) and filled from a file the engine read.

// Columns 名称, 面积 (m²), 雨量径流系数φ. Throws Error naming the table's row and column of a cell that is
// not a number or out of range.
std::vector<SpongeSurface> surfacesOf(const QTableWidget& table);
void showSurfaces(QTableWidget& table, const std::vector<SpongeSurface>& surfaces);
// Columns 名称, 类型, 有效调蓄容积 (m³), 服务面积 (m²).
std::vector<SpongeFacility> facilitiesOf(const QTableWidget& table);
void showFacilities(QTableWidget& table, const std::vector<SpongeFacility>& facilities);

// Cells copied from a spreadsheet (tabs between columns, a line a row) written from the current cell on,
// rows added as needed; columns beyond the table's are dropped. No itemChanged: the caller computes once.
void pasteInto(QTableWidget& table, const QString& text);

// The headers of the two tables.
QStringList surfaceColumns();
QStringList facilityColumns();
