/*
 * Runs whole updates with UpdateInstaller on a throwaway program folder and a local server, and
 * checks what is left on disk. init() lays out the old version 1.05 and makes fresh keys; a test
 * typically builds a ZIP from goodEntries(), often altered, signs it, publishes it with serve()
 * and calls install(), which fetches the package and its .sig, checks them and puts the listed
 * files in place. Signals are emitted during that call, so they have to be connected before it. A
 * RecordingStarter notes the programs and scripts handed to it.
 */
#include "core/textencoding.h"
#include "packagefixture.h"
#include "recordingstarter.h"
#include "testhttpserver.h"
#include "update/packagesignature.h"
#include "update/updateinstaller.h"

#include <QtTest>

namespace {
// The running version: its list, its files, and a user file that no list names.
const QByteArray OldList =
    encodeText("Pluvane Ver1.05\r\nold.txt\r\nres\\北京.jpg\r\nupdate.ini\r\n", TextEncoding::Gbk);
// The names use / where the list writes a backslash. update.ini is listed but not laid out here,
// so the old list has to come from builtInFileList. The last file is on disk without being listed
// and must survive an update.
const QStringList OldFiles{"Pluvane Ver1.05", "old.txt", "res/北京.jpg", "自定义暴雨强度公式.txt"};
// The build's cap is hundreds of MB; the tests cap packages far lower.
const qint64 TestCap = 64 * 1024;

// The contents of a valid 1.06 package. Tests rely on the order: entry 0 is the file list, entry 1
// the program. The list holds a blank line and blanks around update.ini, which the installer has
// to tolerate. Mode 0100755 is a regular file with execute permission.
QList<FixtureEntry> goodEntries() {
    return {
        {encodeText("update.ini", TextEncoding::Gbk),
         encodeText(";version=1.06\r\nPluvane Ver1.06\r\nres\\北京.jpg\r\n新目录\\说明.txt\r\n\r\n  "
                    "update.ini  \r\n",
                    TextEncoding::Gbk)},
        {"Pluvane Ver1.06", "#!/bin/sh\nnew program\n", 0100755},
        {"res/" + QString("北京.jpg").toUtf8(), "new picture"},
        {QString("新目录/说明.txt").toUtf8(), "new notes"},
        {"extra.txt", "not listed"},
    };
}

// Names what is wrong with an update; rejectedPackageChangesNothing turns it into a change of the
// entries, the ZIP, the signature, the key or the announced version. Many of these packages are
// correctly signed, so a matching signature alone must not get a package installed.
enum class Fault {
    TamperedByte,
    MissingSignature,
    SignatureOfAnotherKey,
    NoPublicKey,
    ParentFolderEntry,
    AbsoluteEntry,
    BackslashParentEntry,
    LinkLeavingTheFolder,
    NoFileList,
    NotAZip,
    EntryOverTheCap,
    EntriesOverTheCapTogether,
    EntryLongerThanDeclared,
    OlderThanTheRunningVersion,
    SameAsTheRunningVersion,
    OtherThanAnnounced,
    NoVersionStated,
    TwoVersionsStated,
    NoProgramToStart,
    ProgramNotListed,
};
} // namespace
Q_DECLARE_METATYPE(Fault)

class TestUpdateInstall : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before every test function and every data row, so no row sees files
    // left by another.
    void init();
    void signedPackageInstalls();
    void rejectedPackageChangesNothing_data();
    void rejectedPackageChangesNothing();
    void failedDownloadIsReportedTwice_data();
    void failedDownloadIsReportedTwice();
    void failedAttemptKeepsWhatUpdateHeldBefore();
    void cancelDuringDownloadEndsQuietly();
    void cancelDuringTheSignatureRemovesThePackage();
    void linkInsideThePackageIsKept();
    void namesFromChineseWindowsAreRead();
    void sameNameAsTheRunningProgramIsNotScheduledForRemoval();
    void packageOfExactlyTheCapInstalls();

private:
    UpdateEnvironment environment(const QString& publicKeyHex) const;
    void serve(const QByteArray& package, const QByteArray& signature);
    void verifyOldVersionUntouched();

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<TestHttpServer> m_server;
    SigningKeyPair m_keys;
    QString m_folder;
};

void TestUpdateInstall::init() {
    // Replacing the pointer destroys the previous QTemporaryDir, which deletes its folder.
    m_root = std::make_unique<QTemporaryDir>();
    // The slash at the end is needed because file names are appended directly.
    m_folder = m_root->filePath("program/");
    // The content names its file, so a later comparison notices a mix-up as well as a change.
    for (const QString& file : OldFiles)
        writeFile(m_folder + file, "old " + file.toUtf8());
    m_server = std::make_unique<TestHttpServer>();
    m_keys = generateSigningKeyPair();
}

// The key is a parameter so that a test can pass an empty one; the rest describes the running
// version.
UpdateEnvironment TestUpdateInstall::environment(const QString& publicKeyHex) const {
    UpdateEnvironment environment;
    environment.ownVersion = "1.05";
    environment.programFolder = m_folder;
    environment.executablePath = m_folder + "Pluvane Ver1.05";
    environment.publicKeyHex = publicKeyHex;
    environment.builtInFileList = OldList;
    // 65536 bytes, counted over the unpacked contents and not over the ZIP.
    environment.maxUnpackedBytes = TestCap;
    return environment;
}

void TestUpdateInstall::serve(const QByteArray& package, const QByteArray& signature) {
    m_server->respond("/p.zip", replyWith(package));
    // A null signature means that no answer is registered for the .sig address. The test is
    // isNull() and not isEmpty(), so an empty signature could still be served.
    if (!signature.isNull())
        m_server->respond("/p.zip.sig", replyWith(signature));
}

// Notices an old file that changed and package files that got out of update/. A failing QCOMPARE
// returns from this helper alone; the calling test goes on, though it is already marked as failed.
void TestUpdateInstall::verifyOldVersionUntouched() {
    for (const QString& file : OldFiles)
        QCOMPARE(readFile(m_folder + file), "old " + file.toUtf8());
    QVERIFY(!QFile::exists(m_folder + "Pluvane Ver1.06"));
    QVERIFY(!QFile::exists(m_folder + "update.sh"));
    // This is where ../../evil.txt leads from program/update/: past program/ into the temporary
    // root.
    QVERIFY(!QFile::exists(m_root->filePath("evil.txt")));
    QVERIFY(!QFile::exists("/tmp/pluvane-evil.txt"));
}

void TestUpdateInstall::signedPackageInstalls() {
    const QByteArray package = makeZip(goodEntries());
    serve(package, signPackage(package, m_keys.secretKey));
    RecordingStarter starter;
    UpdateInstaller installer(environment(QString::fromLatin1(m_keys.publicKey.toHex())), starter);
    QStringList errors;
    connect(&installer, &UpdateInstaller::errorReported, this, [&](const QString& m) { errors << m; });
    // Starting at -1 tells a signal that did not come from one that reported 0.
    qint64 maximum = -1;
    qint64 position = -1;
    connect(&installer, &UpdateInstaller::progressStarted, this, [&](qint64 m) { maximum = m; });
    connect(&installer, &UpdateInstaller::progressChanged, this, [&](qint64 p) { position = p; });

    QCOMPARE(installer.install(m_server->url("/p.zip"), "1.06"), UpdateInstaller::Outcome::Finished);
    QCOMPARE(errors, QStringList());

    QVERIFY(!QFile::exists(m_folder + "old.txt"));         // in the old list only
    QVERIFY(!QFile::exists(m_folder + "Pluvane Ver1.05")); // Linux lets the running file go
    QCOMPARE(readFile(m_folder + "res/北京.jpg"), "new picture");
    QCOMPARE(readFile(m_folder + "新目录/说明.txt"), "new notes"); // the new folder is created
    QCOMPARE(readFile(m_folder + "自定义暴雨强度公式.txt"), "old 自定义暴雨强度公式.txt");
    QVERIFY(QFileInfo(m_folder + "Pluvane Ver1.06").isExecutable());
    // The list names update.ini itself, so it is installed like the other listed files.
    QVERIFY(QFile::exists(m_folder + "update.ini"));
    QCOMPARE(starter.programs, QStringList{m_folder + "Pluvane Ver1.06"});

    // The unlisted file stays in update/, which therefore stays.
    QCOMPARE(readFile(m_folder + "update/extra.txt"), "not listed");
    QVERIFY(!QFile::exists(m_folder + "update/update.zip"));
    // Its one file now stands in the program folder, and a folder left empty is removed.
    QVERIFY(!QFile::exists(m_folder + "update/新目录"));

    QCOMPARE(starter.scripts, QStringList{m_folder + "update.sh"});
    const QString script = QString::fromUtf8(readFile(m_folder + "update.sh"));
    // The path stands in single quotes because the blank in the file name would otherwise split
    // the shell assignment.
    QVERIFY2(script.contains("old='" + m_folder + "Pluvane Ver1.05'"), qPrintable(script));

    // The announced maximum is the package size plus a fixed 1000000, and the last position has to
    // reach it exactly, or the progress would look unfinished.
    QCOMPARE(maximum, package.size() + 1000000);
    QCOMPARE(position, package.size() + 1000000);
}

// messagePart is a piece of the one expected report. It shows that the package was refused for the
// intended reason and not for a side effect of the change.
void TestUpdateInstall::rejectedPackageChangesNothing_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("a tampered byte") << Fault::TamperedByte << "签名不符";
    QTest::newRow("a missing signature") << Fault::MissingSignature << "升级包未通过校验";
    QTest::newRow("the signature of another key") << Fault::SignatureOfAnotherKey << "签名不符";
    QTest::newRow("no public key in this build") << Fault::NoPublicKey << "没有配置";
    QTest::newRow("a .. entry") << Fault::ParentFolderEntry << "不安全的路径";
    QTest::newRow("an absolute entry") << Fault::AbsoluteEntry << "不安全的路径";
    QTest::newRow("a ..\\ entry") << Fault::BackslashParentEntry << "不安全的路径";
    QTest::newRow("a link leaving update/") << Fault::LinkLeavingTheFolder << "链接";
    QTest::newRow("no update.ini") << Fault::NoFileList << "update.ini";
    QTest::newRow("not a ZIP") << Fault::NotAZip << "ZIP";
    QTest::newRow("an entry over the cap") << Fault::EntryOverTheCap << "上限";
    QTest::newRow("entries over the cap together") << Fault::EntriesOverTheCapTogether << "上限";
    // The declared sizes fit; the bytes do not. Earlier entries are written by then and must go again.
    QTest::newRow("an entry longer than it declares") << Fault::EntryLongerThanDeclared << "已损坏";
    // Packages the vendor really signed, put under a description they do not belong to.
    QTest::newRow("an older package under a newer description")
        << Fault::OlderThanTheRunningVersion << "升级包的版本（1.03）不比当前版本（1.05）新，不予安装";
    QTest::newRow("the running version again")
        << Fault::SameAsTheRunningVersion << "升级包的版本（1.05）不比当前版本（1.05）新，不予安装";
    QTest::newRow("another newer version than announced")
        << Fault::OtherThanAnnounced << "升级包的版本（1.07）与升级信息所说的版本（1.06）不符，不予安装";
    QTest::newRow("a package made before versions were stated") << Fault::NoVersionStated << "没有标明版本";
    QTest::newRow("two versions stated") << Fault::TwoVersionsStated << "不止一个版本";
    QTest::newRow("no program to start") << Fault::NoProgramToStart << "没有可启动的程序";
    QTest::newRow("the program in the package but not in its list")
        << Fault::ProgramNotListed << "没有可启动的程序";
}

// The order of the steps matters: entries are altered, zipped, given a false size, signed, and a
// byte is flipped last. A size changed after signing would be refused for its signature instead,
// and a byte flipped before signing would be covered by it.
void TestUpdateInstall::rejectedPackageChangesNothing() {
    QFETCH(Fault, fault);
    QFETCH(QString, messagePart);
    QList<FixtureEntry> entries = goodEntries();
    // Inserted at 1, behind the file list, so that entries[0] remains the list.
    if (fault == Fault::ParentFolderEntry)
        entries.insert(1, {"../../evil.txt", "evil"});
    if (fault == Fault::AbsoluteEntry)
        entries.insert(1, {"/tmp/pluvane-evil.txt", "evil"});
    if (fault == Fault::BackslashParentEntry)
        entries.insert(1, {"..\\..\\evil.txt", "evil"});
    // Mode 0120777 is a symbolic link whose content is its target. It comes ahead of res/北京.jpg,
    // so following it would write that picture outside update/.
    if (fault == Fault::LinkLeavingTheFolder)
        entries.insert(1, {"res", "../..", 0120777});
    if (fault == Fault::NoFileList)
        entries.removeFirst();
    // 65537 bytes, one more than the cap. For EntryLongerThanDeclared the same entry is later made
    // to declare 10 bytes.
    if (fault == Fault::EntryOverTheCap || fault == Fault::EntryLongerThanDeclared)
        entries.append({"big.bin", QByteArray(TestCap + 1, '\0')});
    if (fault == Fault::EntriesOverTheCapTogether) {
        // Two halves of 32768 bytes fill the cap exactly. Neither is too large alone; the entries
        // already present push the sum over it.
        entries.append({"half1.bin", QByteArray(TestCap / 2, '\0')});
        entries.append({"half2.bin", QByteArray(TestCap / 2, '\0')});
    }
    QString announced = "1.06";
    // Taken after the insertions and the removal above, since those may move the elements and
    // leave the reference dangling. Under NoFileList it refers to the program's content, but then
    // none of the replacements below applies.
    QByteArray& list = entries[0].content;
    // The announced 9.99 does not match 1.03 either, yet the expected message is the one about not
    // being newer, so that check has to report first.
    if (fault == Fault::OlderThanTheRunningVersion) {
        list.replace(";version=1.06", ";version=1.03");
        announced = "9.99";
    }
    // Announced and stated version agree, so the comparison with the running version is what
    // refuses the package.
    if (fault == Fault::SameAsTheRunningVersion) {
        list.replace(";version=1.06", ";version=1.05");
        announced = "1.05";
    }
    // 1.07 is newer than 1.05 and fails solely because 1.06 was announced.
    if (fault == Fault::OtherThanAnnounced)
        list.replace(";version=1.06", ";version=1.07");
    if (fault == Fault::NoVersionStated)
        list.replace(";version=1.06\r\n", "");
    // The second statement repeats the same version and is refused all the same.
    if (fault == Fault::TwoVersionsStated)
        list.append(";version=1.06\r\n");
    // A regular file without execute permission; its name and its line in the list stay.
    if (fault == Fault::NoProgramToStart)
        entries[1].mode = 0100644;
    if (fault == Fault::ProgramNotListed)
        list.replace("Pluvane Ver1.06\r\n", "");
    QByteArray package = fault == Fault::NotAZip ? QByteArray("not a zip at all") : makeZip(entries);
    if (fault == Fault::EntryLongerThanDeclared)
        package = withDeclaredSize(package, "big.bin", 10);
    QByteArray signature = signPackage(package, m_keys.secretKey);
    // Flips the lowest bit of the middle byte, so the length stays the same.
    if (fault == Fault::TamperedByte)
        package[package.size() / 2] = static_cast<char>(package[package.size() / 2] ^ 0x01);
    // Made over the right bytes, but with a secret key that does not belong to the configured
    // public key.
    if (fault == Fault::SignatureOfAnotherKey)
        signature = signPackage(package, generateSigningKeyPair().secretKey);
    serve(package, fault == Fault::MissingSignature ? QByteArray() : signature);
    const QString key =
        fault == Fault::NoPublicKey ? QString() : QString::fromLatin1(m_keys.publicKey.toHex());

    RecordingStarter starter;
    UpdateInstaller installer(environment(key), starter);
    QStringList errors;
    connect(&installer, &UpdateInstaller::errorReported, this, [&](const QString& m) { errors << m; });
    QCOMPARE(installer.install(m_server->url("/p.zip"), announced), UpdateInstaller::Outcome::Failed);
    // Exactly one report: the same failure must not be announced again by a later step.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(messagePart), qPrintable(errors.first()));
    verifyOldVersionUntouched();
    QVERIFY(starter.programs.isEmpty());
    QVERIFY(starter.scripts.isEmpty());
    // Nothing of the rejected package was unpacked, the package itself is gone, and so is the folder made for
    // it.
    const QStringList left =
        QDir(m_folder + "update")
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    // entryList() is empty for a missing folder too, so this check serves to name leftovers;
    // Hidden and System make dot files and broken links count. That the folder is gone is asserted
    // separately.
    QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    QVERIFY(!QFileInfo::exists(m_folder + "update"));
}

void TestUpdateInstall::failedDownloadIsReportedTwice_data() {
    QTest::addColumn<TestResponse>("response");
    QTest::addColumn<QString>("answer"); // after "无法下载升级包："; %1 stands for the package's address
    QTest::newRow("no package on the server")
        << replyWith("not found", 404) << "访问 %1 时服务器回答 404（找不到）";
    QTest::newRow("a server error") << replyWith("boom", 500) << "访问 %1 时服务器回答 500（服务器内部错误）";
    QTest::newRow("a code without a name") << replyWith("tea", 418) << "访问 %1 时服务器回答 418";
    // This text has no %1, so arg() returns it unchanged, with a warning in the test output. Its
    // 300 is the readTimeoutMs set in the test.
    QTest::newRow("a transfer that stops half-way")
        << stalledAfter(QByteArray(1000, 'x'), 100000) << "读取超时：300 毫秒内没有收到数据";
}

// A failed download does not end the run by itself: the signature check still follows and refuses
// what arrived, hence two reports for one Failed outcome.
void TestUpdateInstall::failedDownloadIsReportedTwice() {
    // What came is no package: the check refuses it and it is not kept.
    QFETCH(TestResponse, response);
    QFETCH(QString, answer);
    m_server->respond("/p.zip", response);
    m_server->respond("/p.zip.sig", replyWith("signature"));
    RecordingStarter starter;
    UpdateEnvironment settings = environment(QString::fromLatin1(m_keys.publicKey.toHex()));
    settings.http.readTimeoutMs = 300;
    UpdateInstaller installer(settings, starter);
    QStringList errors;
    connect(&installer, &UpdateInstaller::errorReported, this, [&](const QString& m) { errors << m; });
    QCOMPARE(installer.install(m_server->url("/p.zip"), "1.06"), UpdateInstaller::Outcome::Failed);
    // The download's own report, then the check's refusal of what came.
    QCOMPARE(errors.size(), 2);
    QCOMPARE(errors.first(), "无法下载升级包：" + answer.arg(m_server->url("/p.zip")));
    // Only the beginning is compared; the reason after the colon is left open.
    QVERIFY2(errors.last().startsWith(QStringLiteral("升级包未通过校验，已删除：")),
             qPrintable(errors.last()));
    QVERIFY(!QFileInfo::exists(m_folder + "update"));
    verifyOldVersionUntouched();
    QVERIFY(starter.programs.isEmpty());
}

void TestUpdateInstall::failedAttemptKeepsWhatUpdateHeldBefore() {
    // A file an earlier update left in update/ (one its list did not name) is not this attempt's to remove.
    writeFile(m_folder + "update/extra.txt", "not listed");
    RecordingStarter starter;
    UpdateInstaller installer(environment(QString::fromLatin1(m_keys.publicKey.toHex())), starter);
    // No answer is registered for the package, so the attempt fails. update/ existed before it and
    // therefore stays, unlike in rejectedPackageChangesNothing.
    QCOMPARE(installer.install(m_server->url("/p.zip"), "1.06"), UpdateInstaller::Outcome::Failed);
    QCOMPARE(readFile(m_folder + "update/extra.txt"), "not listed");
    QVERIFY(!QFile::exists(m_folder + "update/update.zip"));
}

void TestUpdateInstall::cancelDuringDownloadEndsQuietly() {
    const QByteArray firstPart(1000, 'x');
    m_server->respond("/p.zip", stalledAfter(firstPart, 1000000));
    RecordingStarter starter;
    UpdateEnvironment settings = environment(QString::fromLatin1(m_keys.publicKey.toHex()));
    // Longer than the 10 seconds allowed below, so a run ended by the read timeout instead of the
    // cancel would fail the test.
    settings.http.readTimeoutMs = 20000;
    UpdateInstaller installer(settings, starter);
    QStringList errors;
    connect(&installer, &UpdateInstaller::errorReported, this, [&](const QString& m) { errors << m; });
    // Waits until the first 1000 bytes are in. The cancel comes 100 ms later from a timer and not
    // from inside the signal, so it arrives while install() waits for more data; this needs
    // install() to process events.
    connect(&installer, &UpdateInstaller::progressChanged, this, [&](qint64 position) {
        if (position >= firstPart.size())
            QTimer::singleShot(100, &installer, &UpdateInstaller::cancel); // a click while the transfer waits
    });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(installer.install(m_server->url("/p.zip"), "1.06"), UpdateInstaller::Outcome::Cancelled);
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(errors, QStringList());
    // The partial package is closed and left for the next attempt to empty.
    QFile partial(m_folder + "update/update.zip");
    QVERIFY(partial.open(QIODevice::ReadWrite));
    // The file holds exactly the bytes that came, with nothing lost by the cancel.
    QCOMPARE(partial.readAll(), firstPart);
    verifyOldVersionUntouched();
    // A run cancelled during the package must not go on to fetch the signature.
    QVERIFY(m_server->requestsFor("/p.zip.sig").isEmpty());
}

void TestUpdateInstall::cancelDuringTheSignatureRemovesThePackage() {
    // The package is whole by then, but unchecked: it goes, with the folder made for it.
    const QByteArray package = makeZip(goodEntries());
    m_server->respond("/p.zip", replyWith(package));
    // No byte of the signature arrives, which holds install() at that stage.
    m_server->respond("/p.zip.sig", stalledAfter("", 64));
    RecordingStarter starter;
    UpdateEnvironment settings = environment(QString::fromLatin1(m_keys.publicKey.toHex()));
    settings.http.readTimeoutMs = 20000;
    UpdateInstaller installer(settings, starter);
    QStringList errors;
    connect(&installer, &UpdateInstaller::errorReported, this, [&](const QString& m) { errors << m; });
    // Polls the server's record until the signature has been asked for. The timer keeps running
    // after that, so cancel() may be called again before install() returns.
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        if (!m_server->requestsFor("/p.zip.sig").isEmpty())
            installer.cancel();
    });
    watch.start(20);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(installer.install(m_server->url("/p.zip"), "1.06"), UpdateInstaller::Outcome::Cancelled);
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(errors, QStringList());
    // Unlike a cancel during the download, which leaves the partial file and its folder in place.
    QVERIFY(!QFileInfo::exists(m_folder + "update"));
    verifyOldVersionUntouched();
}

void TestUpdateInstall::linkInsideThePackageIsKept() {
    QList<FixtureEntry> entries = goodEntries();
    // The target is relative to res/, so it stays within the package. The link is not in the file
    // list and therefore remains in update/.
    entries << FixtureEntry{"res/current.jpg", QString("北京.jpg").toUtf8(), 0120777};
    const QByteArray package = makeZip(entries);
    serve(package, signPackage(package, m_keys.secretKey));
    RecordingStarter starter;
    UpdateInstaller installer(environment(QString::fromLatin1(m_keys.publicKey.toHex())), starter);
    QCOMPARE(installer.install(m_server->url("/p.zip"), "1.06"), UpdateInstaller::Outcome::Finished);
    // isSymLink() looks at the link itself, so it holds even when the picture it points to has
    // gone to the program folder.
    QVERIFY(QFileInfo(m_folder + "update/res/current.jpg").isSymLink());
}

void TestUpdateInstall::namesFromChineseWindowsAreRead() {
    // GBK bytes without the UTF-8 flag, "\" between folder and name.
    QList<FixtureEntry> entries = goodEntries();
    // The list from goodEntries() ends in CR LF, so the added name starts a line of its own. Once
    // decoded it has to match the name of the entry added next.
    entries[0].content += encodeText("文档\\说明.txt\r\n", TextEncoding::Gbk);
    entries << FixtureEntry{encodeText("文档\\说明.txt", TextEncoding::Gbk), "gbk named"};
    const QByteArray package = makeZip(entries);
    serve(package, signPackage(package, m_keys.secretKey));
    RecordingStarter starter;
    UpdateInstaller installer(environment(QString::fromLatin1(m_keys.publicKey.toHex())), starter);
    QCOMPARE(installer.install(m_server->url("/p.zip"), "1.06"), UpdateInstaller::Outcome::Finished);
    // Found under its real characters, with the backslash turned into a folder.
    QCOMPARE(readFile(m_folder + "文档/说明.txt"), "gbk named");
}

void TestUpdateInstall::sameNameAsTheRunningProgramIsNotScheduledForRemoval() {
    QList<FixtureEntry> entries = goodEntries();
    // The package is version 1.06, but its program keeps the file name of the running one, so
    // removing the old program afterwards would remove the new one.
    entries[0].content = ";version=1.06\r\nPluvane Ver1.05\r\nupdate.ini\r\n";
    entries[1].name = "Pluvane Ver1.05";
    const QByteArray package = makeZip(entries);
    serve(package, signPackage(package, m_keys.secretKey));
    RecordingStarter starter;
    UpdateInstaller installer(environment(QString::fromLatin1(m_keys.publicKey.toHex())), starter);
    QCOMPARE(installer.install(m_server->url("/p.zip"), "1.06"), UpdateInstaller::Outcome::Finished);
    QCOMPARE(readFile(m_folder + "Pluvane Ver1.05"), "#!/bin/sh\nnew program\n");
    // The old name is left empty, which gives the script no old program to remove.
    QVERIFY(readFile(m_folder + "update.sh").contains("old=''"));
}

void TestUpdateInstall::packageOfExactlyTheCapInstalls() {
    QList<FixtureEntry> entries = goodEntries();
    qint64 total = 0;
    for (const FixtureEntry& entry : entries)
        total += entry.content.size();
    // Brings the contents to exactly 65536 bytes in sum. EntryOverTheCap is refused with more than
    // that, so the cap itself still counts as allowed.
    entries.append({"fill.bin", QByteArray(TestCap - total, '\0')});
    const QByteArray package = makeZip(entries);
    serve(package, signPackage(package, m_keys.secretKey));
    RecordingStarter starter;
    UpdateInstaller installer(environment(QString::fromLatin1(m_keys.publicKey.toHex())), starter);
    QCOMPARE(installer.install(m_server->url("/p.zip"), "1.06"), UpdateInstaller::Outcome::Finished);
    // fill.bin is not in the file list, so it is left in update/, at its full size.
    QCOMPARE(QFileInfo(m_folder + "update/fill.bin").size(), TestCap - total);
}

// The cancel tests need the QCoreApplication created here, since their timers fire while install()
// processes events.
QTEST_GUILESS_MAIN(TestUpdateInstall)
#include "tst_updateinstall.moc"
