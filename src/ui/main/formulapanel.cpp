/*
 * Shows a formula as a fraction between two side labels, or a single caption painted in their
 * place. arrange() is the one place that sets geometry; it reads m_topHeight and m_bottom1Width,
 * so code that changes either must call it afterwards. New texts centre the denominator by
 * measuring it, while a resize sets its label to half the width.
 */
#include "ui/main/formulapanel.h"

#include "ui/text/fontsetup.h"

#include "ui/main/denominatorcentring.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>

namespace {
const int DockGap = 2;    // between the side labels and the middle panel
const int SideMargin = 1; // inside the middle panel
const int BevelHeight = 2;
const int FractionPixels = 14; // the numerator and the denominator; the exponent two pixels smaller
const int SmallestPixels = 8;

} // namespace

FormulaPanel::FormulaPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PanelFormula"));
    setFrameShape(QFrame::NoFrame);
    setFont(simSunFont(14));

    m_left = addLabel(this, QStringLiteral("LabelFormulaLeft"));
    m_left->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_right = addLabel(this, QStringLiteral("LabelFormulaRight"));
    m_right->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_mid = new QWidget(this);
    m_mid->setObjectName(QStringLiteral("PanelMid"));
    m_top = addLabel(m_mid, QStringLiteral("LabelFormulaTop"));
    m_top->setAlignment(Qt::AlignCenter);
    m_bevel = new QFrame(m_mid);
    m_bevel->setObjectName(QStringLiteral("Bevel1"));
    m_bevel->setFrameShape(QFrame::HLine);
    m_bevel->setFrameShadow(QFrame::Sunken);
    m_bottom = new QWidget(m_mid);
    m_bottom->setObjectName(QStringLiteral("PanelBottom"));
    m_bottom1 = addLabel(m_bottom, QStringLiteral("LabelFormulaBottom1"));
    m_bottom1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_bottom2 = addLabel(m_bottom, QStringLiteral("LabelFormulaBottom2"));
    m_bottom2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_bottom2->setFont(simSunFont(FractionPixels - 2));
}

QLabel* FormulaPanel::addLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the label's own coordinates, so the lambda passes the label along
    // for openContextMenu() to map it to the screen.
    connect(label, &QLabel::customContextMenuRequested, this,
            [this, label](const QPoint& position) { openContextMenu(label, position); });
    return label;
}

void FormulaPanel::openContextMenu(QLabel* label, const QPoint& position) {
    // Without a menu, or with an empty one, a right click does nothing.
    if (m_contextMenu && !m_contextMenu->isEmpty())
        m_contextMenu->popup(label->mapToGlobal(position));
}

void FormulaPanel::setTexts(const PanelTexts& texts) {
    m_left->setText(texts.left);
    m_top->setText(texts.numerator);
    m_bottom1->setText(texts.denominator);
    m_bottom2->setText(texts.exponent);
    m_right->setText(texts.unit);
    // The order matters: the side texts decide how much width is left for the fraction,
    // fitFraction() measures against that width, and centreDenominator() measures with the fonts
    // fitFraction() has chosen.
    arrange();
    fitFraction();
    centreDenominator();
}

// A coefficient of many digits (a fitted formula's) must never be cut off, or the panel would show another
// number than the one computed with: the fraction's font shrinks until the numerator, and the denominator
// with its exponent, fit the panel.
void FormulaPanel::fitFraction() {
    const int available = m_top->contentsRect().width();
    int size = FractionPixels;
    // Sizes 14 down to 9 are measured and the first that fits is taken; 8 is the floor, used
    // without measuring, with the exponent at 6.
    for (; size > SmallestPixels; --size) {
        const QFontMetrics main(simSunFont(size));
        const QFontMetrics exponent(simSunFont(size - 2));
        if (main.horizontalAdvance(m_top->text()) <= available &&
            main.horizontalAdvance(m_bottom1->text()) + exponent.horizontalAdvance(m_bottom2->text()) <=
                available)
            break;
    }
    m_top->setFont(simSunFont(size));
    m_bottom1->setFont(simSunFont(size));
    m_bottom2->setFont(simSunFont(size - 2));
}

void FormulaPanel::centreDenominator() {
    const int w1 = QFontMetrics(m_bottom1->font()).horizontalAdvance(m_bottom1->text());
    const int w2 = QFontMetrics(m_bottom2->font()).horizontalAdvance(m_bottom2->text());
    // For a numerator label 200 wide, w1 = 80 and w2 = 30, the width is (200 - 110) / 2 + 80 =
    // 125. The right-aligned denominator then covers 45 to 125 and the exponent 125 to 155, which
    // leaves 45 on both sides.
    m_bottom1Width = centredDenominatorWidth(m_top->width(), w1, w2);
    arrange();
}

void FormulaPanel::showLabels() {
    // paintEvent() draws any caption that is not empty, so an old one would appear behind the
    // labels.
    m_caption.clear();
    m_left->show();
    m_right->show();
    m_mid->show();
    update();
}

void FormulaPanel::showCaption(const QString& caption) {
    m_left->hide();
    m_right->hide();
    // The numerator, the bar and the denominator are children of m_mid and disappear with it.
    m_mid->hide();
    m_caption = caption;
    update();
}

bool FormulaPanel::labelsVisible() const {
    // isHidden() tells only whether the labels were explicitly hidden, so the answer is right even
    // while the panel itself is not on screen yet.
    return !m_mid->isHidden();
}

void FormulaPanel::PanelFormulaResize() {
    // Leaves equal room above and below the bar: at height 60 the numerator gets 29, the bar 2 and
    // the denominator 29.
    m_topHeight = height() / 2 - 1;
    // Gives the numerator and the bottom panel their new widths, which the next two steps read;
    // the second arrange() applies the new denominator width.
    arrange();
    fitFraction();
    m_bottom1Width = m_bottom->width() / 2;
    arrange();
}

void FormulaPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Qt also delivers a pending resize when the panel is first shown; only a real change of size
    // may replace the centred denominator width.
    if (event->size() != m_resizedFor) {
        m_resizedFor = event->size();
        PanelFormulaResize();
    }
}

// The labels are docked as the design has them: side labels sized to their texts, the fraction between.
void FormulaPanel::arrange() {
    const int w = width();
    const int h = height();
    const int leftWidth = m_left->sizeHint().width();
    const int rightWidth = m_right->sizeHint().width();
    m_left->setGeometry(0, 0, leftWidth, h);
    m_right->setGeometry(w - rightWidth, 0, rightWidth, h);
    const int midX = leftWidth + DockGap;
    // With w = 300 and side labels of 60 and 50, midX is 62 and the middle is 300 - 50 - 2 - 62 =
    // 186 wide. Side texts wider than the panel would make it negative, hence the zero limit.
    const int midWidth = qMax(0, w - rightWidth - DockGap - midX);
    m_mid->setGeometry(midX, 0, midWidth, h);

    m_top->setGeometry(SideMargin, 0, qMax(0, midWidth - 2 * SideMargin), m_topHeight);
    m_bevel->setGeometry(0, m_topHeight, midWidth, BevelHeight);
    const int bottomY = m_topHeight + BevelHeight;
    m_bottom->setGeometry(0, bottomY, midWidth, qMax(0, h - bottomY));
    const int bottomHeight = m_bottom->height();
    // The width can be negative when the exponent is much wider than the numerator: 10, 30 and 60
    // give -40 + 30 = -10. It is then taken as 0 and the exponent starts at the margin.
    m_bottom1->setGeometry(SideMargin, 0, qMax(0, m_bottom1Width), bottomHeight);
    const int exponentX = SideMargin + qMax(0, m_bottom1Width);
    // The exponent starts exactly where the denominator's right-aligned text ends and gets the
    // rest of the row.
    m_bottom2->setGeometry(exponentX, 0, qMax(0, midWidth - exponentX - SideMargin), bottomHeight);
}

void FormulaPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}
