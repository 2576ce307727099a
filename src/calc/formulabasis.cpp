/*
 * Turns a formula into labelled text lines and places them in a report document.
 * formulaStatementLines builds the lines, addStatementLines sorts them into formulas and
 * paragraphs by their label, and addFormulaBasis puts the selection's label before them and the
 * conversion note after them.
 */
#include "calc/formulabasis.h"

#include "calc/formulanotes.h"
#include "calc/formulatexts.h"

QStringList formulaStatementLines(const TFormulaObject& formula) {
    // The typeset text is built on a copy, because the formula passed in is const; the other parts
    // are read from the original.
    TFormulaObject typeset = formula;
    BuildFormulaTexts(typeset);
    const QList<QPair<QString, QString>> parts{{QStringLiteral("公式"), typeset.A_显示公式},
                                               {QStringLiteral("来源"), formula.A_source},
                                               {QStringLiteral("适用地区"), formula.A_Area},
                                               {QStringLiteral("适用条件"), formula.A_condition}};
    QStringList lines;
    for (const auto& [label, text] : parts) {
        if (!text.trimmed().isEmpty())
            lines << QStringLiteral("%1：%2").arg(label, text.trimmed());
    }
    // The notes carry their own wording, so they follow the labelled parts without a label.
    const QString notes = formulaNoteText(formula);
    if (!notes.isEmpty())
        lines << notes;
    return lines;
}

void addStatementLines(ReportDocument& document, const QStringList& lines) {
    for (const QString& line : lines) {
        // This prefix must stay equal to the first label of formulaStatementLines plus "：", or
        // formulas would come out as plain paragraphs.
        if (line.startsWith(QStringLiteral("公式：")))
            document.addFormula(line);
        else
            document.addParagraph(line);
    }
}

void addFormulaBasis(ReportDocument& document, const IntensitySource& source, const QStringList& usedTitles) {
    const IntensitySelection& selection = source.selection();
    document.addParagraph(QStringLiteral("所选公式：%1").arg(selection.label));
    if (!source.isAutomatic()) {
        if (const TFormulaObject* chosen = source.chosenFormula())
            addStatementLines(document, formulaStatementLines(*chosen));
    } else if (usedTitles.isEmpty()) {
        document.addFormula(QStringLiteral("公式：按P、t自动选择"));
    } else {
        document.addParagraph(QStringLiteral("按P、t自动选择公式，所用公式如下："));
        const FormulaList* formulas = selection.formulas.get();
        for (qsizetype i = 0; i < usedTitles.size(); ++i) {
            document.addParagraph(QStringLiteral("[%1] %2").arg(i + 1).arg(usedTitles[i]));
            if (!formulas)
                continue;
            // The title is all that links a used formula to the list: the first match is stated,
            // and a title without a match keeps just its numbered line.
            for (const auto& candidate : *formulas) {
                if (candidate->A_title == usedTitles[i]) {
                    addStatementLines(document, formulaStatementLines(*candidate));
                    break;
                }
            }
        }
    }
    document.addParagraph(source.conversion().noteText());
}
