#pragma once

#include "catalogue/formulaobject.h"

#include <QList>
#include <QPair>
#include <QStringList>

class CatalogueDatabase;
class NameOrder;

// Merging the catalogue with the user-formula lines. A malformed line a step needs stops it there, with a
// message naming the file, the line and what is wrong; filePath is the user-formula file's path for it.

// What a loading step built, and the message of the malformed line that stopped it (empty when none did): the
// list then holds what was built before that line, the catalogue's part always among it.
template <typename T> struct LoadedUpToFailure {
    T value;
    QString failure;
};

// The name lists are sorted by the collation; `order`, when given, has it worked out for the catalogue's
// names.

// LoadProvinceNames: catalogue provinces plus the provinces of the user formula lines, sorted.
LoadedUpToFailure<QStringList> mergeProvinceNamesUpToFailure(const QStringList& catalogueProvinces,
                                                             const QStringList& userLines,
                                                             const QString& filePath,
                                                             const NameOrder* order = nullptr);
// LoadCityNames: cities with at least one catalogue formula not deleted, plus the user formulas' cities,
// sorted.
LoadedUpToFailure<QStringList>
mergeCityNamesUpToFailure(const QList<QPair<QString, QString>>& catalogueCityIds, const QString& province,
                          const QStringList& userLines, const QString& filePath,
                          const NameOrder* order = nullptr);
// LoadCityFormulas: catalogue formulas in prior order, superseded by user lines of the same id (moved to the
// end, titled "自定义"), the later line of an id winning; then the deleted ids are removed. A malformed line
// stops it before the deleted ids are removed.
LoadedUpToFailure<FormulaList> mergeCityFormulasUpToFailure(FormulaList catalogueFormulas,
                                                            const QString& province, const QString& city,
                                                            const QStringList& userLines,
                                                            const QString& filePath);

// The same, throwing Error with the malformed line's message instead.
QStringList mergeProvinceNames(const QStringList& catalogueProvinces, const QStringList& userLines,
                               const QString& filePath, const NameOrder* order = nullptr);
QStringList mergeCityNames(const QList<QPair<QString, QString>>& catalogueCityIds, const QString& province,
                           const QStringList& userLines, const QString& filePath,
                           const NameOrder* order = nullptr);
FormulaList mergeCityFormulas(FormulaList catalogueFormulas, const QString& province, const QString& city,
                              const QStringList& userLines, const QString& filePath);

// With the catalogue's rows read from the open database; its errors and malformed lines are thrown.
QStringList loadProvinceNames(const CatalogueDatabase& catalogue, const QStringList& userLines,
                              const QString& filePath, const NameOrder* order = nullptr);
QStringList loadCityNames(const CatalogueDatabase& catalogue, const QString& province,
                          const QStringList& userLines, const QString& filePath,
                          const NameOrder* order = nullptr);
FormulaList loadCityFormulas(const CatalogueDatabase& catalogue, const QString& province, const QString& city,
                             const QStringList& userLines, const QString& filePath);
