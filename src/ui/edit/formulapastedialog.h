#pragma once

#include "calc/formulaparse.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "粘贴公式": the pasted text in a box the user may correct, read again at every change; what was read shown
// as the formula text, its type and coefficients and q at two points for a sanity look, or why it cannot be
// read. "填入" is offered only for a reading the user has seen, and confirmed where the copy may have lost
// an exponent or lg; the dialog itself changes nothing.
class FormulaPasteDialog : public QDialog {
    Q_OBJECT

public:
    FormulaPasteDialog(QWidget* owner, const QString& pasted);

    // The last reading; usable() when "填入" closed the dialog.
    const PastedFormula& reading() const { return m_reading; }

private:
    void readText();
    void offerFill();

    PastedFormula m_reading;
    QPlainTextEdit* m_editText = nullptr;
    QLabel* m_labelFormula = nullptr;
    QLabel* m_labelCoefficients = nullptr;
    QLabel* m_labelMessage = nullptr;
    QCheckBox* m_checkConfirmed = nullptr;
    QPushButton* m_buttonFill = nullptr;
};
