#pragma once

#include "dialogparts.h"
#include "ui/edit/formulachoices.h"
#include "ui/edit/tformaddmodifyformula.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

// What a test types into the add/modify dialog: the boxes province, city, a1, c, b, n (boxes past the list
// and disabled boxes keep their text), the three lists, and the share box when given.
struct Entries {
    QStringList texts;
    FormulaChoices choices;
    std::optional<bool> share = std::nullopt;
};

// Fills the dialog that is `modal` with the entries and clicks "确定".
inline void enterAndConfirm(QWidget* modal, const Entries& entries) {
    auto* dialog = qobject_cast<TFormAddModifyFormula*>(modal);
    QVERIFY(dialog);
    const QList<QLineEdit*> boxes{
        part<QLineEdit>(dialog, "EditProvince"), part<QLineEdit>(dialog, "EditCity"),
        part<QLineEdit>(dialog, "Edit_a1_1"),    part<QLineEdit>(dialog, "Edit_c_1"),
        part<QLineEdit>(dialog, "Edit_b_1"),     part<QLineEdit>(dialog, "Edit_n_1")};
    for (int i = 0; i < boxes.size() && i < entries.texts.size(); ++i) {
        if (boxes[i]->isEnabled())
            boxes[i]->setText(entries.texts[i]);
    }
    dialog->setChoices(entries.choices);
    if (entries.share)
        part<QCheckBox>(dialog, "CheckBoxShare")->setChecked(*entries.share);
    QTest::mouseClick(part<QPushButton>(dialog, "ButtonOK"), Qt::LeftButton);
}
