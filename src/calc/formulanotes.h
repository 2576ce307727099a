#pragma once

#include "catalogue/formulaobject.h"

#include <QString>
#include <QStringList>
#include <memory>

// What a report and the chooser say about a formula beyond its coefficients: the ranges its source states
// (A_validity), a run outside them, and a title marked 【存疑】. A formula with neither adds nothing.

// The lines of the formula block after "适用地区：": the "适用条件：" line when the formula has a condition
// or stated ranges (the title, then the stated ranges); when the user chose the formula by hand and P or t
// lies outside what its condition and stated ranges allow, «注意：P 超出本公式适用范围（P=2年）» and
// «注意：t 超出本公式适用范围（t 5～1440分钟）»; for a 【存疑】 formula, the note that its coefficients are
// not yet checked against the official text.
QStringList formulaReportNotes(const TFormulaObject& formula, double P, double t, bool chosenByHand);

// What those notes say after "注意：" for a formula chosen by hand at P and t, P's first: «P
// 超出本公式适用范围 （P=2年）», «t 超出本公式适用范围（t 5～1440分钟）»; none when both lie within its
// condition and stated ranges (or they state none). The one decision the report and the tables both take.
QStringList rangeWarnings(const TFormulaObject& formula, double P, double t);

// The same decision with the formula's condition and stated ranges read once: a table, a storm or a worksheet
// asks at thousands of points.
class FormulaRangeWarnings {
public:
    explicit FormulaRangeWarnings(const TFormulaObject& formula);
    QStringList at(double P, double t) const; // rangeWarnings(formula, P, t)

private:
    struct Ranges;
    std::shared_ptr<const Ranges> m_ranges; // null: the formula states no range
};

// The same notes on one line for the chooser's hint and the formula list, run-independent:
// «适用范围：P 2～100年，t 5～1440分钟；【存疑】系数尚未与官方原文核对», and «本公式经用户修改» for a
// modified catalogue formula. Empty when there are none.
QString formulaNoteText(const TFormulaObject& formula);

// The ranges of a condition text in words: «P≥2|P≤100|T>5» -> «P 2～100年，t>5分钟». Parts that cannot be
// read are left out.
QString rangeText(const QString& condition);
