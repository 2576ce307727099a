#pragma once

#include "formulaobject.h"

#include <QList>
#include <QPair>
#include <QStringList>

class CatalogueDatabase;
class NameOrder;

// Merging the catalogue with the user-formula lines. Every function throws Error naming the file and the line
// when a line it needs is malformed; fileName is the user-formula file's name for that message.

// The name lists are sorted by the collation; `order`, when given, has it worked out for the catalogue's
// names.

// LoadProvinceNames: catalogue provinces plus the provinces of the user formula lines, sorted.
QStringList mergeProvinceNames(const QStringList& catalogueProvinces, const QStringList& userLines,
                               const QString& fileName, const NameOrder* order = nullptr);
// LoadCityNames: cities with at least one catalogue formula not deleted, plus the user formulas' cities,
// sorted.
QStringList mergeCityNames(const QList<QPair<QString, QString>>& catalogueCityIds, const QString& province,
                           const QStringList& userLines, const QString& fileName,
                           const NameOrder* order = nullptr);
// LoadCityFormulas: catalogue formulas in prior order, superseded by user lines of the same id (moved to the
// end, titled "自定义"), the later line of an id winning; then the deleted ids are removed.
FormulaList mergeCityFormulas(FormulaList catalogueFormulas, const QString& province, const QString& city,
                              const QStringList& userLines, const QString& fileName);

QStringList loadProvinceNames(const CatalogueDatabase& catalogue, const QStringList& userLines,
                              const QString& fileName, const NameOrder* order = nullptr);
QStringList loadCityNames(const CatalogueDatabase& catalogue, const QString& province,
                          const QStringList& userLines, const QString& fileName,
                          const NameOrder* order = nullptr);
FormulaList loadCityFormulas(const CatalogueDatabase& catalogue, const QString& province, const QString& city,
                             const QStringList& userLines, const QString& fileName);
