#include "cli/cliprogress.h"

#include <QTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

// The progress line of a long command-line run: rewritten in place, erased at the end, absent when no one
// watches.
class TestCliProgress : public QObject {
    Q_OBJECT

private slots:
    void lineIsRewrittenAndErased();
    void nothingWhenNotShown();
    void nothingForAShortRun();
    void phaseCountsItsSeconds();
};

namespace {
// Read beside the writer, not through the stream: moving its position would move where the next line goes.
QString written(std::FILE* stream) {
    std::fflush(stream);
    struct stat status {};
    fstat(fileno(stream), &status);
    QByteArray bytes(qsizetype(status.st_size), '\0');
    bytes.resize(qsizetype(pread(fileno(stream), bytes.data(), std::size_t(bytes.size()), 0)));
    return QString::fromUtf8(bytes);
}
} // namespace

void TestCliProgress::lineIsRewrittenAndErased() {
    std::FILE* stream = std::tmpfile();
    QVERIFY(stream);
    {
        CliProgress progress(true, stream, 0);
        const OutputProgress report = progress.reporter(QStringLiteral("写出管段"));
        QVERIFY(report);
        report(10, 10); // the last step is always shown
        progress.phase(QStringLiteral("计算"));
        progress.clear();
        progress.clear(); // once erased, nothing more
    }
    // Each line pads over the longer one before it; the end erases the width of the last one.
    QCOMPARE(written(stream), QStringLiteral("\r写出管段 10/10\r计算…         \r     \r"));
    std::fclose(stream);
}

void TestCliProgress::nothingWhenNotShown() {
    std::FILE* stream = std::tmpfile();
    QVERIFY(stream);
    CliProgress progress(false, stream, 0);
    QVERIFY(!progress.reporter(QStringLiteral("写出管段")));
    progress.step(QStringLiteral("写出管段"), 1, 2);
    progress.phase(QStringLiteral("计算"));
    progress.clear();
    QCOMPARE(written(stream), QString());
    std::fclose(stream);
}

void TestCliProgress::nothingForAShortRun() {
    std::FILE* stream = std::tmpfile();
    QVERIFY(stream);
    CliProgress progress(true, stream, 60000);
    progress.step(QStringLiteral("写出管段"), 1, 1);
    progress.phase(QStringLiteral("计算"));
    progress.clear();
    QCOMPARE(written(stream), QString());
    std::fclose(stream);
}

// A calculation that reports nothing still shows that it runs, from the progress's own thread.
void TestCliProgress::phaseCountsItsSeconds() {
    std::FILE* stream = std::tmpfile();
    QVERIFY(stream);
    CliProgress progress(true, stream, 0);
    progress.phase(QStringLiteral("计算设计暴雨"));
    QTRY_VERIFY_WITH_TIMEOUT(written(stream).contains(QStringLiteral("\r计算设计暴雨… 1 秒")), 10000);
    progress.clear();
    const QString text = written(stream);
    QVERIFY2(text.startsWith(QStringLiteral("\r计算设计暴雨…")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("\r") + QString(18, u' ') + QStringLiteral("\r")),
             qPrintable(text));
    std::fclose(stream);
}

QTEST_GUILESS_MAIN(TestCliProgress)
#include "tst_cliprogress.moc"
