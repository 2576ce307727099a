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
    QTest::addColumn<QString>("textStart");
    QTest::addColumn<int>("icon");
    QTest::newRow("reply shown as information") << 200 << "信息"
                                                << "感谢分享" << int(QMessageBox::Information);
    QTest::newRow("HTTP error shown as error") << 404 << "错误"
                                               << "出错：" << int(QMessageBox::Critical);
}

void TestRunShareStep::replyOrErrorIsShownOnce() {
    QFETCH(int, status);
    QFETCH(QString, caption);
    QFETCH(QString, textStart);
    QFETCH(int, icon);
    QTemporaryDir temporary;
    TestHttpServer server;
    server.respond("/upload.php", replyWith(QString("感谢分享").toUtf8(), status));
    ShareSettings settings;
    settings.temporaryFolder = temporary.path();
    settings.uploadAddress = server.url("/upload.php");
    ShareRequest request;
    request.phone = "13800138000";

    QStringList shown;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (box->windowTitle() == caption && box->text().startsWith(textStart) &&
                int(box->icon()) == icon)
                shown << box->text();
            else
                shown << "unexpected: " + box->windowTitle() + " " + box->text();
            box->buttons().first()->click();
        }
    });
    closer.start(20);
    RunShareStep(nullptr, request, settings);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(!shown.first().startsWith("unexpected"), qPrintable(shown.first()));
    QVERIFY(!QFileInfo::exists(shareFolderPath(temporary.path())));
}

QTEST_MAIN(TestRunShareStep)
#include "tst_runsharestep.moc"
