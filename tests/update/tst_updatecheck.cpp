/*
 * Drives checkForUpdate over local connections and pins down what it returns, what it sends and
 * how its errors read. A test sets up the far end, usually by registering an answer with a
 * TestHttpServer, then builds a BlockingHttp from updateHttpSettings() and checks against the
 * running version 1.05. The call either returns the newer flag with the parsed description or
 * throws Error, whose Chinese text is compared. Server and client are locals of the test function,
 * so no state passes from one test to the next.
 */
#include "core/error.h"
#include "testhttpserver.h"
#include "update/blockinghttp.h"
#include "update/updatecheck.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {
// Selects the far end in transportFailuresAreNamedInChinese: Refused and NotTls replace the
// server's address, HungUp and RedirectLoop keep it and change the answer.
enum class Transport { Refused, HungUp, RedirectLoop, NotTls };
}
// QFETCH carries the value through QVariant, which needs the type declared; the macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Transport)

class TestUpdateCheck : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a function with its rows by the suffix _data, so the two have to be renamed
    // together.
    void versions_data();
    void versions();
    void requestCarriesTheClientSettings();
    void redirectIsFollowed();
    void addressIsPercentEncoded();
    void failures_data();
    void failures();
    void unusableDescriptionNamesTheAddress_data();
    void unusableDescriptionNamesTheAddress();
    void httpErrorStatusIsNamedInChinese_data();
    void httpErrorStatusIsNamedInChinese();
    void stalledReplyTimesOut();
    void transportFailuresAreNamedInChinese_data();
    void transportFailuresAreNamedInChinese();
};

void TestUpdateCheck::versions_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<QString>("whatsNew");
    // The separator before @@@@ opens one more, empty field, and whatsNewText() ends a line with
    // CR LF, so one line of news comes out as two: the text and an empty one.
    QTest::newRow("newer") << QByteArray("1.1\r\nhttp://h/p.zip\r\n新增城市\r\n@@@@") << true
                           << QString("新增城市\r\n\r\n");
    // Without a separator after x there is a single line and no empty one behind it.
    QTest::newRow("equal written as 1.050")
        << QByteArray("1.050|http://h/p.zip|x@@@@") << false << QString("x\r\n");
    QTest::newRow("older") << QByteArray("1.04|http://h/p.zip@@@@") << false << QString();
    QTest::newRow("one line with |") << QByteArray("1.1|http://h/p.zip|新增城市|@@@@trailer") << true
                                     << QString("新增城市\r\n\r\n");
}

void TestUpdateCheck::versions() {
    QFETCH(QByteArray, body);
    QFETCH(bool, newer);
    QFETCH(QString, whatsNew);
    TestHttpServer server;
    server.respond("/update.php", replyWith(body));
    BlockingHttp http(updateHttpSettings());
    const UpdateCheckResult result = checkForUpdate(http, server.url("/update.php"), "1.05");
    QCOMPARE(result.newer, newer);
    QCOMPARE(result.description.packageAddress, "http://h/p.zip");
    QCOMPARE(result.description.whatsNewText(), whatsNew);
}

void TestUpdateCheck::requestCarriesTheClientSettings() {
    TestHttpServer server;
    server.respond("/update.php", replyWith("1.1|u@@@@"));
    BlockingHttp http(updateHttpSettings());
    checkForUpdate(http, server.url("/update.php"), "1.05");
    // value(0) gives a default-built record when no request was recorded, so a missing request
    // fails the comparisons instead of indexing past the end.
    const RecordedRequest request = server.requestsFor("/update.php").value(0);
    QCOMPARE(request.method, "GET");
    QCOMPARE(request.headers.value("user-agent"), "PluvaneUpdate");
    QCOMPARE(request.headers.value("accept"),
             "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
}

void TestUpdateCheck::redirectIsFollowed() {
    TestHttpServer server;
    // The description is registered only under /update.php, so 1.2 can be seen as newer only after
    // the redirect was followed.
    server.respond("/old.php", redirectTo(server.url("/update.php")));
    server.respond("/update.php", replyWith("1.2|u@@@@"));
    BlockingHttp http(updateHttpSettings());
    QVERIFY(checkForUpdate(http, server.url("/old.php"), "1.05").newer);
}

void TestUpdateCheck::addressIsPercentEncoded() {
    TestHttpServer server;
    // Registered in encoded form while the address is given in plain characters: 升级 has to become
    // its six UTF-8 bytes and the blank %20, or the paths do not meet.
    server.respond("/%E5%8D%87%E7%BA%A7/a%20b.php", replyWith("1.2|u@@@@"));
    BlockingHttp http(updateHttpSettings());
    QVERIFY(checkForUpdate(http, server.url("/升级/a b.php"), "1.05").newer);
}

void TestUpdateCheck::failures_data() {
    QTest::addColumn<TestResponse>("response");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("missing @@@@") << replyWith("1.1|http://h/p.zip|a") << "升级信息不完整";
    QTest::newRow("HTTP 500") << replyWith("boom", 500) << "服务器回答 500（服务器内部错误）";
    QTest::newRow("version that is no number") << replyWith("new|u@@@@") << "版本号";
}

void TestUpdateCheck::failures() {
    QFETCH(TestResponse, response);
    QFETCH(QString, messagePart);
    TestHttpServer server;
    server.respond("/update.php", response);
    BlockingHttp http(updateHttpSettings());
    try {
        checkForUpdate(http, server.url("/update.php"), "1.05");
        // Reached when no Error was thrown. QFAIL leaves the function, so a check that wrongly
        // succeeds cannot pass silently.
        QFAIL("no error");
    } catch (const Error& error) {
        QVERIFY2(error.message().contains(messagePart), qPrintable(error.message()));
    }
}

void TestUpdateCheck::unusableDescriptionNamesTheAddress_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("answer"); // %1 stands for the address
    // No marker at all and a marker with nothing before it both give no fields, hence the same
    // message in the next row.
    QTest::newRow("an empty body") << QByteArray()
                                   << "%1 的回答无法使用：升级信息不完整，缺少版本号或升级包地址";
    QTest::newRow("an empty description")
        << QByteArray("@@@@") << "%1 的回答无法使用：升级信息不完整，缺少版本号或升级包地址";
    // The leading | yields two fields, the first empty; the count is right, so it is the version
    // that gets refused.
    QTest::newRow("no version") << QByteArray("|http://h/p.zip@@@@")
                                << "%1 的回答无法使用：“”不是有效的版本号";
    QTest::newRow("no package address")
        << QByteArray("1.1||新增城市@@@@") << "%1 的回答无法使用：升级包地址“”不是有效的网址";
    QTest::newRow("a package address that is no web address")
        << QByteArray("1.1|ftp://h/p.zip@@@@")
        << "%1 的回答无法使用：升级包地址“ftp://h/p.zip”不是有效的网址";
}

// The server answered, but with nothing to go by: the message says which address gave it.
void TestUpdateCheck::unusableDescriptionNamesTheAddress() {
    QFETCH(QByteArray, body);
    QFETCH(QString, answer);
    TestHttpServer server;
    server.respond("/update.php", replyWith(body));
    const QString address = server.url("/update.php");
    BlockingHttp http(updateHttpSettings());
    try {
        // checkForUpdate accepts the address "u" in other tests, so the rows about the address
        // rely on checkPackageAddress, which is handed the server's address to name it in the
        // message.
        checkPackageAddress(checkForUpdate(http, address, "1.05"), address);
        QFAIL("no error");
    } catch (const Error& error) {
        QCOMPARE(error.message(), answer.arg(address));
    }
}

void TestUpdateCheck::httpErrorStatusIsNamedInChinese_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("answer");
    QTest::newRow("404") << QByteArray("/update.php") << 404 << "404（找不到）";
    QTest::newRow("403") << QByteArray("/update.php") << 403 << "403（禁止访问）";
    QTest::newRow("503") << QByteArray("/update.php") << 503 << "503（服务暂不可用）";
    QTest::newRow("a code without a name") << QByteArray("/update.php") << 599 << "599";
    // The address is shown as typed, not percent-encoded.
    QTest::newRow("a Chinese path") << QByteArray("/%E5%8D%87%E7%BA%A7/update.php") << 404 << "404（找不到）";
}

void TestUpdateCheck::httpErrorStatusIsNamedInChinese() {
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    QFETCH(QString, answer);
    TestHttpServer server;
    server.respond(path, replyWith("Error page", status));
    // The row holds the encoded path the server matches on; the address uses its decoded form,
    // which the message has to repeat.
    const QString address = server.url(QUrl::fromPercentEncoding(path).toUtf8());
    BlockingHttp http(updateHttpSettings());
    try {
        checkForUpdate(http, address, "1.05");
        QFAIL("no error");
    } catch (const Error& error) {
        QCOMPARE(error.message(), "访问 " + address + " 时服务器回答 " + answer);
    }
}

void TestUpdateCheck::stalledReplyTimesOut() {
    TestHttpServer server;
    server.respond("/update.php", stalledAfter("1.1|", 100));
    HttpSettings settings = updateHttpSettings();
    settings.readTimeoutMs = 300;
    BlockingHttp http(settings);
    QElapsedTimer clock;
    clock.start();
    try {
        checkForUpdate(http, server.url("/update.php"), "1.05");
        QFAIL("no error");
    } catch (const Error& error) {
        QVERIFY2(error.message().contains("超时"), qPrintable(error.message()));
    }
    // Far above the 300 ms set here, to leave room for a slow machine, yet it still catches a call
    // that hangs.
    QVERIFY(clock.elapsed() < 5000);
}

void TestUpdateCheck::transportFailuresAreNamedInChinese_data() {
    QTest::addColumn<Transport>("transport");
    QTest::addColumn<QString>("answer"); // %1 stands for the address
    QTest::newRow("nobody listening") << Transport::Refused << "无法连接 %1：服务器拒绝连接";
    QTest::newRow("connection closed without an answer") << Transport::HungUp << "与 %1 的连接被服务器中断";
    QTest::newRow("a redirect to itself") << Transport::RedirectLoop << "访问 %1 时转向次数过多";
    QTest::newRow("https to a plain server") << Transport::NotTls << "无法与 %1 建立安全连接";
}

void TestUpdateCheck::transportFailuresAreNamedInChinese() {
    QFETCH(Transport, transport);
    QFETCH(QString, answer);
    TestHttpServer server;
    QString address = server.url("/update.php");
    if (transport == Transport::Refused) {
        QTcpServer closed; // a port that was just free, and is again
        // Port 0 lets the system pick a free port. serverPort() has to be read before close(),
        // after which it gives 0, and the close has to precede the check, or the connection would
        // be accepted.
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        address = QStringLiteral("http://127.0.0.1:%1/update.php").arg(closed.serverPort());
        closed.close();
    }
    if (transport == Transport::HungUp) {
        TestResponse hangUp;
        hangUp.hangUp = true;
        server.respond("/update.php", hangUp);
    }
    if (transport == Transport::RedirectLoop)
        server.respond("/update.php", redirectTo(address));
    // Declared outside the branch because it must go on listening while checkForUpdate runs.
    QTcpServer plain; // answers the TLS greeting with plain HTTP
    if (transport == Transport::NotTls) {
        QVERIFY(plain.listen(QHostAddress::LocalHost, 0));
        // The server lives in this thread, so the lambda runs when the thread's event loop does:
        // the plain reply depends on checkForUpdate processing events while it waits.
        connect(&plain, &QTcpServer::newConnection, this, [&plain] {
            // One signal may stand for several connections, so the loop takes them until
            // nextPendingConnection() returns null.
            while (QTcpSocket* socket = plain.nextPendingConnection()) {
                socket->write("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            }
        });
        address = QStringLiteral("https://127.0.0.1:%1/update.php").arg(plain.serverPort());
    }
    BlockingHttp http(updateHttpSettings());
    try {
        checkForUpdate(http, address, "1.05");
        QFAIL("no error");
    } catch (const Error& error) {
        // The address holds Latin letters itself, so it is cut from a copy of the message before
        // the search for leftover English; remove() works in place.
        QCOMPARE(error.message(), answer.arg(address));
        // Qt's own English text stays out of it.
        QVERIFY2(!QString(error.message()).remove(address).contains(QRegularExpression("[A-Za-z]")),
                 qPrintable(error.message()));
    }
}

// Creates a QCoreApplication, enough for sockets without a display. The .moc include is needed
// because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
