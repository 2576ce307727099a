/*
 * Runs one command of the program and turns what happens into a CliOutcome: an exit code, the text
 * to print and the message. runCliCommand picks the command by its word and catches the faults it
 * throws. The report command takes its formula either from the catalogue or from the options, and
 * both ways meet in runAndReport. Where the catalogue is read here, a session is opened first and
 * the outcome passes through withSessionWarnings last.
 */
#include "cli/clicommands.h"

#include "calc/formulaentrytext.h"
#include "calc/formulanotes.h"
#include "calc/formulatexts.h"
#include "calc/numbertext.h"
#include "calc/rundocument.h"
#include "calc/tformula.h"
#include "catalogue/cataloguecoverage.h"
#include "cli/clidocument.h"
#include "cli/clifit.h"
#include "cli/cliparse.h"
#include "cli/clipipes.h"
#include "cli/clisource.h"
#include "cli/clisponge.h"
#include "cli/clistorage.h"
#include "cli/clistorm.h"
#include "cli/clitable.h"
#include "core/boundedread.h"
#include "core/deviceoutput.h"
#include "core/error.h"
#include "core/memoryfault.h"

namespace {
const QStringList FormulaOptions{"type", "a1", "c", "a1c", "b", "n"};
const QStringList ParameterOptions{"P", "t", "k", "F", "psi"};

// Ends the text with a line break, but an empty list gives no text at all instead of one blank
// line.
QString lines(const QStringList& texts) {
    return texts.isEmpty() ? QString() : texts.join(u'\n') + u'\n';
}

// The command and its options as a message names them, "命令 table（--P 1,2,3,…）", at most some sixty
// characters of what was given.
QString askedText(const CliArguments& arguments) {
    // Options come in key order, not as typed, and the words follow them: "table 5 --t 10 --P 2"
    // is told as "--P 2 --t 10 5".
    QStringList options;
    for (auto it = arguments.options.cbegin(); it != arguments.options.cend(); ++it)
        options << QStringLiteral("--%1 %2").arg(it.key(), it.value());
    options << arguments.words;
    const QString given = shortQuote(options.join(u' '));
    return given.isEmpty() ? QStringLiteral("命令 %1").arg(arguments.command)
                           : QStringLiteral("命令 %1（%2）").arg(arguments.command, given);
}

CliOutcome failure(int exitCode, const QString& message) {
    return {exitCode, {}, message + u'\n'};
}

// The count leaves out the command word: "eval 1+2" has one word, while "eval 1 + 2" has three and
// is refused.
void expectWords(const CliArguments& arguments, qsizetype count) {
    if (arguments.words.size() != count)
        throw UsageError{QStringLiteral("命令 %1 的参数个数不对").arg(shortQuote(arguments.command))};
}

// Values travel as the text that was given, the defaults too, and nothing is parsed here. The
// formulas, the chosen entry and the work formula are left for the caller to fill in before the
// run.
RunInputs parameterInputs(const CliArguments& arguments, const TextWidthFunction& textWidth) {
    RunInputs inputs;
    inputs.parameters.repeatYear = arguments.value("P", "2");
    inputs.parameters.stormTime = arguments.value("t", "10");
    inputs.parameters.flowK = arguments.value("k", "1");
    inputs.parameters.flowArea = arguments.value("F", "500");
    inputs.parameters.runoffCoefficient = arguments.value("psi", "0.65");
    inputs.textWidth = textWidth;
    inputs.conversion = arguments.conversion;
    return inputs;
}

// A rejected parameter gets the usage exit code; the two statuses that break out of the switch
// share the general failure code.
CliOutcome reportOutcome(const RunResult& result) {
    switch (result.status) {
    case RunStatus::Completed:
        return {CliExit::Success, result.report, {}};
    case RunStatus::ParameterRejected:
        return failure(CliExit::Usage, result.message);
    case RunStatus::Failed:
    case RunStatus::NoReport:
        break;
    }
    return failure(CliExit::Failure, result.message);
}

// The run's report, and with --docx or --pdf its 计算书 beside it.
CliOutcome runAndReport(const CliArguments& arguments, const RunInputs& inputs,
                        const QString& programFolder) {
    // Documents are written only for a completed run and before the report is returned. If writing
    // throws, the report is not printed and the user sees the error alone.
    const RunResult result = runCalculation(inputs);
    if (result.status == RunStatus::Completed && wantsDocument(arguments))
        writeDocuments(arguments, runReportDocument(inputs, result, titleBlockOf(arguments)), programFolder);
    return reportOutcome(result);
}

// Runs the calculation on a formula of the catalogue. The inputs hold pointers to formulas, to
// work and to the session's database, so these locals must stay alive until runAndReport returns.
CliOutcome reportForCity(const CliArguments& arguments, const TextWidthFunction& textWidth,
                         const QString& programFolder) {
    checkOptions(arguments,
                 ParameterOptions + documentOptions() + QStringList{"province", "city", "formula"});
    // One of the two is enough to lead here from runReportCommand, so a missing one has to be
    // named before either is used.
    for (const char* name : {"province", "city"}) {
        if (!arguments.has(name))
            throw UsageError{QStringLiteral("命令 %1 需要选项 --%2").arg(arguments.command, name)};
    }
    const QString province = arguments.value("province");
    const QString city = arguments.value("city");
    const auto session = openCatalogueSession(programFolder);
    // The province is checked first because the cities are asked for by province.
    requireListed(session->provinces(), province, QStringLiteral("省份"));
    requireListed(session->cities(province), city, QStringLiteral("城市"));
    FormulaList formulas = session->formulas(province, city);
    TFormulaObject work;

    RunInputs inputs = parameterInputs(arguments, textWidth);
    inputs.province = province;
    inputs.city = city;
    inputs.cityFormulas = &formulas;
    inputs.chosenEntry = chosenEntry(arguments, formulas.size());
    inputs.catalogue = session->database();
    inputs.workFormula = &work;
    return withSessionWarnings(runAndReport(arguments, inputs, programFolder), *session);
}

// Runs the calculation on a formula typed in the options. It becomes a list of one, which is why
// the chosen entry is 0, and province, city and catalogue keep the defaults of RunInputs.
CliOutcome reportForInlineFormula(const CliArguments& arguments, const TextWidthFunction& textWidth,
                                  const QString& programFolder) {
    checkOptions(arguments, FormulaOptions + ParameterOptions + documentOptions() +
                                QStringList{"source", "area", "condition", "title"});
    FormulaList formulas;
    formulas.push_back(inlineFormula(arguments));
    TFormulaObject work;
    RunInputs inputs = parameterInputs(arguments, textWidth);
    inputs.cityFormulas = &formulas;
    inputs.chosenEntry = 0;
    inputs.workFormula = &work;
    return runAndReport(arguments, inputs, programFolder);
}
} // namespace

// A wrong number of words leaves as UsageError because that check stands outside the try; an Error
// from the expression becomes a failure outcome here.
CliOutcome runEvalCommand(const CliArguments& arguments) {
    expectWords(arguments, 1);
    try {
        const double value = TFormula().Calc(arguments.words.first());
        return {CliExit::Success, GeneralNumberText(value, ExponentDigits::AsNeeded) + u'\n', {}};
    } catch (const Error& error) {
        return failure(CliExit::Failure, error.message());
    } catch (const std::bad_alloc&) {
        return failure(CliExit::Failure, outOfMemoryText(askedText(arguments)));
    }
}

CliOutcome runTextsCommand(const CliArguments& arguments) {
    expectWords(arguments, 0);
    checkOptions(arguments, FormulaOptions);
    const std::unique_ptr<TFormulaObject> formula = inlineFormula(arguments);
    // Fills in the two texts on the formula that the next line reads, so it has to come first.
    BuildFormulaTexts(*formula);
    return {CliExit::Success, lines({formula->A_显示公式, formula->A_计算公式}), {}};
}

CliOutcome runReportCommand(const CliArguments& arguments, const TextWidthFunction& textWidth,
                            const QString& programFolder) {
    expectWords(arguments, 0);
    // Catalogue options win over --type, but giving both does not pass: reportForCity does not
    // allow type, so checkOptions refuses it.
    if (arguments.has("province") || arguments.has("city"))
        return reportForCity(arguments, textWidth, programFolder);
    if (arguments.has("type"))
        return reportForInlineFormula(arguments, textWidth, programFolder);
    throw UsageError{QStringLiteral("report 需要 --province 与 --city，或以 --type 等给出的公式")};
}

CliOutcome runListCommand(const CliArguments& arguments, const QString& programFolder) {
    checkOptions(arguments, {});
    const QString what = arguments.words.value(0);
    // Words expected, counting the subject: "cities" takes a province, so 2. No word gives an
    // empty subject and -1, as an unknown one does.
    const qsizetype expected = what == u"provinces" || what == u"coverage" ? 1
                               : what == u"cities"                         ? 2
                               : what == u"formulas"                       ? 3
                                                                           : -1;
    if (expected < 0 || arguments.words.size() != expected)
        throw UsageError{QStringLiteral("用法: list provinces | coverage | cities 省 | formulas 省 市")};

    const auto session = openCatalogueSession(programFolder);
    if (what == u"coverage" && session->database())
        return withSessionWarnings({CliExit::Success, catalogueCoverageText(*session->database()), {}},
                                   *session);
    const QStringList provinces = session->provinces();
    QStringList names;
    if (what == u"provinces") {
        names = provinces;
    } else {
        const QString& province = arguments.words[1];
        requireListed(provinces, province, QStringLiteral("省份"));
        names = session->cities(province);
        if (what == u"formulas") {
            const QString& city = arguments.words[2];
            requireListed(names, city, QStringLiteral("城市"));
            const FormulaList formulas = session->formulas(province, city);
            // Until here the list held the cities, for checking the name; it is emptied to take
            // the entries.
            names.clear();
            for (std::size_t i = 0; i < formulas.size(); ++i) {
                const QString note = formulaNoteText(*formulas[i]);
                // Entries are numbered from 1, so index 0 shows as 1; the note follows only when
                // there is one.
                names << formulaEntryText(int(i) + 1, formulas[i]->A_title) +
                             (note.isEmpty() ? QString() : QStringLiteral("  注：") + note);
            }
        }
    }
    return withSessionWarnings({CliExit::Success, lines(names), {}}, *session);
}

CliOutcome runCliCommand(const CliArguments& arguments, const TextWidthFunction& textWidth,
                         const QString& programFolder, CliOutput& output) {
    const QString& command = arguments.command;
    try {
        // No command word is a fault: the help goes into the message field with the usage code,
        // while "help" puts the same text in the output.
        if (command.isEmpty())
            return {CliExit::Usage, {}, helpText()};
        if (command == u"help")
            return {CliExit::Success, helpText(), {}};
        if (command == u"eval")
            return runEvalCommand(arguments);
        if (command == u"texts")
            return runTextsCommand(arguments);
        if (command == u"report")
            return runReportCommand(arguments, textWidth, programFolder);
        if (command == u"list")
            return runListCommand(arguments, programFolder);
        if (command == u"fit")
            return runFitCommand(arguments, programFolder, output);
        if (command == u"table")
            return runTableCommand(arguments, programFolder, output);
        if (command == u"storm")
            return runStormCommand(arguments, programFolder, output);
        if (command == u"pipes")
            return runPipesCommand(arguments, programFolder, output);
        if (command == u"sponge")
            return runSpongeCommand(arguments, programFolder);
        if (command == u"storage")
            return runStorageCommand(arguments, programFolder);
        if (command == u"parse-formula")
            return runParseFormulaCommand(arguments);
        return {CliExit::Usage, {}, QStringLiteral("未知命令：%1\n\n").arg(shortQuote(command)) + helpText()};
    } catch (const UsageError& usage) {
        return failure(CliExit::Usage, usage.message);
    } catch (const WriteError& error) {
        // An exception can arrive after part of a long output has gone to output.out. That part is
        // not taken back, so the exit code and the message are what tell that it is incomplete.
        return failure(CliExit::Failure, standardOutputFailure(error));
    } catch (const Error& error) {
        return failure(CliExit::Failure, error.message());
    } catch (const std::bad_alloc&) {
        return failure(CliExit::Failure, outOfMemoryText(askedText(arguments)));
    }
}
