#pragma once

#include "catalogue/formulaobject.h"
#include "ui/edit/formulachoices.h"

#include <QDialog>
#include <QStringList>
#include <functional>

enum class CoefficientField;
class FormulaInfoFields;
class QCheckBox;
class QCompleter;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

// What the share area holds when the dialog closes: the message and source as typed, the contact number and
// the attachments' full paths in list order.
struct ShareEntries {
    QString memo;
    QString source;
    QString phone;
    QStringList attachmentPaths;
};

// The add/modify dialog: province, city, the formula's type, style and logarithm, its four coefficient
// boxes laid out in the formula's shape, its title, source and stated ranges (formulainfofields.h);
// "分享更健康" opens the share area below (tformaddmodifyformulashare.cpp). It stores nothing: the
// caller gives it a formula record to show, runs it and takes the entered record after OK.
class TFormAddModifyFormula : public QDialog {
    Q_OBJECT

public:
    static const int ClosedHeight = 376;    // outer height, share area closed
    static const int OpenHeight = 494;      // outer height, share area open
    static const int PasteButtonWidth = 62; // "粘贴公式", beside the type list

    // Adding lets the user type the province and city; modifying keeps them as given.
    enum class Purpose { Add, Modify };

    // BalloonHint1: shows the check's error text pointing at a box.
    using Balloon = std::function<void(QWidget* box, const QString& text)>;

    TFormAddModifyFormula(QWidget* owner, Balloon balloon);

    // The first character of a text the user-formula file could not hold, empty when it holds them all.
    using UnsavableCharacter = std::function<QString(const QString& text)>;
    void setUnsavableCharacter(UnsavableCharacter check) { m_unsavable = std::move(check); }

    // The province and city names offered as the user types (the lists' names, a province's cities).
    using ProvinceNames = std::function<QStringList()>;
    using CityNames = std::function<QStringList(const QString& province)>;
    void setNameSources(ProvinceNames provinces, CityNames cities);

    // Shows `formula` under the caption "添加" or "修改": the lists follow its type code (a list the code
    // names no item of starts at its first item when adding and stays as it was when modifying), Edit_c_1
    // holds a1c in style two and c otherwise, and its title, source and stated ranges stand in their rows
    // (again at every showing).
    void setFormula(Purpose purpose, const QString& province, const QString& city,
                    const TFormulaObject& formula);
    // The province and city as typed.
    QString province() const;
    QString city() const;
    // The record given to setFormula with the entries over it: the type code of the lists, a1, b, n and the
    // second coefficient in c (style one) or a1c (style two), the other of the two empty, all as typed; the
    // title ("自定义" when none), source and stated range of their rows.
    TFormulaObject formula() const;

    FormulaChoices choices() const;
    void setChoices(const FormulaChoices& choices);
    // "分享更健康" is ticked.
    bool shareRequested() const;
    ShareEntries shareEntries() const;
    // The contact number offered in the share area (the caller remembers it between runs).
    void offerPhone(const QString& phone);
    // The attachments' full paths, in list order.
    QStringList attachmentPaths() const;
    // Appends each path whose exact full path is not listed yet, showing its file name.
    void addAttachments(const QStringList& paths);

public slots:
    void ComboBoxType_YangShiChange();
    void ButtonOKClick();
    void CheckBoxShareClick();
    void ButtonAddClick();
    void ButtonDelClick();
    // "粘贴公式": reads the clipboard's formula in its own dialog and, when the user fills it in, sets the
    // lists and the four boxes as if typed; nothing is saved before OK.
    void ButtonPasteFormulaClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildFormulaArea();
    QWidget* buildPreview(QWidget* parent);
    void buildShareArea();
    void buildPasteButton();
    void connectHandlers();
    void FormShow();
    // True when the box holds more than blanks and no "|"; otherwise the focus goes to the box and the
    // balloon names it.
    bool CheckEditFilled(QLineEdit* box, const QString& fieldName);
    // True when title, source and ranges can be saved; otherwise the balloon names the fault at its box.
    bool checkInfo();
    void setOuterHeight(int height);
    QLineEdit* boxOf(CoefficientField field) const;

    void offerCityNames();

    Balloon m_balloon;
    UnsavableCharacter m_unsavable;
    ProvinceNames m_provinceNames;
    CityNames m_cityNames;
    QCompleter* m_provinceCompleter = nullptr;
    QCompleter* m_cityCompleter = nullptr;
    TFormulaObject m_formula; // the record given to setFormula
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
    FormulaInfoFields* m_info = nullptr;
    QPushButton* m_buttonOk = nullptr;
    QPushButton* m_buttonCancel = nullptr;
    QPushButton* m_buttonPaste = nullptr;
    QCheckBox* m_checkBoxShare = nullptr;
    QGroupBox* m_groupBoxShare = nullptr;
    QLineEdit* m_editMemo = nullptr;
    QLineEdit* m_editPhone = nullptr;
    QListWidget* m_listAboutFiles = nullptr;
    QPushButton* m_buttonAddFile = nullptr;
    QPushButton* m_buttonDelFile = nullptr;
    QFileDialog* m_openDialog = nullptr;
};
