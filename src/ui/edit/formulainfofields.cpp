/*
 * Lays out the title, source and range rows and moves their contents between a formula record and
 * the edit boxes. showFormula fills the boxes and remembers the record's range text; applyTo later
 * writes the boxes back, using that remembered text to decide what becomes of the range.
 * offerPeriod can fill the range boxes in between, but only while they are blank. Without a
 * showFormula call first, applyTo compares with an empty range text.
 */
#include "ui/edit/formulainfofields.h"

#include "calc/inputlimits.h"
#include "catalogue/userformulalines.h"
#include "core/textutil.h"
#include "ui/edit/addmodifylayout.h"

#include <QLineEdit>

using namespace AddModifyLayout;

namespace {
const int RangeWidth = 64;
const QString Unstated = QStringLiteral("未说明");

QString numberText(const std::optional<double>& value) {
    return value ? QString::number(*value, 'g', 15) : QString();
}

QLineEdit* rangeBox(QWidget* parent, const QString& name, int x, int y, const QString& tip) {
    QLineEdit* box = addEdit(parent, name, QRect(x, y, RangeWidth, RowHeight));
    box->setPlaceholderText(Unstated);
    box->setToolTip(tip);
    box->setMaxLength(24);
    return box;
}
} // namespace

FormulaInfoFields::FormulaInfoFields(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PanelFormulaInfo"));
    addLabel(this, QStringLiteral("标题："), QRect(LabelX, 6, 80, 16));
    m_title = addEdit(this, QStringLiteral("EditFormulaTitle"), QRect(FieldX, 4, FieldWidth, RowHeight));
    m_title->setPlaceholderText(UserFormulaTitle);
    // The arg calls are chained, so the number fills %1 first and the default title then fills %2.
    m_title->setToolTip(QStringLiteral("报告与公式列表中显示的标题，最多 %1 个字符；留空为“%2”")
                            .arg(InputLimits::MaxFormulaTitleChars)
                            .arg(UserFormulaTitle));
    addLabel(this, QStringLiteral("出处："), QRect(LabelX, 30, 80, 16));
    m_source = addEdit(this, QStringLiteral("EditFormulaSourth"), QRect(FieldX, 28, FieldWidth, RowHeight));
    m_source->setToolTip(QStringLiteral("公式的出处，如发布文件的文号，最多 %1 个字符")
                             .arg(InputLimits::MaxFormulaSourceChars));
    // The upper box starts at 90 + 64 + 18 = 172 and ends at 236, inside the design width of 294.
    // The gap of 18 holds the "～" label, which runs from 157 to 171.
    const int to = FieldX + RangeWidth + 18;
    addLabel(this, QStringLiteral("适用P(年)："), QRect(LabelX, 54, 82, 16));
    m_pLow = rangeBox(this, QStringLiteral("EditPeriodLow"), FieldX, 52,
                      QStringLiteral("出处所述适用的最小重现期（年），留空为未说明"));
    addLabel(this, QStringLiteral("～"), QRect(FieldX + RangeWidth + 3, 54, 14, 16));
    m_pHigh = rangeBox(this, QStringLiteral("EditPeriodHigh"), to, 52,
                       QStringLiteral("出处所述适用的最大重现期（年）；只适用于一个 P 时两格同值"));
    addLabel(this, QStringLiteral("适用t(分钟)："), QRect(LabelX, 78, 82, 16));
    m_tLow = rangeBox(this, QStringLiteral("EditDurationLow"), FieldX, 76,
                      QStringLiteral("出处所述适用的最短降雨历时（分钟），留空为未说明"));
    addLabel(this, QStringLiteral("～"), QRect(FieldX + RangeWidth + 3, 78, 14, 16));
    m_tHigh = rangeBox(this, QStringLiteral("EditDurationHigh"), to, 76,
                       QStringLiteral("出处所述适用的最长降雨历时（分钟），留空为未说明"));
    // The last row ends at 76 + 20 = 96, so the fixed height leaves 4 pixels below it. A further
    // row needs a larger Height.
    setFixedHeight(Height);
}

void FormulaInfoFields::showFormula(const TFormulaObject& formula) {
    // The default title is shown as an empty box with the placeholder; applyTo turns an empty box
    // back into the default, so the round trip loses nothing.
    m_title->setText(trimText(formula.A_title) == UserFormulaTitle ? QString() : formula.A_title);
    m_source->setText(formula.A_source);
    // Kept as text because the four boxes hold only numbers, and a range they cannot express would
    // otherwise be lost when applyTo runs.
    m_shownValidity = formula.A_validity;
    showRanges(statedRangesOf(formula.A_validity));
}

void FormulaInfoFields::offerPeriod(const TFormulaObject& pasted) {
    TFormulaObject kept = pasted;
    // Clearing the copy's range first means that whatever it holds after keepPastedPeriod comes
    // from that call and not from the record passed in.
    kept.A_validity.clear();
    keepPastedPeriod(kept);
    const FormulaInfoTexts typed = texts();
    // One filled box among the four is enough to hold back the offer, so a partly stated range is
    // not mixed with the pasted one. Boxes with only spaces count as empty.
    const bool rangesEmpty = (typed.pLow + typed.pHigh + typed.tLow + typed.tHigh).trimmed().isEmpty();
    // m_shownValidity stays the record's text here, so applyTo sees the offered period as a change
    // made in the rows.
    if (!kept.A_validity.isEmpty() && rangesEmpty)
        showRanges(statedRangesOf(kept.A_validity));
}

void FormulaInfoFields::showRanges(const StatedRanges& ranges) {
    m_pLow->setText(numberText(ranges.pLow));
    m_pHigh->setText(numberText(ranges.pHigh));
    m_tLow->setText(numberText(ranges.tLow));
    m_tHigh->setText(numberText(ranges.tHigh));
}

FormulaInfoTexts FormulaInfoFields::texts() const {
    // The values are matched by position, so their order must follow the members of
    // FormulaInfoTexts.
    return {m_title->text(), m_source->text(), m_pLow->text(),
            m_pHigh->text(), m_tLow->text(),   m_tHigh->text()};
}

void FormulaInfoFields::applyTo(TFormulaObject& formula) const {
    const FormulaInfoTexts typed = texts();
    const QString title = trimText(typed.title);
    formula.A_title = title.isEmpty() ? UserFormulaTitle : title;
    formula.A_source = trimText(typed.source);
    // The current boxes are passed along with the remembered text, not instead of it, because
    // empty boxes can mean either no stated range or one that the boxes could not show.
    formula.A_validity = changedValidity(m_shownValidity, statedRangesOf(typed));
}

QLineEdit* FormulaInfoFields::boxOf(FormulaInfoField field) const {
    switch (field) {
    case FormulaInfoField::Title:
        return m_title;
    case FormulaInfoField::Source:
        return m_source;
    case FormulaInfoField::PLow:
        return m_pLow;
    case FormulaInfoField::PHigh:
        return m_pHigh;
    case FormulaInfoField::TLow:
        return m_tLow;
    case FormulaInfoField::THigh:
        return m_tHigh;
    }
    // Reached only for a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new field is not handled.
    return m_title;
}

QList<QLineEdit*> FormulaInfoFields::boxes() const {
    return {m_title, m_source, m_pLow, m_pHigh, m_tLow, m_tHigh};
}
