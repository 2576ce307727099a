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
    // Ranges the source states beside the condition, in the condition's syntax («P≥2|P≤100|T≥5|T≤1440»); they
    // choose nothing, the report and the chooser only show them.
    QString A_validity;
    // A catalogue formula (id below 50000) that a line of the user-formula file supersedes: the user changed
    // it, so the report and the chooser say so beside its catalogue title and source.
    bool userModified = false;
    QString A_显示公式;
    QString A_计算公式;
};

// The formulas of the selected city, in chooser order; the list owns its records and an entry's key is its
// id.
using FormulaList = std::vector<std::unique_ptr<TFormulaObject>>;
