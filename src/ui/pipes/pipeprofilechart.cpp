#include "ui/pipes/pipeprofilechart.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

PipeProfileChart::PipeProfileChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    clearProfile();
}

void PipeProfileChart::clearProfile() {
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("主干管纵断面：给出各管段的地面与管内底标高后显示"));
    chart->legend()->hide();
    replaceChart(chart);
}

// QChartView owns the chart it is given but only lets go of the previous one: left alone, every recompute
// of the worksheet would leave a whole chart behind.
void PipeProfileChart::replaceChart(QChart* chart) {
    QChart* previous = this->chart();
    setChart(chart);
    delete previous;
}

bool PipeProfileChart::showProfile(const PipeWorksheet& sheet, const QList<PipeSegmentInput>& inputs) {
    // The inverts as the sheet carried them down: given, or from the heads and the matching.
    for (int position : sheet.mainPath) {
        const PipeSegmentResult& result = sheet.segments[position];
        if (!result.groundUp || !result.groundDown || !result.invertUp || !result.invertDown) {
            clearProfile();
            return false;
        }
    }
    auto* ground = new QLineSeries;
    ground->setName(QStringLiteral("地面"));
    auto* crown = new QLineSeries;
    crown->setName(QStringLiteral("管顶"));
    auto* invert = new QLineSeries;
    invert->setName(QStringLiteral("管内底"));
    double distance = 0;
    QStringList path;
    for (int position : sheet.mainPath) {
        const PipeSegmentResult& result = sheet.segments[position];
        const PipeSegmentInput& input = inputs[result.input];
        const double diameter = result.diameterMm / 1000.0;
        const double end = distance + *input.lengthM;
        ground->append(distance, *result.groundUp);
        ground->append(end, *result.groundDown);
        crown->append(distance, *result.invertUp + diameter);
        crown->append(end, *result.invertDown + diameter);
        invert->append(distance, *result.invertUp);
        invert->append(end, *result.invertDown);
        path << input.id;
        distance = end;
    }
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("主干管纵断面：%1").arg(path.join(QStringLiteral(" → "))));
    chart->addSeries(ground);
    chart->addSeries(crown);
    chart->addSeries(invert);
    auto* x = new QValueAxis;
    x->setTitleText(QStringLiteral("距起点 (m)"));
    x->setLabelFormat(QStringLiteral("%.0f"));
    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("标高 (m)"));
    y->setLabelFormat(QStringLiteral("%.2f"));
    // Qt Charts ranges an axis on the first series it meets; the profile needs all three in view.
    double low = invert->at(0).y();
    double high = ground->at(0).y();
    for (QLineSeries* series : {ground, crown, invert}) {
        for (const QPointF& point : series->points()) {
            low = std::min(low, point.y());
            high = std::max(high, point.y());
        }
    }
    const double margin = std::max(0.1, (high - low) * 0.05);
    y->setRange(low - margin, high + margin);
    x->setRange(0, distance);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries* series : {ground, crown, invert}) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    replaceChart(chart);
    return true;
}
