/*
 * Merges the user's formula lines into the province names, city names and formulas read from the
 * catalogue. The UpToFailure functions do the work: they walk the lines in file order and, at the
 * first malformed one, stop and return what they have with the error's text. The plain merge
 * functions wrap them and throw that text instead, and the load functions query the database first
 * and then merge. Lines are checked in stages, so a line is held to the full formula layout only
 * once its province and city match.
 */
#include "catalogue/formulaloading.h"

#include "catalogue/cataloguedatabase.h"
#include "catalogue/namelist.h"
#include "catalogue/userformulalines.h"
#include "core/error.h"
#include "core/textutil.h"

#include <algorithm>

namespace {
// The fields of a formula line, checked to have at least `needed` fields.
QStringList formulaFields(const QStringList& lines, int index, int needed, const QString& filePath) {
    // Callers may index fields 0 to needed - 1 without a check of their own; anything beyond that
    // has to be read with value().
    QStringList fields = splitQuotedFields(lines[index]);
    if (fields.size() < needed)
        throw Error(malformedLineMessage(
            filePath, index,
            QStringLiteral("应有%1个以“|”分隔的字段，只有%2个").arg(needed).arg(fields.size())));
    return fields;
}

bool isFormulaLine(const QString& line) {
    return userLineKind(line) == UserLineKind::Formula;
}

void removeById(FormulaList& formulas, const QString& id) {
    // Removes every formula with that id and does nothing when there is none. Matching is by exact
    // text, so "7" and "07" differ.
    formulas.erase(std::remove_if(formulas.begin(), formulas.end(),
                                  [&id](const std::unique_ptr<TFormulaObject>& f) { return f->id == id; }),
                   formulas.end());
}

// The pointer belongs to the list and is valid only until that formula is removed.
const TFormulaObject* findById(const FormulaList& formulas, const QString& id) {
    for (const std::unique_ptr<TFormulaObject>& formula : formulas) {
        if (formula->id == id)
            return formula.get();
    }
    return nullptr;
}

// Catalogue ids run from 1 to FirstUserFormulaId - 1. A user line with such an id is a changed
// catalogue formula; zero, negative numbers and text that is no number do not count.
bool isCatalogueId(const QString& id) {
    bool ok = false;
    const int number = id.toInt(&ok);
    return ok && number > 0 && number < FirstUserFormulaId;
}

void keepWhatTheLineLeavesOut(TFormulaObject& formula, const TFormulaObject& superseded) {
    // An empty field counts as left out, so a line cannot blank one of these four texts, only
    // replace it. The coefficients are not in the list: they are taken from the line as they
    // stand.
    for (auto field : {&TFormulaObject::A_source, &TFormulaObject::A_validity, &TFormulaObject::A_title,
                       &TFormulaObject::A_Area}) {
        if ((formula.*field).isEmpty())
            formula.*field = superseded.*field;
    }
}

// Discards the partial value on failure, for callers that want a complete merge or none.
template <typename T> T valueOrThrow(LoadedUpToFailure<T> loaded) {
    if (!loaded.failure.isEmpty())
        throw Error(loaded.failure);
    return std::move(loaded.value);
}
} // namespace

LoadedUpToFailure<QStringList> mergeProvinceNamesUpToFailure(const QStringList& catalogueProvinces,
                                                             const QStringList& userLines,
                                                             const QString& filePath,
                                                             const NameOrder* order) {
    SortedNameList names(order);
    for (const QString& province : catalogueProvinces)
        names.add(province);
    try {
        for (int i = 0; i < userLines.size(); ++i) {
            // Two fields are enough to read the province, so a line cut short after it still adds
            // its name here, even if it fails later when the formulas are merged.
            if (isFormulaLine(userLines[i]))
                names.add(trimText(formulaFields(userLines, i, 2, filePath)[1]));
        }
    } catch (const Error& error) {
        // The names added before the bad line are returned with the message; the non-empty text is
        // what marks the result as partial.
        return {names.names(), error.message()};
    }
    return {names.names(), QString()};
}

LoadedUpToFailure<QStringList>
mergeCityNamesUpToFailure(const QList<QPair<QString, QString>>& catalogueCityIds, const QString& province,
                          const QStringList& userLines, const QString& filePath, const NameOrder* order) {
    const QStringList deleted = deletedFormulaIds(userLines);
    SortedNameList names(order);
    for (const auto& [city, id] : catalogueCityIds) {
        // Checked per formula, not per city: with formulas 5 and 6, deleting 5 keeps the city
        // through 6. With both deleted, the name appears only if a user line below adds it.
        if (!deleted.contains(id))
            names.add(city);
    }
    try {
        for (int i = 0; i < userLines.size(); ++i) {
            if (!isFormulaLine(userLines[i]))
                continue;
            const QStringList fields = formulaFields(userLines, i, 2, filePath);
            if (trimText(fields[1]) != province)
                continue;
            // The third field is required only now, after the province matched, so a shorter line
            // of another province does not end the merge.
            names.add(trimText(formulaFields(userLines, i, 3, filePath)[2]));
        }
    } catch (const Error& error) {
        return {names.names(), error.message()};
    }
    return {names.names(), QString()};
}

LoadedUpToFailure<FormulaList> mergeCityFormulasUpToFailure(FormulaList formulas, const QString& province,
                                                            const QString& city, const QStringList& userLines,
                                                            const QString& filePath) {
    try {
        // Later lines win: each replaces whatever the list holds under its id, whether that came
        // from the catalogue or from an earlier line.
        for (int i = 0; i < userLines.size(); ++i) {
            if (!isFormulaLine(userLines[i]))
                continue;
            QStringList fields = formulaFields(userLines, i, 2, filePath);
            if (trimText(fields[1]) != province)
                continue;
            fields = formulaFields(userLines, i, 3, filePath);
            if (trimText(fields[2]) != city)
                continue;
            // The nine fields are demanded only of lines for this city. A line with four fields is
            // passed over while another city is loaded, but ends the merge for its own city with
            // "应有9个…只有4个".
            fields = formulaFields(userLines, i, 9, filePath);
            bool ok = false;
            const int type = trimText(fields[3]).toInt(&ok);
            // Thrown to the handler at the end of this function, which stops the merge at this
            // line and keeps the formulas before it.
            if (!ok)
                throw Error(malformedLineMessage(
                    filePath, i, QStringLiteral("公式类型“%1”不是整数").arg(trimText(fields[3]))));
            auto formula = std::make_unique<TFormulaObject>();
            formula->id = trimText(fields[0]);
            formula->Formula_Type = type;
            formula->a1 = trimText(fields[4]);
            formula->c = trimText(fields[5]);
            formula->a1c = trimText(fields[6]);
            formula->b = trimText(fields[7]);
            formula->n = trimText(fields[8]);
            // value() gives an empty text past the end, so a line with just the nine required
            // fields is accepted.
            formula->A_source = trimText(fields.value(9));    // optional: where the formula came from
            formula->A_validity = trimText(fields.value(10)); // optional: its stated range, e.g. "P=2"
            // The title the user gave (optional 12th field; none is "自定义"). A modified catalogue formula
            // also keeps its area (13th).
            formula->A_title = trimText(fields.value(11));
            if (isCatalogueId(formula->id)) {
                formula->A_Area = trimText(fields.value(12));
                formula->userModified = true;
                // Lines written before the title was kept say nothing of it: the record they supersede does.
                if (const TFormulaObject* superseded = findById(formulas, formula->id))
                    keepWhatTheLineLeavesOut(*formula, *superseded);
            }
            // Filled in last, so that a title taken from the superseded record is preferred to the
            // default one.
            if (formula->A_title.isEmpty())
                formula->A_title = UserFormulaTitle;
            // Removal comes before the append, or the new formula would be removed as well. The
            // replacement goes to the end of the list and does not take the old position.
            removeById(formulas, formula->id);
            formulas.push_back(std::move(formula));
        }
    } catch (const Error& error) {
        return {std::move(formulas), error.message()};
    }
    // Applied after all lines, so a deleted id is gone even if a formula line in the file carries
    // it, wherever that line stands.
    for (const QString& id : deletedFormulaIds(userLines))
        removeById(formulas, id);
    return {std::move(formulas), QString()};
}

QStringList mergeProvinceNames(const QStringList& catalogueProvinces, const QStringList& userLines,
                               const QString& filePath, const NameOrder* order) {
    return valueOrThrow(mergeProvinceNamesUpToFailure(catalogueProvinces, userLines, filePath, order));
}

QStringList mergeCityNames(const QList<QPair<QString, QString>>& catalogueCityIds, const QString& province,
                           const QStringList& userLines, const QString& filePath, const NameOrder* order) {
    return valueOrThrow(mergeCityNamesUpToFailure(catalogueCityIds, province, userLines, filePath, order));
}

FormulaList mergeCityFormulas(FormulaList formulas, const QString& province, const QString& city,
                              const QStringList& userLines, const QString& filePath) {
    // The list is moved through each call because it owns its formulas and cannot be copied; the
    // caller's list is given up even when this throws.
    return valueOrThrow(
        mergeCityFormulasUpToFailure(std::move(formulas), province, city, userLines, filePath));
}

QStringList loadProvinceNames(const CatalogueDatabase& catalogue, const QStringList& userLines,
                              const QString& filePath, const NameOrder* order) {
    return mergeProvinceNames(catalogue.provinces(), userLines, filePath, order);
}

QStringList loadCityNames(const CatalogueDatabase& catalogue, const QString& province,
                          const QStringList& userLines, const QString& filePath, const NameOrder* order) {
    // The same province goes to both calls: the query selects the catalogue's pairs by it, and the
    // merge selects the user lines by it.
    return mergeCityNames(catalogue.cityIdPairs(province), province, userLines, filePath, order);
}

FormulaList loadCityFormulas(const CatalogueDatabase& catalogue, const QString& province, const QString& city,
                             const QStringList& userLines, const QString& filePath) {
    // The query returns new records on each call, so the merge may change and remove them without
    // affecting the catalogue.
    return mergeCityFormulas(catalogue.cityFormulas(province, city), province, city, userLines, filePath);
}
