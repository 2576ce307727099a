#include "cli/cliprogress.h"

#include <QTest>

#include <cstdio>

// The progress line of a long command-line run: rewritten in place, erased at the end, absent when no one
// watches.
class TestCliProgress : public QObject {
    Q_OBJECT

private slots:
    void lineIsRewrittenAndErased();
    void nothingWhenNotShown();
    void nothingForAShortRun();
};

namespace {
QString written(std::FILE* stream) {
    std::fflush(stream);
    const long size = std::ftell(stream);
    std::rewind(stream);
    QByteArray bytes(size, '\0');
    bytes.resize(qsizetype(std::fread(bytes.data(), 1, std::size_t(size), stream)));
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

QTEST_GUILESS_MAIN(TestCliProgress)
#include "tst_cliprogress.moc"
