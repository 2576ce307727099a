#pragma once

#include "calc/inputlimits.h"
#include "calc/intensitysource.h"
#include "catalogue/cataloguesession.h"
#include "cli/cliarguments.h"
#include "cli/clioutcome.h"

#include <QList>

// The formula choice of a command, as `report` takes it: --province 省 --city 市 [--formula K] from the
// catalogue (with the user-formula file), or a formula given inline with --type --a1 [--c] [--a1c] --b --n.
// Throws UsageError naming what is wrong.
IntensitySelection selectionFromArguments(const CliArguments& arguments, FormulaCatalogue& catalogue);

// The options selectionFromArguments reads, for checkOptions.
QStringList selectionOptions();

// The same choice written as one text, "省/市[/K]", as --compare takes it.
IntensitySelection selectionFromText(const QString& text, FormulaCatalogue& catalogue);

// An inline formula: --type 4369 --a1 2011 --c 0.811 --b 8 --n 0.711, as the add dialog would store it.
std::unique_ptr<TFormulaObject> inlineFormula(const CliArguments& arguments);

// The chooser entry K of --formula, 1-based; out of range is a usage fault.
int chosenEntry(const CliArguments& arguments, std::size_t formulaCount);

// Throws UsageError "没有找到<what>：<name>" when the name is not listed.
void requireListed(const QStringList& names, const QString& name, const QString& what);

// How many values a list option takes and the range of each.
struct NumberListLimits {
    FieldRange range;
    qsizetype maxCount = 0;
    QString countName; // "重现期" in "重现期最多 100 个"
};
NumberListLimits periodListLimits();
NumberListLimits durationListLimits();

// "1,2,5" → {1, 2, 5}: positive numbers separated by commas; the fallback when the option is absent.
// Throws UsageError naming the option and the text that is not a positive number, a value out of the range
// or a list longer than the limits allow.
QList<double> positiveNumberList(const CliArguments& arguments, const QString& name,
                                 const QList<double>& fallback, const NumberListLimits& limits);

// The built-in catalogue and the user-formula file beside the program, as the window reads them; malformed
// user lines are left out and warned about. Throws Error when the catalogue cannot be opened.
std::unique_ptr<CatalogueSession> openCatalogueSession(const QString& programFolder);

// The session's warnings ("出错：" and the message) put before the outcome's error output.
CliOutcome withSessionWarnings(CliOutcome outcome, const CatalogueSession& session);
