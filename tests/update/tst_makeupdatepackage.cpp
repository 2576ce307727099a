/*
 * Runs the key and package tools as child processes and feeds what they produce to the update
 * code. One test goes the whole way: package, signature and description are served by a local HTTP
 * server, the check reads the description, and the installer works on a prepared program folder.
 * The other two try the edges: a key file that is already there, and texts that collide with the
 * "@@@@" end mark. The tests share no state; each works in its own temporary folder.
 */
#include "core/textencoding.h"
#include "packagefixture.h"
#include "recordingstarter.h"
#include "testhttpserver.h"
#include "update/filelist.h"
#include "update/updatecheck.h"
#include "update/updatedescription.h"
#include "update/updateinstaller.h"

#include <QtTest>

// The vendor's tools end to end: a key pair, a package from a folder, its description, and the installation
// of that package in a program folder laid out by this build's own file list.
class TestMakeUpdatePackage : public QObject {
    Q_OBJECT

private slots:
    void packageFromTheToolInstalls();
    void toolRefusesAnExistingKeyFile();
    void descriptionFromTheToolReadsBack_data();
    void descriptionFromTheToolReadsBack();

private:
    static QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr,
                       const QString& workingFolder = {});
};

// With exitCode given, the caller judges the result and nothing is logged. Without it, a non-zero
// exit only logs the tool's error output, and the caller goes on with what came on standard
// output.
QString TestMakeUpdatePackage::run(const QString& program, const QStringList& arguments, int* exitCode,
                                   const QString& workingFolder) {
    QProcess process;
    // An empty folder leaves the child in the test's own working directory.
    process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    process.waitForFinished(30000);
    if (exitCode)
        *exitCode = process.exitCode();
    else if (process.exitCode() != 0)
        qWarning() << process.readAllStandardError();
    // Trimming drops the line end after the output, so the caller can measure the key and look for
    // "@@@@" at the very end.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void TestMakeUpdatePackage::packageFromTheToolInstalls() {
    QTemporaryDir root;
    const QString keyFile = root.filePath("vendor.key");
    const QString publicKey = run(MAKE_UPDATE_KEY, {keyFile});
    // 64 hex digits spell 32 bytes; the same string goes unchanged into publicKeyHex below.
    QCOMPARE(publicKey.size(), 64);
    QCOMPARE(QFile::permissions(keyFile) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    // The new version as the vendor lays it out.
    const QString source = root.filePath("new/");
    writeFile(source + "Pluvane Ver1.06", "#!/bin/sh\n");
    // The owner's execute bit is added to the bits the file already has, so that the tool packs an
    // executable program.
    QFile::setPermissions(source + "Pluvane Ver1.06",
                          QFile::permissions(source + "Pluvane Ver1.06") | QFile::ExeOwner);
    writeFile(source + "res/北京.jpg", "picture");
    writeFile(source + "doc/help/a.txt", "nested");
    // The bar inside the second line must survive: the notes are to be split at line ends and
    // nowhere else.
    writeFile(root.filePath("whatsnew.txt"), "新增城市\r\n修正 | 错误\r\n");
    TestHttpServer server;
    const QString package = root.filePath("p.zip");
    // The folder "new" is relative, so it is found only because the tool runs in root.path(); the
    // other paths are absolute.
    const QString description =
        run(MAKE_UPDATE_PACKAGE,
            {"--folder", "new", "--key", keyFile, "--version", "1.06", "--address", server.url("/p.zip"),
             "--output", package, "--whats-new", root.filePath("whatsnew.txt")},
            nullptr, root.path());
    QVERIFY(description.endsWith("@@@@"));
    server.respond("/update.php", replyWith(description.toUtf8()));
    server.respond("/p.zip", replyWith(readFile(package)));
    // The installer is given the package's address alone, so the signature has to be served at
    // that address with ".sig" added.
    server.respond("/p.zip.sig", replyWith(readFile(package + ".sig")));

    // A program folder as this build installs it.
    const QString program = root.filePath("program/");
    const QStringList builtIn = parseFileList(builtInFileList());
    QVERIFY(!builtIn.isEmpty());
    // The text "old" tells a file left from this layout from one the package brought.
    for (const QString& file : builtIn)
        writeFile(program + file, "old");
    // The package has no such file, so it must come through the installation with its content
    // unchanged.
    writeFile(program + "自定义暴雨强度公式.txt", "user formulas");

    UpdateEnvironment environment;
    environment.ownVersion = "1.05";
    environment.programFolder = program;
    environment.executablePath = program + builtIn.first();
    environment.publicKeyHex = publicKey;
    environment.builtInFileList = builtInFileList();

    BlockingHttp http(environment.http);
    const UpdateCheckResult check = checkForUpdate(http, server.url("/update.php"), "1.05");
    QVERIFY(check.newer);
    QCOMPARE(check.description.whatsNewLines, (QStringList{"新增城市", "修正 | 错误"}));

    RecordingStarter starter;
    UpdateInstaller installer(environment, starter);
    QStringList errors;
    connect(&installer, &UpdateInstaller::errorReported, this, [&](const QString& m) { errors << m; });
    // Address and version are taken from the description just read, so a mistake of the tool in
    // either would show here.
    QCOMPARE(installer.install(check.description.packageAddress, check.description.version),
             UpdateInstaller::Outcome::Finished);
    QCOMPARE(errors, QStringList());
    QCOMPARE(starter.programs, QStringList{program + "Pluvane Ver1.06"});
    QCOMPARE(readFile(program + "res/北京.jpg"), "picture");
    QCOMPARE(readFile(program + "自定义暴雨强度公式.txt"), "user formulas");
    // The file given as the running executable is in the old list but not in the new one, so it
    // has to be gone.
    QVERIFY(!QFile::exists(program + builtIn.first()));
    // The order counts: the capital P sorts before the small letters, and update.ini lists itself.
    QCOMPARE(parseFileList(readFile(program + "update.ini")),
             (QStringList{"Pluvane Ver1.06", "doc/help/a.txt", "res/北京.jpg", "update.ini"}));
    QCOMPARE(readFile(program + "doc/help/a.txt"), "nested");
    QVERIFY(!QFile::exists(program + "update")); // everything listed, so update/ is gone, nested folders too
}

void TestMakeUpdatePackage::toolRefusesAnExistingKeyFile() {
    QTemporaryDir root;
    const QString keyFile = root.filePath("vendor.key");
    writeFile(keyFile, "precious");
    // Starts at 0, the value that fails the check below, so only a code reported by the tool can
    // pass.
    int exitCode = 0;
    run(MAKE_UPDATE_KEY, {keyFile}, &exitCode);
    QVERIFY(exitCode != 0);
    QCOMPARE(readFile(keyFile), "precious");
}

void TestMakeUpdatePackage::descriptionFromTheToolReadsBack_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("whatsNew");
    QTest::addColumn<bool>("published");
    // Should "@@@@" follow "support@" directly, five stand in a row, and a reader that cuts at the
    // first four would lose the address's own "@".
    QTest::newRow("last line ends in @") << "http://h/p.zip" << QByteArray("联系 support@\r\n") << true;
    QTest::newRow("address ends in @, no lines") << "http://h/p.zip@" << QByteArray() << true;
    QTest::newRow("@@@@ in a line is refused") << "http://h/p.zip" << QByteArray("a@@@@b\r\n") << false;
    QTest::newRow("@@@@ in the address is refused") << "http://h/@@@@.zip" << QByteArray() << false;
}

void TestMakeUpdatePackage::descriptionFromTheToolReadsBack() {
    QFETCH(QString, address);
    QFETCH(QByteArray, whatsNew);
    QFETCH(bool, published);
    QTemporaryDir root;
    const QString keyFile = root.filePath("vendor.key");
    run(MAKE_UPDATE_KEY, {keyFile});
    writeFile(root.filePath("new/Pluvane Ver1.06"), "#!/bin/sh\n");
    QFile::setPermissions(root.filePath("new/Pluvane Ver1.06"), QFile::ReadOwner | QFile::ExeOwner);
    QStringList arguments{"--folder", root.filePath("new"), "--key", keyFile,    "--version",
                          "1.06",     "--address",          address, "--output", root.filePath("p.zip")};
    // A null array leaves the option out altogether; rows with notes pass them in a file.
    if (!whatsNew.isNull()) {
        writeFile(root.filePath("whatsnew.txt"), whatsNew);
        arguments << "--whats-new" << root.filePath("whatsnew.txt");
    }
    int exitCode = -1;
    const QString description = run(MAKE_UPDATE_PACKAGE, arguments, &exitCode);
    if (!published) {
        QVERIFY(exitCode != 0);
        QVERIFY(!QFile::exists(root.filePath("p.zip"))); // refused before anything is written
        QVERIFY(!QFile::exists(root.filePath("p.zip.sig")));
        return;
    }
    QCOMPARE(exitCode, 0);
    const UpdateDescription read = parseUpdateDescription(description);
    QCOMPARE(read.packageAddress, address);
    // The expected lines come from the same bytes through splitTextLines, so a row without notes
    // expects what that gives for no text.
    QCOMPARE(read.whatsNewLines, splitTextLines(QString::fromUtf8(whatsNew)));
}

QTEST_GUILESS_MAIN(TestMakeUpdatePackage)
#include "tst_makeupdatepackage.moc"
