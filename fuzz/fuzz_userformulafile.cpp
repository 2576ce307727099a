// The user-formula file from any bytes: a file that loads is merged, saved, loaded again and merged again,
// and both agree; a file that is refused is never written over.
#include "catalogue/formulaloading.h"
#include "catalogue/userformulafile.h"
#include "catalogue/userformulalines.h"
#include "core/error.h"
#include "fuzzcheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
const QString FileName = QStringLiteral("自定义暴雨强度公式.txt");

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two catalogue formulas that user lines may supersede or delete (ids 1 and 2).
FormulaList catalogueFormulas() {
    FormulaList formulas;
    for (const char* id : {"1", "2"}) {
        auto formula = std::make_unique<TFormulaObject>();
        formula->id = QString::fromLatin1(id);
        formula->a1 = QStringLiteral("2011");
        formula->Formula_Type = 4369;
        formulas.push_back(std::move(formula));
    }
    return formulas;
}

QString describe(const FormulaList& formulas) {
    QString text;
    for (const auto& f : formulas)
        text +=
            QStringList{f->id, f->a1, f->c, f->a1c, f->b, f->n, QString::number(f->Formula_Type), f->A_title}
                .join(u',') +
            u';';
    return text;
}

// Everything the program derives from the lines: provinces, their cities, the cities' formulas (or the
// message of the malformed line), the deleted ids and the next free id.
QStringList merged(const QStringList& lines) {
    QStringList result;
    try {
        const QStringList provinces = mergeProvinceNames({QStringLiteral("北京")}, lines, FileName);
        result << provinces.join(u',');
        for (const QString& province : provinces.mid(0, 6)) {
            const QStringList cities =
                mergeCityNames({{QStringLiteral("北京"), QStringLiteral("1")}}, province, lines, FileName);
            result << cities.join(u',');
            for (const QString& city : cities.mid(0, 6))
                result << describe(mergeCityFormulas(catalogueFormulas(), province, city, lines, FileName));
        }
    } catch (const Error& error) {
        result << error.message();
    }
    result << deletedFormulaIds(lines).join(u',');
    try {
        result << QString::number(nextUserFormulaId(lines, FileName));
    } catch (const Error& error) {
        result << error.message();
    }
    return result;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir* const folder = new QTemporaryDir; // one folder for the whole run
    const QString path = folder->filePath(FileName);
    const QByteArray bytes = fuzzBytes(data, size);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }

    UserFormulaFile first(path);
    try {
        first.load();
    } catch (const Error&) {
        first.lines() << QStringLiteral("50001|北京|北京|4369|1|0||2|0.5");
        bool saved = true;
        try {
            first.save();
        } catch (const Error&) {
            saved = false;
        }
        FUZZ_CHECK(!saved, QStringLiteral("a refused file was saved"));
        FUZZ_CHECK(readBytes(path) == bytes, QStringLiteral("a refused file was written over"));
        return 0;
    }
    const QStringList before = merged(first.lines());
    first.save();

    UserFormulaFile second(path);
    second.load();
    FUZZ_CHECK(second.lines() == first.lines(),
               first.lines().join(u'\n') + QStringLiteral("\n---\n") + second.lines().join(u'\n'));
    FUZZ_CHECK(second.encoding() == first.encoding(), QString::number(static_cast<int>(second.encoding())));
    FUZZ_CHECK(merged(second.lines()) == before, before.join(u'\n'));
    return 0;
}
