/*
 * Translates between the list indexes of the add/modify dialog and the type code stored with a
 * formula, and derives the preview's texts from the same indexes. Encoding adds one code from each
 * list, while decoding tests the bits and falls back to the previous indexes. The order of the
 * code tables, the indexes set when decoding and the comparisons in the preview must agree.
 */
#include "ui/edit/formulachoices.h"

#include "catalogue/formulatype.h"

namespace {
// The position in each table is the list index, so reordering an entry changes the code written
// for a choice.
const int TypeCodes[] = {FormulaType::QuantityQ, FormulaType::QuantityIPerMin, FormulaType::QuantityIPerHour};
const int StyleCodes[] = {FormulaType::StyleOne, FormulaType::StyleTwo};
const int LogarithmCodes[] = {FormulaType::LogCommon, FormulaType::LogNatural};

// An index outside the table, such as the -1 of a list with no selection, adds 0, which leaves
// that part of the type code unset.
int codeAt(const int* codes, int count, int index) {
    return index >= 0 && index < count ? codes[index] : 0;
}
} // namespace

int formulaTypeCode(const FormulaChoices& choices) {
    return codeAt(TypeCodes, 3, choices.type) + codeAt(StyleCodes, 2, choices.style) +
           codeAt(LogarithmCodes, 2, choices.logarithm);
}

FormulaChoices choicesForTypeCode(int type, const FormulaChoices& previous) {
    using namespace FormulaType;
    FormulaChoices choices = previous;
    if (type & StyleOne)
        choices.style = 0;
    else if (type & StyleTwo)
        choices.style = 1;

    // The unit counts only together with its symbol: a code with a unit bit but neither symbol bit
    // keeps the previous type.
    if ((type & SymbolI) && (type & UnitMask) == UnitMillimetrePerHour)
        choices.type = 2;
    else if ((type & SymbolI) && (type & UnitMillimetrePerMinute))
        choices.type = 1;
    else if ((type & SymbolQ) && (type & UnitLitrePerSecondHectare))
        choices.type = 0;

    if (type & LogCommon)
        choices.logarithm = 0;
    else if (type & LogNatural)
        choices.logarithm = 1;
    return choices;
}

PreviewTexts previewTexts(const FormulaChoices& choices) {
    PreviewTexts texts;
    const bool styleTwo = choices.style == 1;
    texts.leftBracket = styleTwo ? QStringLiteral(" + ") : QStringLiteral("(1+");
    texts.rightBracket = styleTwo ? QString() : QStringLiteral(")");
    if (choices.type == 0) {
        texts.symbol = QStringLiteral("q=");
        texts.a1Placeholder = QStringLiteral("167A1");
        // Style two adds the C term to A1 outside any bracket, so for q it carries the factor 167
        // itself. In style one C stands inside "(1+", where the factor before the bracket already
        // covers it.
        texts.cPlaceholder = styleTwo ? QStringLiteral("167A1C") : QStringLiteral("C");
        texts.changesTooltips = true;
    } else {
        texts.symbol = QStringLiteral("i=");
        texts.a1Placeholder = QStringLiteral("A1");
        texts.cPlaceholder = QStringLiteral("C");
    }
    texts.logarithm = choices.logarithm == 1 ? QStringLiteral("lnP") : QStringLiteral("lgP");
    return texts;
}
