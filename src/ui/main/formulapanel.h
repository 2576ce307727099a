#pragma once

#include "calc/calculationrun.h"

#include <QFrame>

class QLabel;
class QMenu;

// PanelFormula: the formula typeset as a fraction from plain labels and a bevel (so it can be grabbed as a
// picture), or a one-line caption instead ("q = 381.628 (L/s.ha)", "没有对应的公式").
class FormulaPanel : public QFrame {
    Q_OBJECT

public:
    explicit FormulaPanel(QWidget* parent);

    // The five texts of a run, then the denominator centred under the numerator.
    void setTexts(const PanelTexts& texts);
    // The start of every run: labels visible, caption cleared.
    void showLabels();
    // Table value or no formula: labels hidden, the caption shown.
    void showCaption(const QString& caption);
    const QString& caption() const { return m_caption; }
    bool labelsVisible() const;
    // PopupMenu1: opened by a right click on any of the five labels when it has items.
    void setContextMenu(QMenu* menu) { m_contextMenu = menu; }

public slots:
    void PanelFormulaResize();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* addLabel(QWidget* parent, const QString& name);
    void arrange();
    void centreDenominator();
    void fitFraction();
    void openContextMenu(QLabel* label, const QPoint& position);

    QLabel* m_left;
    QLabel* m_right;
    QWidget* m_mid;
    QLabel* m_top;
    QFrame* m_bevel;
    QWidget* m_bottom;
    QLabel* m_bottom1;
    QLabel* m_bottom2;
    QMenu* m_contextMenu = nullptr;
    QString m_caption;
    QSize m_resizedFor;
    int m_topHeight = 20;
    int m_bottom1Width = 0;
};
