#pragma once

#include "formulachoices.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

// The add/modify dialog: province, city, the formula's type, style and logarithm, and its four coefficient
// boxes laid out in the formula's shape; "分享更健康" opens the share area below. It stores nothing: the
// caller prepares the controls, runs it and reads them after OK.
class TFormAddModifyFormula : public QDialog {
    Q_OBJECT

public:
    static const int ClosedHeight = 276; // outer height, share area closed
    static const int OpenHeight = 418;   // outer height, share area open

    // BalloonHint1: shows the check's error text pointing at a box.
    using Balloon = std::function<void(QWidget* box, const QString& text)>;

    TFormAddModifyFormula(QWidget* owner, Balloon balloon);

    QLineEdit* EditProvince() const { return m_editProvince; }
    QLineEdit* EditCity() const { return m_editCity; }
    QComboBox* ComboBoxType_DanWei() const { return m_comboType; }
    QComboBox* ComboBoxType_YangShi() const { return m_comboStyle; }
    QComboBox* ComboBoxType_DuiShu() const { return m_comboLogarithm; }
    QWidget* PanelExpression_1() const { return m_panelExpression; }
    QLineEdit* Edit_a1_1() const { return m_editA1; }
    QLineEdit* Edit_c_1() const { return m_editC; }
    QLineEdit* Edit_b_1() const { return m_editB; }
    QLineEdit* Edit_n_1() const { return m_editN; }
    QPushButton* ButtonOK() const { return m_buttonOk; }
    QPushButton* ButtonCancle() const { return m_buttonCancel; }
    QCheckBox* CheckBoxShare() const { return m_checkBoxShare; }
    QGroupBox* GroupBox_Share() const { return m_groupBoxShare; }
    QLineEdit* EditMemo() const { return m_editMemo; }
    QLineEdit* EditFormulaSourth() const { return m_editSource; }
    QLineEdit* EditPhone() const { return m_editPhone; }
    QListWidget* ListBoxAboutFiles() const { return m_listAboutFiles; }

    FormulaChoices choices() const;
    void setChoices(const FormulaChoices& choices);
    // The attachments' full paths, in list order.
    QStringList attachmentPaths() const;
    // Appends each path whose exact full path is not listed yet, showing its file name.
    void addAttachments(const QStringList& paths);

    // True when the box holds more than blanks and no "|"; otherwise the focus goes to the box and the
    // balloon names it.
    bool CheckEditFilled(QLineEdit* box, const QString& fieldName);

public slots:
    void ComboBoxType_YangShiChange();
    void ButtonOKClick();
    void CheckBoxShareClick();
    void ButtonAddClick();
    void ButtonDelClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildFormulaArea();
    QWidget* buildPreview(QWidget* parent);
    void buildShareArea();
    void connectHandlers();
    void FormShow();
    void setOuterHeight(int height);

    Balloon m_balloon;
    QLineEdit* m_editProvince = nullptr;
    QLineEdit* m_editCity = nullptr;
    QComboBox* m_comboType = nullptr;
    QComboBox* m_comboStyle = nullptr;
    QComboBox* m_comboLogarithm = nullptr;
    QWidget* m_panelExpression = nullptr;
    QLabel* m_labelSymbol = nullptr;
    QLabel* m_labelLeftBracket = nullptr;
    QLabel* m_labelLogarithm = nullptr;
    QLabel* m_labelRightBracket = nullptr;
    QLineEdit* m_editA1 = nullptr;
    QLineEdit* m_editC = nullptr;
    QLineEdit* m_editB = nullptr;
    QLineEdit* m_editN = nullptr;
    QPushButton* m_buttonOk = nullptr;
    QPushButton* m_buttonCancel = nullptr;
    QCheckBox* m_checkBoxShare = nullptr;
    QGroupBox* m_groupBoxShare = nullptr;
    QLineEdit* m_editMemo = nullptr;
    QLineEdit* m_editSource = nullptr;
    QLineEdit* m_editPhone = nullptr;
    QListWidget* m_listAboutFiles = nullptr;
    QPushButton* m_buttonAddFile = nullptr;
    QPushButton* m_buttonDelFile = nullptr;
    QFileDialog* m_openDialog = nullptr;
};
