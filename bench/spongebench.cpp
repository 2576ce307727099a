// Run: cmake --build <build> --target pluvane-sponge-bench && <build>/bench/pluvane-sponge-bench
// Sixty years of a station's daily rainfall (1961–2020, 21,915 rows): reading the text, GB 50014-2021 附录
// A's curve, and the whole check as the window and pluvane-calc sponge run it.
#include "calc/sponge/spongeoutput.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// About a third of the days wet, depths spread up to some 200 mm, one decimal as stations publish them.
QString sixtyYears() {
    QRandomGenerator random(1961);
    QString text = QStringLiteral("日期,日雨量(mm)\n");
    for (QDate day(1961, 1, 1); day <= QDate(2020, 12, 31); day = day.addDays(1)) {
        const double depth =
            random.bounded(3) == 0 ? double(random.bounded(20000) * random.bounded(100)) / 10000 : 0;
        text += day.toString(Qt::ISODate) + u',' + QString::number(depth, 'f', 1) + u'\n';
    }
    return text;
}

const QString& series() {
    static const QString text = sixtyYears();
    return text;
}

void ParseSixtyYears(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(parseDailySeries(series()));
    state.counters["rows"] = double(parseDailySeries(series()).rows);
}
BENCHMARK(ParseSixtyYears)->Unit(benchmark::kMillisecond);

void CurveOfSixtyYears(benchmark::State& state) {
    const DailySeries daily = parseDailySeries(series());
    for (auto _ : state)
        benchmark::DoNotOptimize(controlCurve(daily));
    state.counters["kept"] = double(daily.kept.size());
}
BENCHMARK(CurveOfSixtyYears)->Unit(benchmark::kMillisecond);

// Read from a file, the curve, the design rainfall of 75 % and the rate of 25.3 mm, and the result's lines.
void WholeCheckFromFile(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("daily.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        state.SkipWithError("no temporary file");
    file.write(series().toUtf8());
    file.close();
    for (auto _ : state) {
        SpongeRun run;
        run.series = parseDailySeries(readDailyText(path));
        run.curve = controlCurve(*run.series);
        run.design = designRainfall(run.curve, 75, Between::Linear);
        run.rate = rateOfDepth(run.curve, 25.3, Between::Linear);
        benchmark::DoNotOptimize(spongeLines(run));
    }
}
BENCHMARK(WholeCheckFromFile)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
