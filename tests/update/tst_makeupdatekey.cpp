#include <QtTest>

// The vendor's secret signing key: readable by its owner only, not for a moment longer than that.
class TestMakeUpdateKey : public QObject {
    Q_OBJECT

private slots:
    void secretKeyFileIsOwnerOnlyFromItsCreation();
};

// The mode a file is made with is seen only in the system call that makes it: narrowed afterwards, the key
// could be opened by anyone in between. The call is watched with strace where it is installed and allowed.
void TestMakeUpdateKey::secretKeyFileIsOwnerOnlyFromItsCreation() {
    const QString strace = QStandardPaths::findExecutable("strace");
    if (strace.isEmpty())
        QSKIP("strace is not installed");
    QTemporaryDir root;
    const QString keyFile = root.filePath("vendor.key");
    const QString trace = root.filePath("trace.txt");
    QProcess process;
    // LeakSanitizer cannot run under ptrace; the sanitized build's leak check is the other tests' business.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString asan = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS", (asan.isEmpty() ? asan : asan + ':') + "detect_leaks=0");
    process.setProcessEnvironment(environment);
    process.start(strace,
                  {"-f", "-qq", "-e", "trace=open,openat,creat", "-o", trace, MAKE_UPDATE_KEY, keyFile});
    QVERIFY(process.waitForFinished(60000));
    QFile traced(trace);
    if (process.exitCode() != 0 && !QFile::exists(keyFile))
        QSKIP(qPrintable("strace cannot run here: " + process.readAllStandardError()));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(traced.open(QIODevice::ReadOnly));

    QStringList creations;
    const QByteArray quoted = '"' + QFile::encodeName(keyFile) + '"';
    for (const QByteArray& line : traced.readAll().split('\n')) {
        if (line.contains(quoted) && line.contains("O_CREAT"))
            creations << QString::fromUtf8(line.mid(line.lastIndexOf(',') + 1).trimmed());
    }
    QCOMPARE(creations.size(), 1);
    QVERIFY2(creations.first().startsWith("0600)"), qPrintable(creations.first()));
    QCOMPARE(QFile::permissions(keyFile) & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
}

QTEST_GUILESS_MAIN(TestMakeUpdateKey)
#include "tst_makeupdatekey.moc"
