/*
 * Lets the user check how a pasted formula was read before it is filled in. Each change of the
 * text goes through readText, which parses it, shows the formula, its coefficients and trial
 * results, and resets the confirmation. offerFill then decides whether the fill button is enabled,
 * from the outcome in m_reading and, where the reading left questions, from the tick. Accepting
 * the dialog is possible through that button only while it is enabled.
 */
#include "ui/edit/formulapastedialog.h"

#include "calc/formulatexts.h"
#include "catalogue/formulatype.h"
#include "ui/text/fontsetup.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The label belongs to `parent`, while the layout only positions it. Its text can be selected so
// that the user can copy a reading or a message.
QLabel* addLabel(QWidget* parent, QLayout* layout, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    return label;
}

QString coefficientsText(const TFormulaObject& f) {
    QStringList lines{QStringLiteral("类型：") + pastedTypeText(f.Formula_Type)};
    // The style decides which second coefficient is listed: a1c under its own name for style two,
    // c otherwise. The one that the style does not use is left out.
    const bool styleTwo = FormulaType::styleOf(f.Formula_Type) == FormulaType::Style::Two;
    lines << QStringLiteral("a1 = %1    %2 = %3")
                 .arg(f.a1, styleTwo ? QStringLiteral("a1c") : QStringLiteral("c"), styleTwo ? f.a1c : f.c);
    lines << QStringLiteral("b = %1    n = %2").arg(f.b, f.n);
    if (!f.A_condition.isEmpty())
        lines << QStringLiteral("适用条件：") + f.A_condition;
    // Trial values let the user compare the reading with known figures, since a misread
    // coefficient is easier to notice in a result. A point with no result gets "不能计算" in place of
    // a number and its unit.
    for (const SanityPoint& point : SanityPoints) {
        const std::optional<double> q = pastedFormulaQ(f, point.P, point.t);
        lines << QStringLiteral("P=%1年、t=%2分钟：q = %3")
                     .arg(point.P)
                     .arg(point.t)
                     .arg(q ? QString::number(*q, 'f', 3) + QStringLiteral(" L/(s·ha)")
                            : QStringLiteral("不能计算"));
    }
    return lines.join(u'\n');
}
} // namespace

FormulaPasteDialog::FormulaPasteDialog(QWidget* owner, const QString& pasted) : QDialog(owner) {
    setObjectName(QStringLiteral("FormPasteFormula"));
    setWindowTitle(QStringLiteral("粘贴公式"));
    setModal(true);
    setFont(mainWindowFont());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("公式文本（可修改）："), this));
    m_editText = new QPlainTextEdit(this);
    m_editText->setObjectName(QStringLiteral("EditPastedFormula"));
    m_editText->setFixedHeight(64);
    layout->addWidget(m_editText);
    m_labelFormula = addLabel(this, layout, QStringLiteral("LabelPastedFormula"));
    QFont big = font();
    big.setPointSize(big.pointSize() + 2);
    m_labelFormula->setFont(big);
    m_labelCoefficients = addLabel(this, layout, QStringLiteral("LabelPastedCoefficients"));
    m_labelMessage = addLabel(this, layout, QStringLiteral("LabelPastedMessage"));
    m_checkConfirmed = new QCheckBox(QStringLiteral("已与原文核对，按上面的读法填入"), this);
    m_checkConfirmed->setObjectName(QStringLiteral("CheckBoxPasteConfirmed"));
    layout->addWidget(m_checkConfirmed);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_buttonFill = new QPushButton(QStringLiteral("填入"), this);
    m_buttonFill->setObjectName(QStringLiteral("ButtonPasteFill"));
    m_buttonFill->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("ButtonPasteCancel"));
    buttons->addWidget(m_buttonFill);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(420, 320);

    // Connected only after all the widgets exist, because readText and offerFill use the labels,
    // the check box and the button, and setting the text below can already trigger them.
    connect(m_editText, &QPlainTextEdit::textChanged, this, &FormulaPasteDialog::readText);
    connect(m_checkConfirmed, &QCheckBox::toggled, this, &FormulaPasteDialog::offerFill);
    connect(m_buttonFill, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only the first characters of a huge paste go into the box; the reader refuses it for its length.
    m_editText->setPlainText(pasted.left(PastedFormulaMaxLength + 1));
    // Called directly as well, so that the labels and the button are set even if setting the text
    // emitted no change, as may happen with an empty paste.
    readText();
}

void FormulaPasteDialog::readText() {
    m_reading = parsePastedFormula(m_editText->toPlainText());
    // A tick vouches for the text it was given for, so any edit withdraws it. If it was set, this
    // emits toggled and runs offerFill at once, which is why m_reading is replaced first.
    m_checkConfirmed->setChecked(false);
    if (!m_reading.usable()) {
        m_labelFormula->setText(QStringLiteral("读不出公式"));
        m_labelCoefficients->clear();
        m_labelMessage->setText(m_reading.message);
        m_labelMessage->setStyleSheet(QStringLiteral("color: #c00000;"));
    } else {
        BuildFormulaTexts(m_reading.formula);
        m_labelFormula->setText(m_reading.formula.A_显示公式);
        m_labelCoefficients->setText(coefficientsText(m_reading.formula));
        m_labelMessage->setText(m_reading.questions.join(u'\n'));
        m_labelMessage->setStyleSheet(QStringLiteral("color: #a05000;"));
    }
    // The box appears only when there are questions to confirm. A clear reading needs no tick and
    // an unusable one cannot be confirmed.
    m_checkConfirmed->setVisible(m_reading.outcome == PastedFormula::Outcome::NeedsConfirmation);
    // Needed even after the reset above: unticking a box that is already clear emits nothing, yet
    // the outcome may have changed.
    offerFill();
}

void FormulaPasteDialog::offerFill() {
    // A clear reading is enough by itself, and one with questions also needs the tick. Any other
    // outcome disables the button, so a new outcome stays blocked until it is added here.
    const bool confirmed =
        m_reading.outcome == PastedFormula::Outcome::Read ||
        (m_reading.outcome == PastedFormula::Outcome::NeedsConfirmation && m_checkConfirmed->isChecked());
    m_buttonFill->setEnabled(confirmed);
}
