#pragma once

#include <QString>
#include <memory>
#include <vector>

// One intensity formula, from the catalogue or the user-formula file. Coefficients stay text as read.
class TFormulaObject {
public:
    QString id;
    QString a1;
    QString c;
    QString a1c;
    QString b;
    QString n;
    int Formula_Type = 0;
    QString A_Area;
    QString A_source;
    QString A_title;
    QString A_condition;
    QString A_显示公式;
    QString A_计算公式;
};

// The formulas of the selected city, in chooser order; the list owns its records and an entry's key is its
// id.
using FormulaList = std::vector<std::unique_ptr<TFormulaObject>>;
