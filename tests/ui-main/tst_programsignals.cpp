// The program closes its window normally when the session ends it: the state is saved and the catalogue
// copy deleted, as at "退出".
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// Runs the real program as a child process, because a signal sent to the test itself would end the
// test.
class TestProgramSignals : public QObject {
    Q_OBJECT

private slots:
    void terminationClosesTheWindow_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP, the terminal or session going away") << int(SIGHUP);
    }
    void terminationClosesTheWindow() {
        QFETCH(int, signalNumber);
        QTemporaryDir root;
        const QString config = root.path() + QStringLiteral("/config");
        const QString temp = root.path() + QStringLiteral("/tmp");
        QVERIFY(QDir().mkpath(temp));
        // The child keeps the system environment except for three variables: it draws offscreen,
        // and its settings and temporary files go below the test's own folder, where they can be
        // inspected.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QStringLiteral("TMPDIR"), temp);

        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(PLUVANE_PROGRAM), QStringList());
        QVERIFY(program.waitForStarted());
        const QStringList copies{QStringLiteral("tmp*.tmp")};
        // The catalogue copy is the first outward sign that start-up is under way. Seeing it here
        // also gives meaning to the later check that it is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(temp).entryList(copies, QDir::Files).isEmpty(), 20000);
        QTest::qWait(3000); // past the first idle moment, when the saved state has been restored

        QVERIFY(::kill(static_cast<pid_t>(program.processId()), signalNumber) == 0);
        QVERIFY(program.waitForFinished(20000));
        // A process killed by the signal's default action would be reported as CrashExit, so this
        // shows that the program handled the signal.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(QDir(temp).entryList(copies, QDir::Files).isEmpty());
        QFile settings(config + QStringLiteral("/orvane/Nimbrel/options.ini"));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(settings.readAll());
        // Only the presence of the nine keys is checked, in the file's "key = value" form; their
        // values are left open.
        for (const char* key : {"省", "市", "公式编号", "重现期", "降雨历时", "流量校正系数", "汇水面积",
                                "综合径流系数", "显示适用范围图示"})
            QVERIFY2(text.contains(QString::fromUtf8(key) + QStringLiteral(" = ")), key);
    }
};

QTEST_GUILESS_MAIN(TestProgramSignals)
#include "tst_programsignals.moc"
