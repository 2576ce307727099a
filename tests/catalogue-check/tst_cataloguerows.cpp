// The rows themselves: options, ids, sources, type codes, and interval variables only where they are
// evaluated.
#include "buildsettings.h"
#include "builtcatalogue.h"
#include "catalogue/formulatype.h"
#include "checkgrid.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {
const QString ProgramVersion = QString::fromUtf8(BuildSettings::ProgramVersion);

// Coefficients holding P or T are interval variables: only the automatic paths evaluate them.
bool hasIntervalVariable(const TFormulaObject& formula) {
    // Matches the letter anywhere and in either case, so a coefficient such as "10+7lgP" counts
    // while a plain "11.591" does not.
    static const QRegularExpression variable(QStringLiteral("[PpTt]"));
    for (const QString* text : {&formula.a1, &formula.c, &formula.a1c, &formula.b, &formula.n})
        if (text->contains(variable))
            return true;
    return false;
}
} // namespace

// Checks the catalogue's rows as data, without calculating any q. The catalogue is built once in
// initTestCase, and the data function relies on it being there.
class CatalogueRows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void optionsHoldVersionAndUpdateDate();
    void idsAreUniqueIntegersBelowUserIds();
    void everyFormulaIsComplete_data();
    void everyFormulaIsComplete();

private:
    std::unique_ptr<BuiltCatalogue> m_catalogue;
};

void CatalogueRows::initTestCase() {
    m_catalogue = std::make_unique<BuiltCatalogue>();
}

void CatalogueRows::optionsHoldVersionAndUpdateDate() {
    const QStringList values = m_catalogue->optionValues();
    // QCOMPARE leaves the function on a mismatch, so the two indexed reads below are reached only
    // with exactly two values.
    QCOMPARE(values.size(), 2);
    QCOMPARE(values[0], ProgramVersion);
    // The text has to fit the pattern and also name a real day: 2023/02/30 is refused.
    QVERIFY2(QDate::fromString(values[1], QStringLiteral("yyyy/MM/dd")).isValid(),
             qPrintable(QStringLiteral("options row 2: \"%1\" is not a yyyy/MM/dd date").arg(values[1])));
}

// Ids are unique across the catalogue: the user-formula file hides and replaces catalogue formulas by id
// alone.
void CatalogueRows::idsAreUniqueIntegersBelowUserIds() {
    QStringList failures;
    QSet<QString> seen;
    for (const QString& id : m_catalogue->stormIds()) {
        bool ok = false;
        const int value = id.toInt(&ok);
        // Turning the number back into text catches spellings that toInt accepts: "007" reads as
        // 7, whose text "7" differs from the id. Both bounds are exclusive, so 1 and 49999 pass
        // while 0 and 50000 fail.
        if (!ok || value <= 0 || value >= 50000 || QString::number(value) != id)
            failures << QStringLiteral("storm id \"%1\": not a decimal integer from 1 to 49999").arg(id);
        // Comparing the texts is enough to find equal numbers, because the check above reports any
        // id that is not in its plain decimal form.
        if (seen.contains(id))
            failures << QStringLiteral("storm id %1: used by two formulas").arg(id);
        seen.insert(id);
    }
    // Each storm row should arrive in one city's list. A row that no city takes up makes this sum
    // smaller than the number of ids, and a formula listed under two cities makes it larger.
    int loaded = 0;
    for (const CatalogueEntry& city : m_catalogue->entries())
        loaded += static_cast<int>(city.formulas.size());
    if (loaded != m_catalogue->stormIds().size())
        failures << QStringLiteral("%1 storm rows, but the cities list %2 formulas")
                        .arg(m_catalogue->stormIds().size())
                        .arg(loaded);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void CatalogueRows::everyFormulaIsComplete_data() {
    // Adds one row per formula, with the entry and formula positions that the test fetches.
    addFormulaRows(*m_catalogue);
}

// Collects every gap of one formula before failing, so an incomplete row can be completed in one
// go.
void CatalogueRows::everyFormulaIsComplete() {
    QFETCH(int, entry);
    QFETCH(int, formula);
    const CatalogueEntry& city = m_catalogue->entries()[entry];
    const TFormulaObject& checked = *city.formulas[formula];
    const QString where = formulaName(checked, city.name());
    QStringList failures;

    if (checked.A_source.trimmed().isEmpty())
        failures << where + QStringLiteral(": no source publication");
    if (checked.A_title.trimmed().isEmpty())
        failures << where + QStringLiteral(": no title");
    const int type = checked.Formula_Type;
    // The one type number encodes four separate properties, and a code that leaves any of them
    // undetermined is reported.
    if (FormulaType::symbolOf(type) == FormulaType::Symbol::None ||
        FormulaType::unitOf(type) == FormulaType::Unit::None ||
        FormulaType::styleOf(type) == FormulaType::Style::None ||
        FormulaType::logarithmOf(type) == FormulaType::Logarithm::None)
        failures << where + QStringLiteral(": type %1 lacks a symbol, unit, style or logarithm").arg(type);
    // The style decides which coefficient is required: style one needs c and style two needs a1c.
    // The one belonging to the other style may stay blank, while a1, b and n are required for
    // both.
    if (FormulaType::styleOf(type) == FormulaType::Style::One && checked.c.trimmed().isEmpty())
        failures << where + QStringLiteral(": style one without c");
    if (FormulaType::styleOf(type) == FormulaType::Style::Two && checked.a1c.trimmed().isEmpty())
        failures << where + QStringLiteral(": style two without a1c");
    if (checked.b.trimmed().isEmpty() || checked.n.trimmed().isEmpty() || checked.a1.trimmed().isEmpty())
        failures << where + QStringLiteral(": a1, b or n is empty");
    // A formula with b = "10+7lgP" fails in a city without an automatic path or with calc_type 1.
    // The null test must come first, since calc_type is read through the pointer.
    if (hasIntervalVariable(checked) && (!city.autoCity || int(city.autoCity->calc_type) == 1))
        failures << where + QStringLiteral(": interval variables in a city that does not evaluate them "
                                           "(only calc_type 2, 3 and 4 do)");
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(CatalogueRows)
#include "tst_cataloguerows.moc"
