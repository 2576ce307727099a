#include "buildsettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// pluvane-calc's text, CSV and JSON outputs, byte for byte as they were when each was built whole in memory
// before it was printed (cli-outputs/*.out, written by that program from cases.tsv); and what a full
// standard output does.
class TestCliOutputs : public QObject {
    Q_OBJECT

private slots:
    void outputsAreUnchanged_data();
    void outputsAreUnchanged();
    void fullStdoutIsAnError_data();
    void fullStdoutIsAnError();
    void noProgressWithoutATerminal();
};

namespace {
const QString Folder = QStringLiteral(PLUVANE_CLI_OUTPUTS);
const QStringList Formula{"--type", "4369", "--a1", "2011", "--c", "0.811", "--b", "8", "--n", "0.711"};

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run run(const QStringList& arguments, const QString& shellOutput = {}) {
    QProcess process;
    process.setWorkingDirectory(Folder);
    if (shellOutput.isEmpty()) {
        process.start(QStringLiteral(PLUVANE_CALC_PATH), arguments);
    } else {
        // The output redirected as a user would, to a device the program cannot choose.
        process.start(QStringLiteral("/bin/sh"),
                      QStringList{"-c", QStringLiteral("exec \"$0\" \"$@\" >%1").arg(shellOutput),
                                  QStringLiteral(PLUVANE_CALC_PATH)} +
                          arguments);
    }
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}
} // namespace

void TestCliOutputs::outputsAreUnchanged_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expectedFile");

    QFile cases(Folder + QStringLiteral("/cases.tsv"));
    QVERIFY(cases.open(QIODevice::ReadOnly));
    for (const QString& line : QString::fromUtf8(cases.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        QStringList fields = line.split(u'\t');
        const QString name = fields.takeFirst();
        QTest::newRow(qPrintable(name)) << fields << QStringLiteral("%1/%2.out").arg(Folder, name);
    }
}

void TestCliOutputs::outputsAreUnchanged() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, expectedFile);
    QFile file(expectedFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray expected =
        file.readAll().replace("@VERSION@", QByteArray(BuildSettings::ProgramVersion));
    const Run outcome = run(arguments);
    QCOMPARE(outcome.err, QByteArray());
    QCOMPARE(outcome.exitCode, 0);
    if (outcome.out != expected) {
        // The first line that differs, rather than two walls of text.
        const QList<QByteArray> got = outcome.out.split('\n');
        const QList<QByteArray> want = expected.split('\n');
        for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
            QCOMPARE(QString::fromUtf8(got[i]), QString::fromUtf8(want[i]));
        QCOMPARE(got.size(), want.size());
    }
}

void TestCliOutputs::fullStdoutIsAnError_data() {
    QTest::addColumn<QStringList>("arguments");

    const QStringList pipes{
        "pipes", "--input", "network.csv", "--P", "3", "--series", "300,400,500,600,800,1000"};
    for (const char* format : {"text", "csv", "json"}) {
        QTest::addRow("pipes %s", format) << pipes + Formula + QStringList{"--format", format};
        QTest::addRow("table %s", format) << QStringList{"table"} + Formula + QStringList{"--format", format};
        QTest::addRow("storm %s", format) << QStringList{"storm"} + Formula + QStringList{"--format", format};
    }
    QTest::newRow("eval") << QStringList{"eval", "1+1"};
}

// A full disk is not a success: the output did not arrive. /dev/full refuses every write with ENOSPC.
void TestCliOutputs::fullStdoutIsAnError() {
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    QFETCH(QStringList, arguments);
    const Run outcome = run(arguments, QStringLiteral("/dev/full"));
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(QString::fromUtf8(outcome.err), QStringLiteral("无法写出到标准输出：磁盘已满\n"));
}

// Tests and pipes read the output as it is: no progress lines on a stderr that is not a terminal, in a run
// long enough for them (some 1.5 s here, against the half second before progress shows on a terminal).
void TestCliOutputs::noProgressWithoutATerminal() {
    QStringList periods;
    for (int P = 1; P <= 20; ++P)
        periods << QString::number(P);
    const Run outcome =
        run(QStringList{"storm"} + Formula +
            QStringList{"--P", periods.join(u','), "--T", "10000", "--dt", "1", "--format", "csv"});
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.err, QByteArray());
    QVERIFY(outcome.out.startsWith("设计暴雨雨型："));
}

QTEST_GUILESS_MAIN(TestCliOutputs)
#include "tst_clioutputs.moc"
