/*
 * Lets the user enter or change one rainstorm formula. setFormula() keeps a copy of the record and
 * spreads it over the boxes and lists; formula() lays the entries back over that copy. The three
 * lists drive the preview, whose labels and placeholders are rewritten at each change, and the
 * placeholders also name the boxes in error balloons. OK closes the dialog only after the
 * filled-in, coefficient and info checks pass in that order. Each showing refreshes the offered
 * names and resets the share area, so the caller sets the name sources and the record before
 * showing it and takes the entries afterwards.
 */
#include "ui/edit/tformaddmodifyformula.h"

#include "calc/coefficientcheck.h"
#include "catalogue/formulatype.h"
#include "core/textutil.h"
#include "ui/edit/addmodifylayout.h"
#include "ui/edit/editingtexts.h"
#include "ui/edit/formulainfofields.h"
#include "ui/text/fontsetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

using namespace AddModifyLayout;

namespace {
// 494 - 376 = 118 pixels: the window grows by exactly the height of the share area, so the
// controls above it need not move when it opens.
const int ShareAreaHeight = TFormAddModifyFormula::OpenHeight - TFormAddModifyFormula::ClosedHeight;
const int CoefficientWidth = 80;
const int ExponentWidth = 68;
const int DenominatorHeight = 34; // room for the exponent box to stand above the row's baseline
const int InfoY = 208;            // the title, source and ranges, under the formula
const int ButtonsY = InfoY + FormulaInfoFields::Height + 6;

QFont formulaFont() {
    QFont font = mainWindowFont();
    font.setPixelSize(14);
    return font;
}

// Offers the names that contain what is typed, in list order.
QCompleter* nameCompleter(QLineEdit* edit) {
    // Model and completer both belong to the edit, so they go when it goes. The model starts
    // empty; offerNames() fills it later.
    auto* completer = new QCompleter(new QStringListModel(edit), edit);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    edit->setCompleter(completer);
    return completer;
}

void offerNames(QCompleter* completer, const QStringList& names) {
    // The cast holds because nameCompleter() gives its completers a QStringListModel; a completer
    // with another kind of model must not be passed here.
    static_cast<QStringListModel*>(completer->model())->setStringList(names);
}

QComboBox* addList(QWidget* parent, const QString& name, const QStringList& items, const QRect& geometry) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false); // pick only
    list->addItems(items);
    list->setCurrentIndex(0);
    list->setGeometry(geometry);
    return list;
}

QLineEdit* coefficientBox(QWidget* parent, const QString& name, const QString& placeholder, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(formulaFont());
    box->setAlignment(Qt::AlignCenter);
    box->setFixedWidth(width);
    box->setPlaceholderText(placeholder);
    box->setToolTip(placeholder);
    return box;
}

QLabel* formulaLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(formulaFont());
    // Plain text keeps QLabel from guessing at markup when the preview texts are swapped at run
    // time.
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

TFormAddModifyFormula::TFormAddModifyFormula(QWidget* owner, Balloon balloon)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_balloon(std::move(balloon)) {
    setObjectName(QStringLiteral("FormAddModifyFormula"));
    setModal(true);
    setFont(mainWindowFont());
    setWindowTitle(QStringLiteral("添加"));
    // The build steps create the widgets that connectHandlers() and resizeEvent() use without a
    // null check, the share area's buttons and group box among them, so they stand before the
    // wiring and the first sizing.
    buildFormulaArea();
    buildShareArea();
    buildPasteButton();
    connectHandlers();
    setOuterHeight(ClosedHeight);
    // The lists got their first items before the handlers were connected, so no signal has filled
    // the preview; this call does.
    ComboBoxType_YangShiChange();
}

// ---- Building ------------------------------------------------------------------------------------------

void TFormAddModifyFormula::buildFormulaArea() {
    addLabel(this, QStringLiteral("省/直辖市："), QRect(LabelX, 10, 80, 16));
    m_editProvince = addEdit(this, QStringLiteral("EditProvince"), QRect(FieldX, 8, FieldWidth, RowHeight));
    addLabel(this, QStringLiteral("市/地："), QRect(LabelX, 34, 80, 16));
    m_editCity = addEdit(this, QStringLiteral("EditCity"), QRect(FieldX, 32, FieldWidth, RowHeight));
    m_provinceCompleter = nameCompleter(m_editProvince);
    m_cityCompleter = nameCompleter(m_editCity);
    addLabel(this, QStringLiteral("公式类型："), QRect(LabelX, 58, 80, 16));
    // The position of an item is its meaning: choices() passes the bare indexes on to be made into
    // the type code. Reordering or inserting items here, or in the two lists below, would change
    // what a saved formula says.
    m_comboType = addList(this, QStringLiteral("ComboBoxType_DanWei"),
                          {QStringLiteral("暴雨强度 q (L/s·ha)"), QStringLiteral("暴雨强度 i (mm/min)"),
                           QStringLiteral("暴雨强度 i (mm/h)")},
                          QRect(FieldX, 56, FieldWidth - PasteButtonWidth - 4, RowHeight + 2));
    addLabel(this, QStringLiteral("公式样式："), QRect(LabelX, 84, 80, 16));
    m_comboStyle =
        addList(this, QStringLiteral("ComboBoxType_YangShi"),
                {QStringLiteral("样式一"), QStringLiteral("样式二")}, QRect(FieldX, 82, 80, RowHeight + 2));
    addLabel(this, QStringLiteral("对数："), QRect(180, 84, 40, 16));
    m_comboLogarithm = addList(this, QStringLiteral("ComboBoxType_DuiShu"),
                               {QStringLiteral("   lg"), QStringLiteral("   ln")},
                               QRect(220, 82, DesignWidth - 228, RowHeight + 2));

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(LabelX, 110, DesignWidth - 2 * LabelX, 2);
    m_panelExpression = buildPreview(this);
    m_panelExpression->setGeometry(LabelX, 114, DesignWidth - 2 * LabelX, 92);
    m_info = new FormulaInfoFields(this);
    m_info->setGeometry(0, InfoY, DesignWidth, FormulaInfoFields::Height);

    m_checkBoxShare = new QCheckBox(QStringLiteral("分享更健康"), this);
    m_checkBoxShare->setObjectName(QStringLiteral("CheckBoxShare"));
    m_checkBoxShare->setToolTip(QStringLiteral("分享帮助更多的网友"));
    m_checkBoxShare->setGeometry(LabelX, ButtonsY + 2, 110, 22);
    m_buttonOk = new QPushButton(QStringLiteral("确定"), this);
    m_buttonOk->setObjectName(QStringLiteral("ButtonOK"));
    m_buttonOk->setGeometry(132, ButtonsY, 72, 24);
    m_buttonOk->setDefault(true);
    m_buttonCancel = new QPushButton(QStringLiteral("取消"), this);
    m_buttonCancel->setObjectName(QStringLiteral("ButtonCancle"));
    m_buttonCancel->setGeometry(214, ButtonsY, 72, 24);
}

// q=  167A1 (1+ C lgP )      the numerator row over a rule, the denominator under it with the
//     ─────────────────      exponent box n raised to the top of its row.
//        (t+ b )  n
QWidget* TFormAddModifyFormula::buildPreview(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("PanelExpression_1"));
    m_labelSymbol = formulaLabel(panel, QStringLiteral("Label_qi_1"), QStringLiteral("q="));
    m_editA1 = coefficientBox(panel, QStringLiteral("Edit_a1_1"), QStringLiteral("167A1"), CoefficientWidth);
    m_labelLeftBracket = formulaLabel(panel, QStringLiteral("Label_LeftBracket_1"), QStringLiteral("(1+"));
    m_editC = coefficientBox(panel, QStringLiteral("Edit_c_1"), QStringLiteral("C"), CoefficientWidth);
    m_labelLogarithm = formulaLabel(panel, QStringLiteral("Label_LGLN_1"), QStringLiteral("lgP"));
    m_labelRightBracket = formulaLabel(panel, QStringLiteral("Label_RightBracket_1"), QStringLiteral(")"));
    m_editB = coefficientBox(panel, QStringLiteral("Edit_b_1"), QStringLiteral("b"), CoefficientWidth);
    m_editN = coefficientBox(panel, QStringLiteral("Edit_n_1"), QStringLiteral("n"), ExponentWidth);

    // Built without a parent; it gets one when it is added to the fraction layout below. The
    // stretch at either end keeps the row centred over the rule whatever the width of the labels.
    auto* numerator = new QHBoxLayout;
    numerator->setSpacing(1);
    numerator->addStretch();
    for (QWidget* part : std::initializer_list<QWidget*>{m_editA1, m_labelLeftBracket, m_editC,
                                                         m_labelLogarithm, m_labelRightBracket})
        numerator->addWidget(part);
    numerator->addStretch();

    auto* fractionRule = new QFrame(panel);
    fractionRule->setFrameShape(QFrame::HLine);
    fractionRule->setFrameShadow(QFrame::Plain);

    auto* denominatorRow = new QWidget(panel);
    denominatorRow->setFixedHeight(DenominatorHeight);
    auto* denominator = new QHBoxLayout(denominatorRow);
    denominator->setContentsMargins(0, 0, 0, 0);
    denominator->setSpacing(1);
    denominator->addStretch();
    // Both boxes were created on the panel with the others; they move into the denominator's own
    // widget, whose fixed height leaves room for the raised exponent.
    m_editB->setParent(denominatorRow);
    m_editN->setParent(denominatorRow);
    denominator->addWidget(formulaLabel(denominatorRow, QString(), QStringLiteral("(t+")), 0,
                           Qt::AlignBottom);
    denominator->addWidget(m_editB, 0, Qt::AlignBottom);
    denominator->addWidget(formulaLabel(denominatorRow, QString(), QStringLiteral(")")), 0, Qt::AlignBottom);
    // Aligned to the top while its neighbours sit at the bottom of the 34 pixel row; this
    // difference alone makes n read as an exponent.
    denominator->addWidget(m_editN, 0, Qt::AlignTop);
    denominator->addStretch();

    auto* fraction = new QVBoxLayout;
    fraction->setSpacing(2);
    fraction->addLayout(numerator);
    fraction->addWidget(fractionRule);
    fraction->addWidget(denominatorRow);

    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(2);
    layout->addWidget(m_labelSymbol, 0, Qt::AlignVCenter);
    layout->addLayout(fraction, 1);
    return panel;
}

// Every handler is wired here, and only here.
void TFormAddModifyFormula::connectHandlers() {
    // One slot serves all three lists because it reads the three indexes afresh and does not need
    // to know which list changed.
    for (QComboBox* list : {m_comboType, m_comboStyle, m_comboLogarithm})
        connect(list, &QComboBox::currentIndexChanged, this,
                &TFormAddModifyFormula::ComboBoxType_YangShiChange);
    // textChanged also fires for setText(), so a province set by setFormula() brings its cities
    // along just as a typed one does.
    connect(m_editProvince, &QLineEdit::textChanged, this, &TFormAddModifyFormula::offerCityNames);
    connect(m_buttonOk, &QPushButton::clicked, this, &TFormAddModifyFormula::ButtonOKClick);
    connect(m_buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_checkBoxShare, &QCheckBox::toggled, this, &TFormAddModifyFormula::CheckBoxShareClick);
    connect(m_buttonAddFile, &QPushButton::clicked, this, &TFormAddModifyFormula::ButtonAddClick);
    connect(m_buttonDelFile, &QPushButton::clicked, this, &TFormAddModifyFormula::ButtonDelClick);
}

// ---- Province and city names ---------------------------------------------------------------------------

void TFormAddModifyFormula::setNameSources(ProvinceNames provinces, CityNames cities) {
    // Only stored here. The functions are called at each showing, and the city one at each change
    // of the province too, so they should be cheap and stay callable as long as the dialog lives.
    m_provinceNames = std::move(provinces);
    m_cityNames = std::move(cities);
}

// The cities of the province as typed; a new province has none yet.
void TFormAddModifyFormula::offerCityNames() {
    offerNames(m_cityCompleter, m_cityNames ? m_cityNames(trimText(m_editProvince->text())) : QStringList());
}

// ---- The record ----------------------------------------------------------------------------------------

void TFormAddModifyFormula::setFormula(Purpose purpose, const QString& province, const QString& city,
                                       const TFormulaObject& formula) {
    // Kept whole: formula() starts from this copy, so fields without a box come back unchanged,
    // and FormShow() takes title, source and ranges from it again.
    m_formula = formula;
    const bool adding = purpose == Purpose::Add;
    setWindowTitle(adding ? QStringLiteral("添加") : QStringLiteral("修改"));
    m_editProvince->setEnabled(adding);
    m_editCity->setEnabled(adding);
    m_editProvince->setText(province);
    m_editCity->setText(city);
    // The second argument stands in for whatever the code does not settle: the first items when
    // adding, the present lists when modifying. It is read before setChoices() moves any list.
    setChoices(choicesForTypeCode(formula.Formula_Type, adding ? FormulaChoices() : choices()));
    m_panelExpression->show();
    // Needed although the lists are connected: a list set to the index it already has sends no
    // signal.
    ComboBoxType_YangShiChange();
    // The second coefficient has one box but two fields. With style two the box shows a1c,
    // otherwise c; formula() makes the same choice in reverse, and the two must stay in step.
    const bool styleTwo = formula.Formula_Type & FormulaType::StyleTwo;
    m_editA1->setText(formula.a1);
    m_editC->setText(styleTwo ? formula.a1c : formula.c);
    m_editB->setText(formula.b);
    m_editN->setText(formula.n);
    m_info->showFormula(formula);
}

QString TFormAddModifyFormula::province() const {
    return m_editProvince->text();
}

QString TFormAddModifyFormula::city() const {
    return m_editCity->text();
}

TFormulaObject TFormAddModifyFormula::formula() const {
    TFormulaObject formula = m_formula;
    // Set first, because the style test below reads the new code. A record loaded in style one and
    // switched to style two thus moves the box's text from c to a1c and leaves c empty.
    formula.Formula_Type = formulaTypeCode(choices());
    const bool styleTwo = formula.Formula_Type & FormulaType::StyleTwo;
    // Taken as typed, blanks included; the checks trim only their own copy of the text.
    formula.a1 = m_editA1->text();
    formula.c = styleTwo ? QString() : m_editC->text();
    formula.a1c = styleTwo ? m_editC->text() : QString();
    formula.b = m_editB->text();
    formula.n = m_editN->text();
    m_info->applyTo(formula);
    // The texts made from the coefficients would be stale once a box changed; the next run makes them anew.
    formula.A_显示公式.clear();
    formula.A_计算公式.clear();
    return formula;
}

// ---- Choices and preview -------------------------------------------------------------------------------

FormulaChoices TFormAddModifyFormula::choices() const {
    return {m_comboType->currentIndex(), m_comboStyle->currentIndex(), m_comboLogarithm->currentIndex()};
}

void TFormAddModifyFormula::setChoices(const FormulaChoices& choices) {
    // Each list that really moves runs the preview slot, so it may see a mix of old and new
    // choices for a moment. The last move sees all three new ones, and no typed text is touched on
    // the way.
    m_comboType->setCurrentIndex(choices.type);
    m_comboStyle->setCurrentIndex(choices.style);
    m_comboLogarithm->setCurrentIndex(choices.logarithm);
}

// The typed coefficients are left as they are.
void TFormAddModifyFormula::ComboBoxType_YangShiChange() {
    const PreviewTexts texts = previewTexts(choices());
    m_labelRightBracket->setText(texts.rightBracket);
    m_labelLeftBracket->setText(texts.leftBracket);
    m_labelSymbol->setText(texts.symbol);
    // Also the field's name in the balloon: ButtonOKClick() puts brackets round it, so "167A1" is
    // reported as "[167A1]". A changed placeholder changes the message with it.
    m_editA1->setPlaceholderText(texts.a1Placeholder);
    m_editC->setPlaceholderText(texts.cPlaceholder);
    // Where the flag is not set, the tooltips keep the text they had before.
    if (texts.changesTooltips) {
        m_editA1->setToolTip(texts.a1Placeholder);
        m_editC->setToolTip(texts.cPlaceholder);
    }
    m_labelLogarithm->setText(texts.logarithm);
}

// ---- The check -----------------------------------------------------------------------------------------

bool TFormAddModifyFormula::CheckEditFilled(QLineEdit* box, const QString& fieldName) {
    // "|" separates the fields of the user-formula file, so a value holding it could not be saved.
    const QString text = trimText(box->text());
    // A character the file's encoding lacks would make this and every later save fail.
    const QString unsavable = m_unsavable ? m_unsavable(text) : QString();
    // The text must pass all three tests. Without a check function `unsavable` stays empty and
    // only blanks and "|" are refused.
    if (!text.isEmpty() && !text.contains(QLatin1Char('|')) && unsavable.isEmpty())
        return true;
    box->setFocus();
    // An unsavable character has its own message and wins when the text holds a "|" as well.
    // Without a balloon function the focus alone marks the box.
    if (m_balloon)
        m_balloon(box, unsavable.isEmpty() ? EditingTexts::checkFailed(fieldName)
                                           : EditingTexts::unsavableCharacter(fieldName, unsavable));
    return false;
}

void TFormAddModifyFormula::ButtonOKClick() {
    auto placeholderName = [](const QLineEdit* box) {
        return QStringLiteral("[") + box->placeholderText() + QStringLiteral("]");
    };
    // The && chain stops at the first box that fails, so one balloon appears and the focus ends on
    // the topmost faulty box, not the last one.
    const bool filled = CheckEditFilled(m_editProvince, QStringLiteral("[省/直辖市]")) &&
                        CheckEditFilled(m_editCity, QStringLiteral("[市/地]")) &&
                        CheckEditFilled(m_editA1, placeholderName(m_editA1)) &&
                        CheckEditFilled(m_editC, placeholderName(m_editC)) &&
                        CheckEditFilled(m_editB, placeholderName(m_editB)) &&
                        CheckEditFilled(m_editN, placeholderName(m_editN));
    if (!filled)
        return;
    // A coefficient the run could never evaluate ("abc") would fail every later calculation with nothing but
    // the evaluator's message; one that holds P or t need only evaluate somewhere in the usual range.
    if (const std::optional<CoefficientField> field = firstUnusableCoefficient(formula())) {
        // The check ran on formula(), the record as it would be handed out, so the second
        // coefficient was taken from the field its style uses. The answer is a field, turned back
        // into its box here.
        QLineEdit* box = boxOf(*field);
        box->setFocus();
        if (m_balloon)
            m_balloon(box, EditingTexts::checkFailed(placeholderName(box)));
        return;
    }
    // Last, so a fault in the formula itself is reported before one in its title, source or
    // ranges.
    if (!checkInfo())
        return;
    // Accepted only when every box is filled and usable; "取消", Escape and closing end it as Rejected.
    accept();
}

bool TFormAddModifyFormula::checkInfo() {
    // Returns false so that a caller can report and leave in one statement.
    const auto fail = [this](QLineEdit* box, const QString& text) {
        box->setFocus();
        if (m_balloon)
            m_balloon(box, QStringLiteral("出错：") + text);
        return false;
    };
    // Faults in the content come first; the character check below runs only when there are none.
    if (const std::optional<FormulaInfoFault> fault = formulaInfoFault(m_info->texts()))
        return fail(m_info->boxOf(fault->field), fault->message);
    // A character the file's encoding lacks would make this and every later save fail.
    for (QLineEdit* box : m_info->boxes()) {
        const QString unsavable = m_unsavable ? m_unsavable(trimText(box->text())) : QString();
        if (!unsavable.isEmpty()) {
            box->setFocus();
            if (m_balloon)
                m_balloon(box, EditingTexts::unsavableCharacter(
                                   QStringLiteral("[%1]").arg(box->objectName() == u"EditFormulaTitle"
                                                                  ? QStringLiteral("标题")
                                                                  : QStringLiteral("出处")),
                                   unsavable));
            return false;
        }
    }
    return true;
}

// Second maps to the one box that serves both styles, so callers need not know whether c or a1c
// was at fault.
QLineEdit* TFormAddModifyFormula::boxOf(CoefficientField field) const {
    switch (field) {
    case CoefficientField::A1:
        return m_editA1;
    case CoefficientField::Second:
        return m_editC;
    case CoefficientField::B:
        return m_editB;
    case CoefficientField::N:
        return m_editN;
    }
    // Reached only for a value that no case names; callers use the pointer unchecked, so it must
    // not be null.
    return m_editA1;
}

// ---- Showing -------------------------------------------------------------------------------------------

void TFormAddModifyFormula::showEvent(QShowEvent* event) {
    // Runs before the base class handles the event, so the names, the height and the cleared share
    // area are in place by then.
    FormShow();
    QDialog::showEvent(event);
}

// Each showing starts with a closed share area, empty but for the given formula's source; the formula
// controls stay as the caller set them.
void TFormAddModifyFormula::FormShow() {
    // The names as they are now: the last save may have added some.
    offerNames(m_provinceCompleter, m_provinceNames ? m_provinceNames() : QStringList());
    // Called outright because textChanged stays silent when the province is the same as last time,
    // while its cities may have grown.
    offerCityNames();
    // Typing starts in the first box the user can change, whatever had the focus when it last closed.
    (m_editProvince->isEnabled() ? m_editProvince : m_editA1)->setFocus();
    setOuterHeight(ClosedHeight);
    m_editMemo->clear();
    // Entries made in these rows during an earlier showing give way to the record; the coefficient
    // boxes are not reset here.
    m_info->showFormula(m_formula);
    m_listAboutFiles->clear();
    m_checkBoxShare->setChecked(false);
    // setChecked(false) signals only if the box was ticked. The direct call brings the share area
    // in line with the box in either case.
    CheckBoxShareClick();
}

// The height asked for is the window's outer height. Until the dialog is decorated its frame reads 0, so
// the owner's frame (same window manager, same title bar) stands in: every showing gets the same client size.
void TFormAddModifyFormula::setOuterHeight(int height) {
    // Qt sizes a widget without its frame, so the frame's share is taken off. With a frame of 30
    // pixels, 376 becomes a client height of 346 and 494 becomes 464.
    int frame = frameGeometry().height() - geometry().height();
    // With neither a frame of its own nor an owner the value stays as read, and for 0 the client
    // area gets the full height asked for.
    if (frame <= 0 && parentWidget())
        frame = parentWidget()->window()->frameGeometry().height() -
                parentWidget()->window()->geometry().height();
    setFixedSize(DesignWidth, height - frame);
}

void TFormAddModifyFormula::resizeEvent(QResizeEvent* event) {
    // This also runs when setOuterHeight() changes the size, so the area follows each opening. At
    // a client height of 464 its top lies at 464 - 118 = 346, just where the closed window ended.
    QDialog::resizeEvent(event);
    // Docked at the bottom.
    m_groupBoxShare->setGeometry(0, height() - ShareAreaHeight, width(), ShareAreaHeight);
}
