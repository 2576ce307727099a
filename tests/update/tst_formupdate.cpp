/*
 * Runs the update check and its dialog against a local HTTP server, with a temporary program
 * folder and freshly made signing keys. RunUpdateCheck() blocks while a modal window is open, so a
 * ModalDriver is created beforehand: its timer goes on ticking in the nested event loop, closes
 * message boxes and hands the dialog to the test's action. Two tests call check() on a dialog of
 * their own instead. A RecordingStarter notes what would be started, and the tests then compare
 * messages, requests, files and recorded programs.
 */
#include "packagefixture.h"
#include "recordingstarter.h"
#include "testhttpserver.h"
#include "ui/update/runupdatecheck.h"
#include "ui/update/tformupdate.h"
#include "update/packagesignature.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>

namespace {
// Copied from the box while it is open, since the tests look at it after the box has closed.
struct ShownMessage {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
};

// Closes every message box as it appears (recording it) and hands the update dialog, once shown, to an
// action.
class ModalDriver : public QObject {
public:
    explicit ModalDriver(std::function<void(TFormUpdate*)> onDialog = {}) : m_onDialog(std::move(onDialog)) {
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start(20);
    }
    QList<ShownMessage> messages;

private:
    // Looks only at the active modal window, so a message box raised above the dialog is dealt
    // with before the dialog itself.
    void tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // The box can still be active at the next tick; without this list it would be recorded
            // twice and the message counts would be wrong. The QPointers turn null when a box is
            // deleted, so a later box at the same address still counts as new.
            if (m_closing.contains(box))
                return;
            m_closing << box;
            messages << ShownMessage{box->windowTitle(), box->text(), box->icon()};
            // The click is queued rather than made inside the tick, and with the box as context it
            // is dropped if the box goes first.
            QTimer::singleShot(0, box->buttons().first(), &QAbstractButton::click);
        } else if (auto* dialog = qobject_cast<TFormUpdate*>(modal); dialog && m_onDialog) {
            // The action is taken out and cleared before it is queued, so it runs once, although
            // the dialog stays the active modal window for many ticks.
            auto action = std::move(m_onDialog);
            m_onDialog = {};
            QTimer::singleShot(0, dialog, [action, dialog] { action(dialog); });
        }
    }
    QTimer m_timer;
    std::function<void(TFormUpdate*)> m_onDialog;
    QList<QPointer<QMessageBox>> m_closing;
};
} // namespace

class TestFormUpdate : public QObject {
    Q_OBJECT

private slots:
    void init();
    void newerVersionShowsWhatIsNew();
    void sameVersionShowsNoDialog();
    void failedCheckOffersNothing_data();
    void failedCheckOffersNothing();
    void cancelDuringDownloadClosesQuietly();
    void installationErrorKeepsUpgradeDisabled_data();
    void installationErrorKeepsUpgradeDisabled();
    void installedUpdateEndsTheProgram();
    void packageManagedCopyOffersTheVendorPage();

private:
    UpdateEnvironment environment() const;

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<TestHttpServer> m_server;
    SigningKeyPair m_keys;
};

// Qt Test calls this before each test function and each data row, so requests and files from one
// row cannot reach the next.
void TestFormUpdate::init() {
    m_root = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<TestHttpServer>();
    m_keys = generateSigningKeyPair();
    writeFile(m_root->filePath("program/Pluvane Ver1.05"), "old program");
}

// Builds a fresh copy on each call. Within one test the server, folder and keys stay the same, so
// calling it again for a path gives the same values.
UpdateEnvironment TestFormUpdate::environment() const {
    UpdateEnvironment environment;
    environment.descriptionAddress = m_server->url("/zb_users/upload/nimbrel/update.php");
    environment.ownVersion = "1.05";
    environment.programFolder = m_root->filePath("program/");
    environment.executablePath = environment.programFolder + "Pluvane Ver1.05";
    // The public half of m_keys; installedUpdateEndsTheProgram() signs its package with the
    // matching secret key.
    environment.publicKeyHex = QString::fromLatin1(m_keys.publicKey.toHex());
    environment.builtInFileList = "Pluvane Ver1.05\r\n";
    // Longer than the 10 seconds that cancelDuringDownloadClosesQuietly() allows, so a read
    // timeout cannot pass for a cancel there.
    environment.http.readTimeoutMs = 20000;
    return environment;
}

void TestFormUpdate::newerVersionShowsWhatIsNew() {
    // Version, package address and news each stand on a line of their own here; other tests part
    // them with "|". The @@@@ closes the description.
    m_server->respond("/zb_users/upload/nimbrel/update.php",
                      replyWith(QString("1.1\r\nhttp://h/p.zip\r\n新增城市\r\n修正错误\r\n@@@@").toUtf8()));
    RecordingStarter starter;
    // Without an action the driver only collects message boxes; the check below expects none.
    ModalDriver driver;
    TFormUpdate dialog(environment(), starter);
    dialog.check();
    QVERIFY(dialog.updateDialogWanted());
    QCOMPARE(driver.messages.size(), 0);
    QCOMPARE(dialog.windowTitle(), "自动升级");
    const auto* memo = dialog.findChild<QPlainTextEdit*>("Memo_WhatNew");
    QVERIFY(memo && memo->isReadOnly());
    // One memo line per description line; the trailing separator adds an empty last line.
    QCOMPARE(memo->toPlainText().remove('\r').split('\n'), (QStringList{"新增城市", "修正错误", "", ""}));
    QCOMPARE(dialog.downloadAddress(), "http://h/p.zip");
    QCOMPARE(dialog.findChild<QPushButton*>("Button_OK")->text(), "升级");
    QCOMPARE(dialog.findChild<QPushButton*>("Button_Cancle")->text(), "取消");
    QCOMPARE(dialog.findChild<QProgressBar*>("ProgressBar1")->value(), 0);
}

void TestFormUpdate::sameVersionShowsNoDialog() {
    // "1.050" differs from the own version "1.05" as text but equals it as a number, so the answer
    // expected is that there is nothing newer.
    m_server->respond("/zb_users/upload/nimbrel/update.php", replyWith("1.050|http://h/p.zip@@@@"));
    RecordingStarter starter;
    // QFAIL returns only from the lambda, but it still marks the test as failed.
    ModalDriver driver([](TFormUpdate*) { QFAIL("the dialog was shown"); });
    QVERIFY(!RunUpdateCheck(nullptr, environment(), starter));
    QCOMPARE(driver.messages.size(), 1);
    QCOMPARE(driver.messages.first().caption, "提示");
    QCOMPARE(driver.messages.first().text, "已经是最新版本了");
    QCOMPARE(driver.messages.first().icon, QMessageBox::Information);
}

void TestFormUpdate::failedCheckOffersNothing_data() {
    QTest::addColumn<bool>("listening"); // false: nobody at the address
    QTest::addColumn<int>("status");     // 0: the path is not served
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("reason"); // %1 stands for the address
    QTest::newRow("nobody listening") << false << 0 << QByteArray() << "无法连接 %1：服务器拒绝连接";
    QTest::newRow("not on the server") << true << 0 << QByteArray() << "访问 %1 时服务器回答 404（找不到）";
    QTest::newRow("HTTP 500") << true << 500 << QByteArray("1.1|http://h/p.zip@@@@")
                              << "访问 %1 时服务器回答 500（服务器内部错误）";
    QTest::newRow("empty description")
        << true << 200 << QByteArray() << "%1 的回答无法使用：升级信息不完整，缺少版本号或升级包地址";
    // Version and address are both present; the missing end mark alone makes the description
    // incomplete.
    QTest::newRow("missing @@@@") << true << 200 << QByteArray("1.1|http://h/p.zip")
                                  << "%1 的回答无法使用：升级信息不完整，缺少版本号或升级包地址";
    // The two bars leave the address between them empty, and the message quotes it as empty.
    QTest::newRow("newer, without a package")
        << true << 200 << QByteArray("1.1||新增城市@@@@") << "%1 的回答无法使用：升级包地址“”不是有效的网址";
}

// Without a usable description the user is told which address failed and why, and offered nothing: no
// "已经是最新版本", no "升级", no notice about protection software.
void TestFormUpdate::failedCheckOffersNothing() {
    QFETCH(bool, listening);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, reason);
    UpdateEnvironment unreachable = environment();
    if (!listening) {
        QTcpServer closed; // a port that was just free, and is again
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        unreachable.descriptionAddress =
            QStringLiteral("http://127.0.0.1:%1/zb_users/upload/nimbrel/update.php").arg(closed.serverPort());
    }
    // With status 0 no reply is registered, so the server falls back to its own 404.
    if (status != 0)
        m_server->respond("/zb_users/upload/nimbrel/update.php", replyWith(body, status));
    RecordingStarter starter;
    bool shown = false;
    // Rejecting the dialog ends its modal loop, so if it is shown by mistake the test fails rather
    // than hangs.
    ModalDriver driver([&shown](TFormUpdate* dialog) {
        shown = true;
        dialog->reject();
    });
    QVERIFY(!RunUpdateCheck(nullptr, unreachable, starter));
    QVERIFY2(!shown, "the dialog was shown");
    QCOMPARE(driver.messages.size(), 1);
    QCOMPARE(driver.messages.first().caption, "错误");
    QCOMPARE(driver.messages.first().icon, QMessageBox::Critical);
    // The address replaces %1 in the reason, so the user must see exactly the address that was
    // tried.
    QCOMPARE(driver.messages.first().text, "出错：未能从升级服务器取得升级信息，无法检查更新。\n" +
                                               reason.arg(unreachable.descriptionAddress));
    // When nobody listens, the address names another port, so this server must have seen no
    // request at all.
    QCOMPARE(m_server->requests().size(), listening ? 1 : 0); // the description only
    QVERIFY(starter.programs.isEmpty() && starter.scripts.isEmpty());
    QVERIFY(!QFileInfo::exists(unreachable.programFolder + "update"));
}

void TestFormUpdate::cancelDuringDownloadClosesQuietly() {
    m_server->respond("/zb_users/upload/nimbrel/update.php",
                      replyWith(("1.1|" + m_server->url("/p.zip") + "|新@@@@").toUtf8()));
    // Sends 2000 of 500000 announced bytes and then goes quiet, which keeps the download open
    // until it is cancelled or times out.
    m_server->respond("/p.zip", stalledAfter(QByteArray(2000, 'x'), 500000));
    RecordingStarter starter;
    ModalDriver driver([](TFormUpdate* dialog) {
        // "取消" once the first part has arrived and the transfer waits for more.
        auto* watch = new QTimer(dialog);
        // Polls the bar because the cancel must come after the 2000 bytes have been counted. The
        // watch is started before the upgrade click, since that click returns only once the
        // attempt is over.
        connect(watch, &QTimer::timeout, dialog, [dialog, watch] {
            if (dialog->findChild<QProgressBar*>("ProgressBar1")->value() >= 2000) {
                watch->stop();
                dialog->findChild<QPushButton*>("Button_Cancle")->click();
            }
        });
        watch->start(20);
        dialog->findChild<QPushButton*>("Button_OK")->click();
    });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!RunUpdateCheck(nullptr, environment(), starter));
    // Well under the 20-second read timeout, so it was the cancel that ended the transfer.
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(driver.messages.size(), 1); // the two-line notice only
    QCOMPARE(driver.messages.first().text,
             "防护软件可能影响自动升级\n如不能正常升级，请关闭防护软件或直接到网站下载");
    // The part received before the cancel stays on disk, while the installed program keeps its
    // content.
    QCOMPARE(readFile(environment().programFolder + "update/update.zip"), QByteArray(2000, 'x'));
    QCOMPARE(readFile(environment().executablePath), "old program");
}

void TestFormUpdate::installationErrorKeepsUpgradeDisabled_data() {
    QTest::addColumn<bool>("packageServed");
    QTest::addColumn<QStringList>("errors"); // %1 stands for the package's address
    // Only the package is registered, so the request for its address plus ".sig" gets the server's
    // 404.
    QTest::newRow("no signature beside the package")
        << true << QStringList{"出错：升级包未通过校验，已删除：访问 %1.sig 时服务器回答 404（找不到）"};
    // The failed download is reported, then the check refuses what came.
    QTest::newRow("no package on the server")
        << false
        << QStringList{"出错：无法下载升级包：访问 %1 时服务器回答 404（找不到）",
                       "出错：升级包未通过校验，已删除：访问 %1.sig 时服务器回答 404（找不到）"};
}

void TestFormUpdate::installationErrorKeepsUpgradeDisabled() {
    QFETCH(bool, packageServed);
    QFETCH(QStringList, errors);
    m_server->respond("/zb_users/upload/nimbrel/update.php",
                      replyWith(("1.1|" + m_server->url("/p.zip") + "@@@@").toUtf8()));
    // Unless it is served, both the package and its signature answer 404, which gives the two
    // errors of the second row.
    if (packageServed)
        m_server->respond("/p.zip", replyWith(makeZip({{"update.ini", "x\r\n"}, {"x", "x"}})));
    RecordingStarter starter;
    bool disabledAfterError = false;
    ModalDriver driver([&](TFormUpdate* dialog) {
        auto* ok = dialog->findChild<QPushButton*>("Button_OK");
        ok->click();
        // Read straight after the click, which returns when the attempt has failed. The dialog
        // must still be open then, with the upgrade button disabled.
        disabledAfterError = !ok->isEnabled() && dialog->isVisible();
        // Closes the dialog; RunUpdateCheck() would otherwise go on waiting for it.
        dialog->findChild<QPushButton*>("Button_Cancle")->click();
    });
    QVERIFY(!RunUpdateCheck(nullptr, environment(), starter));
    QVERIFY(disabledAfterError);
    // Message 0 is the notice, so error i is message i + 1. For the row without a package that
    // makes three messages, with the errors at 1 and 2.
    QCOMPARE(driver.messages.size(), 1 + errors.size()); // the notice, then the errors
    for (qsizetype i = 0; i < errors.size(); ++i) {
        QCOMPARE(driver.messages[i + 1].caption, "错误");
        QCOMPARE(driver.messages[i + 1].text, errors[i].arg(m_server->url("/p.zip")));
    }
    QVERIFY(starter.programs.isEmpty());
    QCOMPARE(readFile(environment().executablePath), "old program");
    QVERIFY(!QFileInfo::exists(environment().programFolder + "update")); // made for this attempt only
}

void TestFormUpdate::installedUpdateEndsTheProgram() {
    // update.ini names the new program file, and the mode 0100755 marks that entry as an
    // executable regular file.
    const QByteArray package =
        makeZip({{"update.ini", ";version=1.1\r\nPluvane Ver1.06\r\n"}, {"Pluvane Ver1.06", "new", 0100755}});
    m_server->respond("/zb_users/upload/nimbrel/update.php",
                      replyWith(("1.1|" + m_server->url("/p.zip") + "@@@@").toUtf8()));
    m_server->respond("/p.zip", replyWith(package));
    // The signature covers the archive's exact bytes, so the same `package` must be both served
    // and signed.
    m_server->respond("/p.zip.sig", replyWith(signPackage(package, m_keys.secretKey)));
    RecordingStarter starter;
    int barMaximum = 0;
    int barValue = 0;
    ModalDriver driver([&](TFormUpdate* dialog) {
        auto* bar = dialog->findChild<QProgressBar*>("ProgressBar1");
        dialog->findChild<QPushButton*>("Button_OK")->click();
        // The bar is read inside the action, while the dialog is known to exist; after
        // RunUpdateCheck() returns the pointer may no longer be valid.
        barMaximum = bar->maximum();
        barValue = bar->value();
    });
    // True tells the caller to end the program; the other tests that call RunUpdateCheck() expect
    // false.
    QVERIFY(RunUpdateCheck(nullptr, environment(), starter));
    QCOMPARE(starter.programs, QStringList{environment().programFolder + "Pluvane Ver1.06"});
    QCOMPARE(starter.scripts, QStringList{environment().programFolder + "update.sh"});
    // The maximum is the download's size plus a fixed 1000000, so a package of 400 bytes gives
    // 1000400 and the download alone cannot fill the bar.
    QCOMPARE(barMaximum, package.size() + 1000000);
    QCOMPARE(barValue, barMaximum); // full once the script is written
}

void TestFormUpdate::packageManagedCopyOffersTheVendorPage() {
    m_server->respond("/zb_users/upload/nimbrel/update.php",
                      replyWith(QString("1.1|http://h/p.zip|新增城市@@@@").toUtf8()));
    // Starts from the usual environment and changes only what marks the copy as managed by a
    // package manager.
    UpdateEnvironment managed = environment();
    managed.packageManaged = true;
    managed.vendorPage = "https://vendor.example/";
    RecordingStarter starter;
    ModalDriver driver;
    TFormUpdate dialog(managed, starter);
    QList<QUrl> opened;
    // Takes the place of opening a browser and keeps the address for the check below.
    dialog.setPageOpener([&opened](const QUrl& url) { opened << url; });
    dialog.check();
    QVERIFY(dialog.updateDialogWanted());
    const QString memo = dialog.findChild<QPlainTextEdit*>("Memo_WhatNew")->toPlainText();
    // The server's news comes first, and the memo must also mention the package manager.
    QVERIFY(memo.startsWith("新增城市"));
    QVERIFY(memo.contains("软件包管理器"));
    auto* ok = dialog.findChild<QPushButton*>("Button_OK");
    QCOMPARE(ok->text(), "打开软件主页");
    ok->click();
    QCOMPARE(opened, (QList<QUrl>{QUrl("https://vendor.example/")}));
    // Opening the page is no installation, so the program must be left running.
    QVERIFY(!dialog.programShouldEnd());
    QCOMPARE(m_server->requests().size(), 1); // the description only: nothing downloaded
    QVERIFY(!QFile::exists(managed.programFolder + "update"));
}

QTEST_MAIN(TestFormUpdate)
#include "tst_formupdate.moc"
