// The window's 计算书, PDF or Word, through the export every window shares.
#include "ui/storms/tformdesignstorm.h"

#include "buildsettings.h"
#include "calc/numbertext.h"
#include "calc/storms/stormdocument.h"
#include "core/error.h"
#include "ui/common/reportexport.h"

#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsView>

// Gathers what the report needs from the storm on show and from the window's present state; it
// changes nothing.
ReportDocument TFormDesignStorm::reportDocument(const ReportTitleBlock& titleBlock) const {
    if (!m_storm)
        throw Error(QStringLiteral("没有可导出的雨型"));
    const IntensitySource source(m_chooser->selection());
    // The chooser may have moved on since the storm was computed. Without this comparison the
    // report would set out one formula beside the numbers of another.
    if (source.selection().label != m_storm->label)
        throw Error(QStringLiteral("所选公式已不是图表中雨型的公式：请先重新计算"));
    QString offer;
    if (m_offer)
        offer = QStringLiteral("来源给出 %1 %2 历时 %3 分钟 r = %4（%5）：%6")
                    .arg(m_offer->city, m_offer->area, shortestText(m_offer->stormDuration),
                         shortestText(m_offer->r), m_offer->method, m_offer->citation);
    QByteArray png;
    // The picture is taken from the view that displays the chart. With no scene or no view the
    // image stays empty, and constFirst is never called on an empty list.
    if (m_chart->scene() && !m_chart->scene()->views().isEmpty())
        png = widgetPng(m_chart->scene()->views().constFirst());
    const StormTable table = stormTable(*m_storm, m_rNote, QString::fromUtf8(BuildSettings::ProgramVersion));
    return stormReportDocument(*m_storm, source, table, m_rNote, offer, titleBlock, png);
}

void TFormDesignStorm::exportReport() {
    if (!m_storm)
        return;
    // The document is built only when the helper calls back with a title block.
    exportReportWithDialog(this, m_storm->label, QStringLiteral("设计暴雨雨型计算书"),
                           [this](const ReportTitleBlock& block) { return reportDocument(block); });
}
