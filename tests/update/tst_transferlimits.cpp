#include "core/error.h"
#include "packagefixture.h"
#include "recordingstarter.h"
#include "testhttpserver.h"
#include "update/blockinghttp.h"
#include "update/packagesignature.h"
#include "update/updatecheck.h"
#include "update/updateinstaller.h"

#include <QtTest>

// A server that never stops sending, or sends a byte now and then, must not fill the memory or the disk nor
// keep the dialog waiting for ever: each of the three transfers is cut off at its cap and its deadline.
namespace {
enum class Transfer { Description, Signature, Package };

// Far beyond every cap, so that only a client that hung up early sees less than all of it; yet bounded.
const qint64 EndlessBytes = 48 * 1024 * 1024;
const qint64 PackageCap = 128 * 1024;
// A byte every 20 ms for 30 s: never silent for the read time-out's 30 s, far past the deadlines, so a busy
// machine's slow start cannot pass for the deadline.
const TestResponse Drip = streamOf(1500, 20);
} // namespace
Q_DECLARE_METATYPE(Transfer)

class TestTransferLimits : public QObject {
    Q_OBJECT

private slots:
    void transferIsCutOff_data();
    void transferIsCutOff();
};

void TestTransferLimits::transferIsCutOff_data() {
    QTest::addColumn<Transfer>("transfer");
    QTest::addColumn<TestResponse>("response");
    QTest::addColumn<QString>("answer"); // %1 stands for the address
    const QString tooLarge = QStringLiteral("%1超过 %2 的上限，已停止接收（%3）");
    const QString tooSlow = QStringLiteral("%1未能在 %2 内接收完毕，已停止接收（%3）");
    QTest::newRow("an endless description")
        << Transfer::Description << streamOf(EndlessBytes) << tooLarge.arg("升级信息", "64 KiB", "%1");
    QTest::newRow("an endless signature")
        << Transfer::Signature << streamOf(EndlessBytes) << tooLarge.arg("升级包签名", "4 KiB", "%1");
    QTest::newRow("an endless package")
        << Transfer::Package << streamOf(EndlessBytes) << tooLarge.arg("升级包", "128 KiB", "%1");
    QTest::newRow("a dripping description")
        << Transfer::Description << Drip << tooSlow.arg("升级信息", "1 秒", "%1");
    QTest::newRow("a dripping signature")
        << Transfer::Signature << Drip << tooSlow.arg("升级包签名", "1 秒", "%1");
    QTest::newRow("a dripping package") << Transfer::Package << Drip << tooSlow.arg("升级包", "2 秒", "%1");
}

void TestTransferLimits::transferIsCutOff() {
    QFETCH(Transfer, transfer);
    QFETCH(TestResponse, response);
    QFETCH(QString, answer);
    TestHttpServer server;
    HttpSettings http = updateHttpSettings();
    http.replyDeadlineMs = 1000;
    http.downloadDeadlineMs = 2000;
    const QByteArray path = transfer == Transfer::Description ? "/update.php"
                            : transfer == Transfer::Signature ? "/p.zip.sig"
                                                              : "/p.zip";
    const QString address = server.url(path);
    QElapsedTimer clock;
    clock.start();
    QStringList errors;
    if (transfer == Transfer::Description) {
        server.respond(path, response);
        BlockingHttp client(http);
        try {
            checkForUpdate(client, address, "1.05");
        } catch (const Error& error) {
            errors << error.message();
        }
        QCOMPARE(errors, QStringList{answer.arg(address)});
    } else {
        QTemporaryDir root;
        const QString folder = root.filePath("program/");
        writeFile(folder + "Pluvane Ver1.05", "old program");
        const SigningKeyPair keys = generateSigningKeyPair();
        const QByteArray package = makeZip(
            {{"update.ini", ";version=1.06\r\nPluvane Ver1.06\r\n"}, {"Pluvane Ver1.06", "new", 0100755}});
        server.respond("/p.zip", replyWith(package));
        server.respond("/p.zip.sig", replyWith(signPackage(package, keys.secretKey)));
        server.respond(path, response);
        UpdateEnvironment environment;
        environment.ownVersion = "1.05";
        environment.programFolder = folder;
        environment.executablePath = folder + "Pluvane Ver1.05";
        environment.publicKeyHex = QString::fromLatin1(keys.publicKey.toHex());
        environment.builtInFileList = "Pluvane Ver1.05\r\n";
        environment.maxUnpackedBytes = PackageCap;
        environment.http = http;
        RecordingStarter starter;
        UpdateInstaller installer(environment, starter);
        connect(&installer, &UpdateInstaller::errorReported, this, [&](const QString& m) { errors << m; });
        QCOMPARE(installer.install(server.url("/p.zip"), "1.06"), UpdateInstaller::Outcome::Failed);
        // A cut-off package is reported, then refused by the check as any incomplete one.
        const QString context =
            transfer == Transfer::Package ? "无法下载升级包：" : "升级包未通过校验，已删除：";
        QVERIFY2(!errors.isEmpty(), "no report");
        QCOMPARE(errors.first(), context + answer.arg(address));
        QCOMPARE(readFile(folder + "Pluvane Ver1.05"), "old program");
        QVERIFY(starter.programs.isEmpty());
        QVERIFY(!QFileInfo::exists(folder + "update"));
    }
    // The client hung up long before the server's end: what it took was bounded by the cap (and the sockets'
    // buffers), not by the server.
    if (response.streamed == EndlessBytes)
        QVERIFY2(server.streamedBytes(path) < EndlessBytes / 4,
                 qPrintable(QString::number(server.streamedBytes(path))));
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(TestTransferLimits)
#include "tst_transferlimits.moc"
