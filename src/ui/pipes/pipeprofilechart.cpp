#include "ui/pipes/pipeprofilechart.h"

#include "calc/numbertext.h"

#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>

namespace {
// Beyond this many segments their size and slope labels would run into each other.
const int MaxLabelledSpans = 24;

QValueAxis* valueAxis(const QString& title, const QString& format) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(format);
    return axis;
}

// The manholes' numbers at their distances.
QCategoryAxis* nodeAxis(const PipeProfile& profile, double length) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // A label stands at its category's end: the head's needs a category ending at 0.
    axis->setStartValue(-length * 1e-6);
    axis->append(profile.nodes.value(0), 0);
    for (qsizetype i = 0; i < profile.spans.size(); ++i)
        axis->append(profile.nodes.value(i + 1), profile.spans[i].endM);
    axis->setRange(0, length);
    axis->setGridLineVisible(false);
    return axis;
}

// Each segment's id, size and slope centred over it.
QCategoryAxis* spanAxis(const PipeProfile& profile, double length) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    axis->setStartValue(0);
    for (const PipeProfileSpan& span : profile.spans)
        axis->append(QStringLiteral("%1 DN%2 i=%3")
                         .arg(span.id, decimalsText(span.diameterMm, 0), decimalsText(span.slope, 5)),
                     span.endM);
    axis->setRange(0, length);
    axis->setGridLineVisible(false);
    return axis;
}

QChart* emptyChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->hide();
    return chart;
}

QChart* profileChart(const PipeProfile& profile, const QString& title) {
    auto* ground = new QLineSeries;
    ground->setName(QStringLiteral("地面"));
    auto* crown = new QLineSeries;
    crown->setName(QStringLiteral("管顶"));
    auto* invert = new QLineSeries;
    invert->setName(QStringLiteral("管内底"));
    invert->setPointsVisible(true); // the manholes
    for (const PipeProfileSpan& span : profile.spans) {
        ground->append(span.startM, *span.groundUp);
        ground->append(span.endM, *span.groundDown);
        crown->append(span.startM, *span.crownUp());
        crown->append(span.endM, *span.crownDown());
        invert->append(span.startM, *span.invertUp);
        invert->append(span.endM, *span.invertDown);
    }
    const double length = profile.spans.last().endM;
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->addSeries(ground);
    chart->addSeries(crown);
    chart->addSeries(invert);
    // The distance carries its unit in its labels: an axis title would take the height the labels need.
    QValueAxis* x = valueAxis(QString(), QStringLiteral("%.0f m"));
    QValueAxis* y = valueAxis(QStringLiteral("标高 (m)"), QStringLiteral("%.2f"));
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
    x->setRange(0, length);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    QList<QAbstractAxis*> tops{nodeAxis(profile, length)};
    if (profile.spans.size() <= MaxLabelledSpans)
        tops << spanAxis(profile, length);
    for (QAbstractAxis* top : tops)
        chart->addAxis(top, Qt::AlignTop);
    for (QLineSeries* series : {ground, crown, invert}) {
        series->attachAxis(x);
        series->attachAxis(y);
        for (QAbstractAxis* top : tops)
            series->attachAxis(top);
    }
    // Height is what a window's lower part lacks: the legend goes beside the plot, the margins are small.
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins(QMargins(4, 2, 4, 2));
    return chart;
}
} // namespace

PipeProfileChart::PipeProfileChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    clearProfile();
}

void PipeProfileChart::clearProfile() {
    replaceChart(emptyChart(QStringLiteral("纵断面：给出路径上各管段的地面与管内底标高后显示")));
}

// QChartView owns the chart it is given but only lets go of the previous one: left alone, every recompute
// of the worksheet would leave a whole chart behind.
void PipeProfileChart::replaceChart(QChart* chart) {
    QChart* previous = this->chart();
    setChart(chart);
    delete previous;
}

bool PipeProfileChart::showProfile(const PipeProfile& profile, const QString& title) {
    if (!profile.complete()) {
        const auto missing = std::find_if(profile.spans.cbegin(), profile.spans.cend(),
                                          [](const PipeProfileSpan& span) { return !span.hasElevations(); });
        replaceChart(emptyChart(
            missing == profile.spans.cend()
                ? QStringLiteral("纵断面：给出路径上各管段的地面与管内底标高后显示")
                : QStringLiteral("纵断面：管段 %1 缺地面或管内底标高（给出起端管内底，或最小覆土以推算）")
                      .arg(missing->id)));
        return false;
    }
    replaceChart(profileChart(profile, title));
    return true;
}

QString pipeProfileTitle(const QString& what, const PipeProfile& profile) {
    return QStringLiteral("%1纵断面：%2").arg(what, profile.ids().join(QStringLiteral(" → ")));
}

QByteArray pipeProfilePng(const PipeProfile& profile, const QString& title, QSize size) {
    if (!profile.complete())
        return {};
    // A scene of its own: the chart lays itself out at the size given, shown or not. Drawn at twice its
    // size, so that the printed page gets sharp lines and labels of a readable size.
    QGraphicsScene scene;
    QChart* chart = profileChart(profile, title);
    scene.addItem(chart);
    chart->resize(size);
    QImage image(size * 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(QPointF(0, 0), size * 2), QRectF(QPointF(0, 0), size));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}
