// Formula texts from any coefficients and type, "a1|c|a1c|b|n|type": BuildFormulaTexts never fails, and its
// calculation text, with P and t written in as the run does, evaluates to a value or Error.
#include "calc/formulatexts.h"
#include "calc/numbertext.h"
#include "calc/tformula.h"
#include "core/error.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList fields = text.split(u'|');
    TFormulaObject formula;
    formula.a1 = fields.value(0);
    formula.c = fields.value(1);
    formula.a1c = fields.value(2);
    formula.b = fields.value(3);
    formula.n = fields.value(4);
    formula.Formula_Type = fields.value(5).toInt();
    static_cast<void>(BuildFormulaTexts(formula));
    QString calculation = formula.A_计算公式;
    calculation.replace(u'T', GeneralNumberText(10, ExponentDigits::AsNeeded), Qt::CaseInsensitive);
    calculation.replace(u'P', GeneralNumberText(2, ExponentDigits::AsNeeded), Qt::CaseInsensitive);
    try {
        static_cast<void>(TFormula().Calc(calculation));
    } catch (const Error&) {
    }
    try {
        static_cast<void>(TFormula().Calc(cleanCalculationText(text)));
    } catch (const Error&) {
    }
    return 0;
}
