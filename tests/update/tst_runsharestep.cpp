/*
 * Runs the share step against a local HTTP server and answers the modal box it opens. The box
 * holds up the call, so a timer started beforehand finds it, notes its text and clicks it away;
 * the checks follow once the call has returned.
 */
#include "testhttpserver.h"
#include "ui/update/runsharestep.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>

// The share step's boxes: the reply in "信息", a failure once in "错误"; neither throws.
class TestRunShareStep : public QObject {
    Q_OBJECT

private slots:
    void replyOrErrorIsShownOnce_data();
    void replyOrErrorIsShownOnce();
};

void TestRunShareStep::replyOrErrorIsShownOnce_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("caption");
    // Only the beginning is compared, so the error row need not spell out the whole message.
    QTest::addColumn<QString>("textStart");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("reply shown as information")
        << 200 << "信息"
        << "感谢分享" << int(QMessageBox::Information) << QString("感谢分享").toUtf8();
    // The server's words, not markup: a picture from the local disk, links or bold type are shown as text.
    QTest::newRow("markup in the reply shown as text")
        << 200 << "信息"
        << "<img src=\"/tmp/x.png\"><b>感谢</b>" << int(QMessageBox::Information)
        << QByteArray("<img src=\"/tmp/x.png\"><b>感谢</b><a href=\"http://x\">x</a>");
    QTest::newRow("HTTP error shown as error")
        << 404 << "错误"
        << "出错：" << int(QMessageBox::Critical) << QString("感谢分享").toUtf8();
}

void TestRunShareStep::replyOrErrorIsShownOnce() {
    QFETCH(int, status);
    QFETCH(QString, caption);
    QFETCH(QString, textStart);
    QFETCH(int, icon);
    QFETCH(QByteArray, reply);
    QTemporaryDir temporary;
    TestHttpServer server;
    server.respond("/upload.php", replyWith(reply, status));
    ShareSettings settings;
    settings.temporaryFolder = temporary.path();
    settings.uploadAddress = server.url("/upload.php");
    ShareRequest request;
    request.phone = "13800138000";

    QStringList shown;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // A box that differs in any of the four points is noted as "unexpected" with its
            // caption and text, which the check below then prints.
            if (box->windowTitle() == caption && box->text().startsWith(textStart) &&
                int(box->icon()) == icon && box->textFormat() == Qt::PlainText)
                shown << box->text();
            else
                shown << "unexpected: " + box->windowTitle() + " " + box->text();
            // Clicked whether it fits or not: a box left open would keep RunShareStep from
            // returning.
            box->buttons().first()->click();
        }
    });
    closer.start(20);
    RunShareStep(nullptr, request, settings);
    // A failure reported twice would give 2 here, a silent one 0.
    QCOMPARE(shown.size(), 1);
    QVERIFY2(!shown.first().startsWith("unexpected"), qPrintable(shown.first()));
    QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Message boxes need a QApplication, so the guiless main will not do.
QTEST_MAIN(TestRunShareStep)
#include "tst_runsharestep.moc"
