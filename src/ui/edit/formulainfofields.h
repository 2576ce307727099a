#pragma once

#include "calc/formulainfo.h"
#include "catalogue/formulaobject.h"

#include <QWidget>

class QLineEdit;

// The add/modify dialog's rows for what the user states of a formula beside its coefficients: its title,
// its source (出处) and the P and t ranges it is valid for, saved in the user-formula file's optional
// fields so that the report shows them as it shows a catalogue formula's.
class FormulaInfoFields : public QWidget {
    Q_OBJECT

public:
    static const int Height = 100;

    explicit FormulaInfoFields(QWidget* parent);

    // Shows the record's title (none for "自定义"), source and stated range.
    void showFormula(const TFormulaObject& formula);
    // The pasted formula's single P ("P=2"), unless the user stated a range already.
    void offerPeriod(const TFormulaObject& pasted);
    // Writes title, source and stated range into `formula`. A stated range the rows cannot show (such as
    // "T>5") is kept as it was unless the rows were changed.
    void applyTo(TFormulaObject& formula) const;

    FormulaInfoTexts texts() const;
    QLineEdit* boxOf(FormulaInfoField field) const;
    QLineEdit* sourceBox() const { return m_source; }
    // Every box, in the order they are checked.
    QList<QLineEdit*> boxes() const;

private:
    void showRanges(const StatedRanges& ranges);

    QLineEdit* m_title = nullptr;
    QLineEdit* m_source = nullptr;
    QLineEdit* m_pLow = nullptr;
    QLineEdit* m_pHigh = nullptr;
    QLineEdit* m_tLow = nullptr;
    QLineEdit* m_tHigh = nullptr;
    QString m_shownValidity; // the record's, as given
};
