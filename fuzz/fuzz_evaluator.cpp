// The expression evaluator on any text: a value or Error, nothing else.
#include "calc/tformula.h"
#include "core/error.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        static_cast<void>(TFormula().Calc(text));
    } catch (const Error&) {
    }
    return 0;
}
