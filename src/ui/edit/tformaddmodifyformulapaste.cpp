// "粘贴公式" of the add/modify dialog: the paste reader's dialog and the filling of the boxes.
#include "ui/edit/tformaddmodifyformula.h"

#include "catalogue/formulatype.h"
#include "ui/edit/formulainfofields.h"
#include "ui/edit/formulapastedialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

void TFormAddModifyFormula::buildPasteButton() {
    m_buttonPaste = new QPushButton(QStringLiteral("粘贴公式"), this);
    m_buttonPaste->setObjectName(QStringLiteral("ButtonPasteFormula"));
    m_buttonPaste->setToolTip(QStringLiteral("读剪贴板中印刷或从 PDF、网页复制的公式，核对后填入"));
    const QRect typeList = m_comboType->geometry();
    m_buttonPaste->setGeometry(typeList.right() + 5, typeList.y(), PasteButtonWidth, typeList.height());
    // The type list comes before the button in the tab order, the style list after it.
    setTabOrder(m_comboType, m_buttonPaste);
    setTabOrder(m_buttonPaste, m_comboStyle);
    connect(m_buttonPaste, &QPushButton::clicked, this, &TFormAddModifyFormula::ButtonPasteFormulaClick);
}

void TFormAddModifyFormula::ButtonPasteFormulaClick() {
    FormulaPasteDialog dialog(this, QGuiApplication::clipboard()->text());
    if (dialog.exec() != QDialog::Accepted || !dialog.reading().usable())
        return;
    const TFormulaObject& read = dialog.reading().formula;
    setChoices(choicesForTypeCode(read.Formula_Type, choices()));
    ComboBoxType_YangShiChange();
    const bool styleTwo = FormulaType::styleOf(read.Formula_Type) == FormulaType::Style::Two;
    m_editA1->setText(read.a1);
    m_editC->setText(styleTwo ? read.a1c : read.c);
    m_editB->setText(read.b);
    m_editN->setText(read.n);
    // A formula printed for one P ("(P=2年)") keeps it as its stated range.
    m_info->offerPeriod(read);
    m_editA1->setFocus();
}
