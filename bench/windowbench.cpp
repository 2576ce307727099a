// Run: cmake --build <build> --target pluvane-window-bench &&
//      QT_QPA_PLATFORM=offscreen <build>/bench/pluvane-window-bench [--inline]
// The windows at the largest inputs they accept, on the built-in catalogue, driven as a user edits them:
// for each, the wall time from the edit to the result on show and the longest time the window's thread
// stayed away from its event loop meanwhile (what a user sees as a frozen window). --inline runs every
// calculation on the window's thread, as the windows did before they had a worker.
#include "calc/fit/modulesheetreader.h"
#include "calc/fit/modulesolver.h"
#include "calc/pipes/pipecolumns.h"
#include "calc/pipes/pipelimits.h"
#include "catalogue/cataloguesession.h"
#include "ui/common/backgroundrun.h"
#include "ui/common/columnresize.h"
#include "ui/fit/fitchart.h"
#include "ui/fit/tformfit.h"
#include "ui/pipes/pipeswmmdialog.h"
#include "ui/pipes/pipetablemodel.h"
#include "ui/pipes/tformpipes.h"
#include "ui/storms/tformdesignstorm.h"
#include "ui/tables/tformintensitytable.h"
#include "ui/text/fontsetup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>

namespace {
// The longest interval between two turns of the window's event loop, sampled every 5 ms.
class LoopWatch {
public:
    LoopWatch() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_clock.restart()); });
    }
    void start() {
        m_longest = 0;
        m_clock.start();
        m_timer.start();
    }
    qint64 stop() {
        m_timer.stop();
        return std::max(m_longest, m_clock.elapsed());
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

bool inlineOnly = false;

// Times `edit` until `run` is idle and the window has painted.
void measure(const char* what, QWidget& window, BackgroundRun& run, const std::function<void()>& edit) {
    if (inlineOnly)
        run.setInlineLimit(std::numeric_limits<std::int64_t>::max());
    LoopWatch watch;
    QElapsedTimer clock;
    watch.start();
    QTimer::singleShot(0, [&] {
        clock.start();
        edit();
    });
    QTest::qWait(1);
    // The result is on show once its run is back and the table's columns have their widths.
    auto busy = [&] {
        if (!clock.isValid() || run.isRunning())
            return true;
        for (const QTableView* table : window.findChildren<QTableView*>())
            if (columnsStillResizing(table))
                return true;
        for (const FitChart* chart : window.findChildren<FitChart*>())
            if (chart->isDrawing())
                return true;
        return false;
    };
    while (busy())
        QTest::qWait(1);
    window.repaint();
    const qint64 total = clock.elapsed();
    const qint64 longest = watch.stop();
    std::printf("%-44s %8lld ms to the result  %8lld ms longest without the event loop\n", what,
                static_cast<long long>(total), static_cast<long long>(longest));
    std::fflush(stdout);
}

QString countList(int first, int count) {
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QString::number(first + i);
    return items.join(u',');
}

void enter(QWidget& window, const char* name, const QString& text) {
    auto* edit = window.findChild<QLineEdit*>(QLatin1String(name));
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void tables(FormulaCatalogue& catalogue) {
    TFormIntensityTable window(catalogue);
    window.show();
    const QList<QPair<QString, QString>> cities{{"北京", "北京"}, {"上海", "上海"}, {"天津", "天津"},
                                                {"重庆", "重庆"}, {"广东", "广州"}, {"浙江", "杭州"}};
    for (const auto& [province, city] : cities) {
        window.choose(province, city, 0);
        if (city != cities.back().second)
            window.findChild<QPushButton*>("ButtonAddCompare")->click();
    }
    enter(window, "EditPeriods", QStringLiteral("2"));
    enter(window, "EditDurations", countList(1, 1000));
    QTest::qWait(100);
    measure("tables: 6 formulas x 100 P x 1000 t", window, window.run(),
            [&] { enter(window, "EditPeriods", countList(1, 100)); });
}

// One formula: its 100 curves of 1000 points are drawn, where a comparison draws one P. A table city asks
// the catalogue for every cell, from the worker through the window's thread.
void oneTable(FormulaCatalogue& catalogue, const QString& province, const QString& city) {
    TFormIntensityTable window(catalogue);
    window.show();
    window.choose(province, city, 0);
    enter(window, "EditPeriods", QStringLiteral("2"));
    enter(window, "EditDurations", countList(1, 1000));
    QTest::qWait(100);
    const QByteArray what = QStringLiteral("tables: %1 x 100 P x 1000 t").arg(city).toUtf8();
    measure(what.constData(), window, window.run(), [&] { enter(window, "EditPeriods", countList(1, 100)); });
}

void storms(FormulaCatalogue& catalogue, int periods) {
    TFormDesignStorm window(catalogue);
    window.show();
    window.choose("北京", "北京", 0);
    window.findChild<QLineEdit*>("EditStormLength")->setText(QStringLiteral("1440"));
    window.findChild<QLineEdit*>("EditTimeStep")->setText(QStringLiteral("1"));
    const QByteArray what = QStringLiteral("storms: %1 P x 1440 blocks").arg(periods).toUtf8();
    measure(what.constData(), window, window.run(),
            [&] { enter(window, "EditRepeatYears", countList(1, periods)); });
}

// With `elevations`, grounds falling 0.16 m a segment towards the outlet and the heads' inverts 1.5 m
// below ground: a network SWMM takes.
QList<PipeRowTexts> treeRows(int count, bool elevations = false) {
    QList<PipeRowTexts> rows;
    for (int i = 0; i < count; ++i) {
        PipeSegmentInput s;
        s.id = QStringLiteral("S%1").arg(i);
        s.to = i == 0 ? QString() : QStringLiteral("S%1").arg((i - 1) / 2);
        s.areaHa = 0.08;
        s.psi = 0.6;
        s.lengthM = 40;
        s.slope = 0.004;
        s.n = 0.013;
        if (2 * i + 1 >= count)
            s.t1Min = 10;
        if (elevations) {
            int depth = 0;
            for (int j = i; j > 0; j = (j - 1) / 2)
                ++depth;
            s.groundUp = 20 + 0.16 * (depth + 1);
            s.groundDown = 20 + 0.16 * depth;
            if (2 * i + 1 >= count)
                s.invertUp = *s.groundUp - 1.5;
        }
        rows << textsOfSegment(s);
    }
    return rows;
}

void pipes(FormulaCatalogue& catalogue, int segments) {
    TFormPipes window(catalogue);
    window.show();
    window.choose("北京", "北京", 0);
    window.findChild<QLineEdit*>("EditP")->setText(QStringLiteral("3"));
    window.findChild<QLineEdit*>("EditSeries")
        ->setText(QStringLiteral("300,400,500,600,800,1000,1500,2000,3000"));
    window.model().setRows(treeRows(segments));
    while (window.run().isRunning())
        QTest::qWait(5);
    const QByteArray what = QStringLiteral("pipes: %1 segments, one keystroke in P").arg(segments).toUtf8();
    measure(what.constData(), window, window.run(),
            [&] { window.findChild<QLineEdit*>("EditP")->setText(QStringLiteral("5")); });
}

// 导出SWMM模型 of the largest network, from the dialog's 确定 to the file written.
void swmmExport(FormulaCatalogue& catalogue, const QString& path) {
    TFormPipes window(catalogue);
    window.show();
    window.choose("北京", "北京", 0);
    window.findChild<QLineEdit*>("EditP")->setText(QStringLiteral("3"));
    window.findChild<QLineEdit*>("EditMinCover")->setText(QStringLiteral("0.7"));
    window.findChild<QLineEdit*>("EditSeries")
        ->setText(QStringLiteral("300,400,500,600,800,1000,1500,2000,3000"));
    window.model().setRows(treeRows(PipeLimits::MaxSegments, true));
    while (window.run().isRunning())
        QTest::qWait(5);
    QTest::qWait(500); // the sheet on show, its path list and profile laid out
    measure("pipes: 50,000 segments, SWMM model written", window, window.swmmRun(),
            [&] { window.exportSwmmInBackground(path, PipeSwmmChoice()); });
    if (!QFile::exists(path))
        std::printf("    not written: %s\n", qPrintable(window.failure()));
}

// P down, t across, the depths of a known formula: every point fits.
QString fitText(int periods, int durations) {
    QStringList lines;
    QStringList header{QString()};
    for (int j = 0; j < durations; ++j)
        header << QString::number(j + 1);
    lines << header.join(u'\t');
    for (int p = 0; p < periods; ++p) {
        const double P = 1 + p;
        QStringList row{QString::number(P)};
        for (int j = 0; j < durations; ++j) {
            const double t = j + 1;
            const double q = 2001 * (1 + 0.811 * std::log10(P)) / std::pow(t + 8, 0.711);
            row << QString::number(q * 0.006 * t, 'f', 3);
        }
        lines << row.join(u'\t');
    }
    return lines.join(u'\n');
}

void fit(FormulaCatalogue& catalogue, const QStringList& moduleFolders, int periods, int durations) {
    ModuleSolver solver(moduleFolders);
    ModuleSheetReader sheets(moduleFolders);
    TFormFit window(catalogue, solver, sheets);
    window.show();
    // The paste on its own: the table's text is laid out as it comes, before the fit is asked for.
    const QString text = fitText(periods, durations);
    const QByteArray pasted = QStringLiteral("fit: %1 points pasted").arg(periods * durations).toUtf8();
    measure(pasted.constData(), window, window.run(),
            [&] { window.findChild<QPlainTextEdit*>("EditTable")->setPlainText(text); });
    QTest::qWait(100);
    const QByteArray what = QStringLiteral("fit: %1 points, total formula").arg(periods * durations).toUtf8();
    measure(what.constData(), window, window.run(),
            [&] { window.findChild<QPushButton*>("ButtonFit")->click(); });
    if (window.shown().rows.empty())
        std::printf("    not fitted: %s\n", qPrintable(window.findChild<QLabel*>("LabelStatus")->text()));
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    registerFontSubstitutions();
    inlineOnly = QCoreApplication::arguments().contains(QStringLiteral("--inline"));
    const QStringList moduleFolders{QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")};
    const std::unique_ptr<CatalogueSession> catalogue = CatalogueSession::opened(CatalogueSessionSetup());
    std::printf("%s\n",
                inlineOnly ? "every calculation on the window's thread" : "large calculations on a worker");
    tables(*catalogue);
    oneTable(*catalogue, QStringLiteral("北京"), QStringLiteral("北京"));
    oneTable(*catalogue, QStringLiteral("广东"), QStringLiteral("深圳（东部流域和水系）"));
    storms(*catalogue, 50);
    storms(*catalogue, 5);
    pipes(*catalogue, PipeLimits::MaxSegments);
    pipes(*catalogue, 2000);
    const QTemporaryDir folder;
    swmmExport(*catalogue, folder.filePath(QStringLiteral("network.inp")));
    fit(*catalogue, moduleFolders, 10, 999);
    fit(*catalogue, moduleFolders, 99, 999);
    return 0;
}
