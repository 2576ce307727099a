#pragma once

#include "calc/tables/tablelayout.h"

#include <QChartView>

class QLineSeries;

// Intensity against duration: one curve per P for a single table, one per formula (at one P) when comparing.
// Stretches outside a chosen formula's stated condition are dashed; empty cells break the curve.
class IdfChartView : public QChartView {
    Q_OBJECT

public:
    explicit IdfChartView(QWidget* parent = nullptr);

    // comparedPeriod: the column whose curves are drawn when more than one table is compared.
    void showCurves(const TableComparison& comparison, TableUnit unit, bool logarithmic,
                    qsizetype comparedPeriod);
    // No curves, no axes, no title: nothing that could be taken for the inputs' curves.
    void clearCurves();
    // The curves' names in legend order.
    QStringList curveNames() const;

signals:
    // The value nearest to where a curve was last hovered, e.g. "P=2年  t=10分钟  暴雨强度q … = 123.456",
    // or the full name of a legend entry hovered; empty when the curves are cleared.
    void hoverTextChanged(const QString& text);

private:
    struct Curve {
        QString name;
        QString legendName; // shortened where long, keeping what tells it from the others; rich text
        QString hoverName;  // the name with its P when curves are formulas
        QList<double> durations;
        QList<std::optional<double>> values;
        QList<bool> outside;
    };
    void addCurve(const Curve& curve, const QColor& color);
    QLineSeries* addSegment(const QString& name, const QList<QPointF>& points, const QColor& color,
                            bool dashed);
    void hover(const QString& name, const QList<QPointF>& points, const QPointF& point, bool state);

    TableUnit m_unit = TableUnit::Q;
    qsizetype m_columns = 2000;
    bool m_logarithmic = false;
    bool m_markers = true;
    QStringList m_curveNames;
    QString m_hoverText;
};
