/*
 * Makes two texts for browsing a city: the formula count note and the return periods read from the
 * formulas' conditions.
 */
#include "ui/main/browsingtexts.h"

#include "calc/numbertext.h"
#include "core/error.h"
#include "core/textutil.h"

QString formulaCountNote(int formulaCount, bool automaticCity) {
    QString note = QStringLiteral("共包括%1个公式").arg(formulaCount);
    if (automaticCity)
        note += QStringLiteral(" [按P-t自动计算]");
    return note;
}

QStringList repeatYearPeriods(const FormulaList& formulas) {
    QStringList periods;
    for (const auto& formula : formulas) {
        // The prefix is skipped by position, unchecked; a condition of two characters or fewer
        // leaves an empty text and ends in the Error.
        const QString number = formula->A_condition.mid(2);
        bool ok = false;
        const double period = trimText(number).toDouble(&ok);
        if (!ok)
            throw Error(QStringLiteral("“%1”不是有效的数值").arg(number));
        periods << GeneralNumberText(period, ExponentDigits::AsNeeded);
    }
    return periods;
}
