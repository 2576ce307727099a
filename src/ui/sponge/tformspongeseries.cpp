// The daily series read into the window: a large file (a 100,000-row XLSX takes most of a second) is read,
// decoded, parsed and its 附录 A curve computed on a worker thread, behind the window's progress and 取消.
#include "ui/sponge/tformsponge.h"

#include "calc/fit/spreadsheetcells.h"
#include "calc/sponge/annualcontrol.h"
#include "core/error.h"
#include "core/memoryfault.h"
#include "ui/common/backgroundrun.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <memory>

namespace {
// What the worker hands back: the series and its curve, or why the file was refused.
struct SeriesReading {
    std::optional<DailySeries> series;
    ControlCurve curve;
    QString fault;
};

// Read, parse, curve: the steps the progress counts; cancelled between them (a reading in the spreadsheet
// module runs to its end, its result dropped).
constexpr int ReadingSteps = 3;

SeriesReading readSeriesFile(const QString& path, const DailyReading& reading, SheetReader* sheets,
                             CalculationProgress& progress) {
    SeriesReading result;
    try {
        progress.expect(ReadingSteps);
        const QString text = isSpreadsheetFile(path) ? spreadsheetText(path, *sheets) : readDailyText(path);
        progress.advance();
        DailySeries series = parseDailySeries(text, reading);
        progress.advance();
        result.curve = controlCurve(series);
        result.series = std::move(series);
        progress.advance();
    } catch (const Error& error) {
        result = {};
        result.fault =
            error.message().contains(path) ? error.message() : path + QStringLiteral("：") + error.message();
    } catch (const std::bad_alloc&) {
        result = {};
        result.fault = outOfMemoryText(QStringLiteral("读入日雨量 %1").arg(path));
    }
    return result;
}
} // namespace

bool TFormSponge::openSeries(const QString& path) {
    return readSeries(path, false);
}

bool TFormSponge::readSeries(const QString& path, bool underNewChoice) {
    m_askedPath = path;
    const DailyReading reading{m_acceptGaps->isChecked()};
    // Set by a reading done at once; one on the worker ends after this call has returned.
    const auto refused = std::make_shared<bool>(false);
    m_reading->start<SeriesReading>(
        QStringLiteral("年径流总量控制率（读入日雨量）"), QFileInfo(path).size(),
        [path, reading, sheets = &m_sheets](CalculationProgress& progress) {
            return readSeriesFile(path, reading, sheets, progress);
        },
        [this, path, underNewChoice, refused](SeriesReading& read) {
            if (read.series) {
                keepSeries(path, std::move(*read.series), std::move(read.curve));
                return;
            }
            *refused = true;
            if (underNewChoice)
                dropSeries(read.fault);
            else
                showFault(read.fault);
        });
    return !*refused;
}

void TFormSponge::keepSeries(const QString& path, DailySeries series, ControlCurve curve) {
    m_series = std::move(series);
    m_curve = std::move(curve);
    m_seriesPath = path;
    m_seriesName = QFileInfo(path).fileName();
    m_seriesLabel->setText(QStringLiteral("%1：%2—%3，%4 行")
                               .arg(m_seriesName, dateText(m_series->first), dateText(m_series->last))
                               .arg(m_series->rows));
    calculate();
}

void TFormSponge::dropSeries(const QString& fault) {
    m_series.reset();
    m_curve.reset();
    m_seriesPath.clear();
    m_seriesName.clear();
    m_seriesLabel->setText(QStringLiteral("未读入日雨量"));
    showNothing(fault);
}
