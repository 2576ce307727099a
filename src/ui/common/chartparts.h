#pragma once

#include <Qt>

class QChart;
class QString;
class QValueAxis;

// No series, axes or title: nothing on show that the inputs no longer give.
void clearChart(QChart* chart);

// A value axis from 0 to a rounded maximum (1 when there is none), labels as short as the numbers.
QValueAxis* addValueAxis(QChart* chart, const QString& title, Qt::Alignment alignment, double maximum);
