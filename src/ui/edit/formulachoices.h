#pragma once

#include <QString>

// The three lists of the add/modify dialog as item indexes: type (0 q, 1 i mm/min, 2 i mm/h), style (0
// 样式一, 1 样式二) and logarithm (0 lg, 1 ln).
struct FormulaChoices {
    int type = 0;
    int style = 0;
    int logarithm = 0;
};

// The type code written for the choices: e.g. q, style one, lg gives 17 + 256 + 4096 = 4369.
int formulaTypeCode(const FormulaChoices& choices);

// The choices that show a formula of type code `type`; a list whose bits match nothing keeps its index from
// `previous`. mm/h is tested before mm/min, since its unit bits hold the mm/min bit too.
FormulaChoices choicesForTypeCode(int type, const FormulaChoices& previous);

// What the preview shows for the choices. Tooltips are only given for the q type: the i types leave the
// boxes' tooltips as they were, so an empty optional means "keep".
struct PreviewTexts {
    QString symbol;       // Label_qi_1: "q=" or "i="
    QString leftBracket;  // Label_LeftBracket_1: "(1+" or " + "
    QString rightBracket; // Label_RightBracket_1: ")" or ""
    QString logarithm;    // Label_LGLN_1: "lgP" or "lnP"
    QString a1Placeholder;
    QString cPlaceholder;
    bool changesTooltips = false; // true: the tooltips become the placeholders
};
PreviewTexts previewTexts(const FormulaChoices& choices);
