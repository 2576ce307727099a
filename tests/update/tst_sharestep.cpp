/*
 * Calls shareFormula against a local HTTP server and inspects both ends: the zip archive in the
 * recorded POST, and the temporary folder during and after the share. The callback runs when the
 * reply has come and the share folder still exists, so checks on that folder's content are made
 * inside it. init() sets up the root folder, server and settings that the helpers read through the
 * members. The last test stands apart: it stores the phone number in a settings file and reads it
 * back.
 */
#include "core/error.h"
#include "core/settingsfile.h"
#include "core/textencoding.h"
#include "packagefixture.h"
#include "testhttpserver.h"
#include "update/sharephone.h"
#include "update/sharestep.h"

#include <QtTest>

class TestShareStep : public QObject {
    Q_OBJECT

private slots:
    void init();
    void packageIsUploadedAndFolderRemoved();
    void archiveName_data();
    void archiveName();
    void shareFolderIsPrivate();
    void whatOthersLeftIsNeitherUsedNorRemoved_data();
    void whatOthersLeftIsNeitherUsedNorRemoved();
    void sameAttachmentNameKeepsTheLastOne();
    void failures_data();
    void failures();
    void phoneIsRememberedInTheSettings();

private:
    ShareRequest request(const QString& phone) const;
    QByteArray uploadedArchive(const QString& expectedFileName);
    // The share folders in the temporary folder: one while the reply is shown, none before or after.
    QStringList shareFolders() const;

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<TestHttpServer> m_server;
    // Kept from test to test, so init() must point both fields at the current root and server each
    // time.
    ShareSettings m_settings;
};

// Qt Test calls this before each test function and again for each data row, so the requests
// counted in uploadedArchive() belong to the current row alone.
void TestShareStep::init() {
    m_root = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<TestHttpServer>();
    m_server->respond("/upload.php", replyWith(QString("已收到，谢谢分享").toUtf8()));
    m_settings.temporaryFolder = m_root->filePath("tmp");
    QDir().mkpath(m_settings.temporaryFolder);
    m_settings.uploadAddress = m_server->url("/upload.php");
    writeFile(m_root->filePath("files/现场照片.jpg"), "photo");
    writeFile(m_root->filePath("files/a.pdf"), "pdf");
}

// The pattern asks for the hyphen, so an entry planted under the plain name "formula_share" is not
// counted. QDir::System also brings in links that lead nowhere.
QStringList TestShareStep::shareFolders() const {
    QStringList folders;
    for (const QFileInfo& entry :
         QDir(m_settings.temporaryFolder).entryInfoList({"formula_share-*"}, QDir::AllEntries | QDir::System))
        folders << entry.filePath();
    return folders;
}

// Of the three attachments, files/gone.doc is never created: a missing file must be left out
// without failing the share. The blanks around the memo are deliberate too, as they must arrive
// unchanged.
ShareRequest TestShareStep::request(const QString& phone) const {
    ShareRequest request;
    request.phone = phone;
    request.memo = " 请收录 ";
    request.source = "《给水排水设计手册》";
    request.userFormulaLines = QStringList{"//注释", "广东|广州|50001|2011|0.811|8|0.711"};
    request.attachmentPaths =
        QStringList{m_root->filePath("files/现场照片.jpg"), m_root->filePath("files/gone.doc"),
                    m_root->filePath("files/a.pdf")};
    return request;
}

// Gives the archive only if there was exactly one POST, with one zip part under the expected name.
// Anything else gives an empty array, which the callers' checks on the content then turn into a
// failure.
QByteArray TestShareStep::uploadedArchive(const QString& expectedFileName) {
    const QList<RecordedRequest> posts = m_server->requestsFor("/upload.php");
    if (posts.size() != 1 || posts.first().method != "POST")
        return {};
    if (!posts.first().headers.value("content-type").startsWith("multipart/form-data; boundary="))
        return {};
    const QList<FormPart> parts = parseMultipart(posts.first());
    if (parts.size() != 1 || parts.first().contentType != "application/zip")
        return {};
    // Compared byte for byte with the name in plain UTF-8, so an escaped or otherwise encoded file
    // name does not pass.
    const QByteArray expected = "form-data; name=\"file\"; filename=\"" + expectedFileName.toUtf8() + "\"";
    if (parts.first().disposition != expected) {
        qWarning() << parts.first().disposition;
        return {};
    }
    return parts.first().content;
}

void TestShareStep::packageIsUploadedAndFolderRemoved() {
    QString shownReply;
    bool folderExistedWhileShown = false;
    shareFormula(request("13800138000"), m_settings, [&](const QString& reply) {
        shownReply = reply;
        const QStringList folders = shareFolders();
        folderExistedWhileShown =
            folders.size() == 1 && QFileInfo::exists(folders.first() + "/13800138000.zip");
    });
    QCOMPARE(shownReply, "已收到，谢谢分享");
    QVERIFY(folderExistedWhileShown);
    QCOMPARE(shareFolders(), QStringList());

    const QByteArray archive = uploadedArchive("13800138000.zip");
    QVERIFY(!archive.isEmpty());
    // The map sorts by name, so the order of the entries inside the archive does not matter.
    QMap<QString, StoredEntry> entries;
    for (const StoredEntry& entry : storedEntries(archive))
        entries.insert(QString::fromUtf8(entry.rawName), entry);
    QCOMPARE(entries.keys(), (QStringList{"a.pdf", "信息.txt", "现场照片.jpg"}));
    for (const StoredEntry& entry : entries) {
        // Method 8 is deflate in the zip format.
        QCOMPARE(entry.method, quint16(8));
        // "a.pdf" is plain ASCII and reads the same with or without the flag, so it is left out.
        if (!entry.rawName.startsWith("a.pdf"))
            QVERIFY2(entry.flags & 0x0800, entry.rawName.constData()); // UTF-8 name flag
    }
    const QByteArray information = entryContent(archive, "信息.txt");
    // Three labelled lines come first, then the formula lines as they were given, the "//" line
    // included.
    const QByteArray expected =
        encodeText("手机=13800138000\r\n留言= 请收录 \r\n出处=《给水排水设计手册》\r\n"
                   "//注释\r\n广东|广州|50001|2011|0.811|8|0.711\r\n",
                   TextEncoding::Gbk);
    QCOMPARE(information, expected); // GBK, CR LF, no byte-order mark
    QCOMPARE(entryContent(archive, "现场照片.jpg"), "photo");
}

void TestShareStep::archiveName_data() {
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("firstLine");
    QTest::newRow("empty phone gives .zip") << ""
                                            << ".zip" << QByteArray("手机=");
    QTest::newRow("phone with blanks is sent as it is") << "138 0013"
                                                        << "138 0013.zip" << QByteArray("手机=138 0013");
}

void TestShareStep::archiveName() {
    QFETCH(QString, phone);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, firstLine);
    ShareRequest share = request(phone);
    // Without attachments the information file is the only entry left.
    share.attachmentPaths.clear();
    shareFormula(share, m_settings, [](const QString&) {});
    const QByteArray archive = uploadedArchive(fileName);
    QCOMPARE(storedEntries(archive).size(), 1); // only the information file
    // The line end right after the phone shows that nothing was added or trimmed: an empty phone
    // gives "手机=" and CR LF.
    QVERIFY(entryContent(archive, "信息.txt")
                .startsWith(encodeText(QString::fromUtf8(firstLine) + "\r\n", TextEncoding::Gbk)));
}

// The phone number, the memo and the user's formulas wait in the temporary folder during the upload: nobody
// else may read them there.
void TestShareStep::shareFolderIsPrivate() {
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    QStringList seen;
    shareFormula(request("1"), m_settings, [&](const QString&) {
        for (const QString& folder : shareFolders()) {
            const QFileInfo info(folder);
            // "formula_share-" is 14 characters long, so the cut drops the part of the name that
            // varies. The number holds the forbidden bits that are set: 0 is right, while a file
            // readable by the group would show 64.
            seen << QString("%1 %2").arg(info.fileName().left(14)).arg(int(info.permissions() & others));
            QStringList files;
            // Hidden files are listed as well, so a dot file in the folder would also spoil the
            // comparison.
            for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
                files << QString("%1 %2").arg(file.fileName()).arg(int(file.permissions() & others));
            // Sorted by character code, to match the fixed list below: "1.zip", "a.pdf", then the
            // Chinese names.
            std::sort(files.begin(), files.end());
            seen += files;
        }
    });
    QCOMPARE(seen, (QStringList{"formula_share- 0", "1.zip 0", "a.pdf 0", "信息.txt 0", "现场照片.jpg 0"}));
}

// The temporary folder is shared: whatever another user (or an interrupted share) left under the old fixed
// name stays as it is, what a link there points to is never deleted, and the share still goes ahead.
void TestShareStep::whatOthersLeftIsNeitherUsedNorRemoved_data() {
    QTest::addColumn<QString>("planted");
    QTest::newRow("link to another folder") << "link";
    QTest::newRow("folder of an interrupted share") << "folder";
    QTest::newRow("file in the way") << "file";
}

void TestShareStep::whatOthersLeftIsNeitherUsedNorRemoved() {
    QFETCH(QString, planted);
    const QString victim = m_root->filePath("victim/important.txt");
    writeFile(victim, "keep me");
    const QString fixedName = m_settings.temporaryFolder + "/formula_share";
    // The link leads to the folder holding important.txt, so a clean-up that followed it would
    // delete that file.
    if (planted == "link")
        QVERIFY(QFile::link(m_root->filePath("victim"), fixedName));
    else if (planted == "folder")
        writeFile(fixedName + "/stale.txt", "from an interrupted share");
    else
        writeFile(fixedName, "someone's file");

    shareFormula(request("1"), m_settings, [](const QString&) {});
    const QByteArray archive = uploadedArchive("1.zip");
    // The information file and the two attachments that exist; a stale.txt picked up from the
    // planted folder would make four.
    QCOMPARE(storedEntries(archive).size(), 3);
    QVERIFY(entryContent(archive, "stale.txt").isEmpty());
    QCOMPARE(readFile(victim), "keep me");
    // The link must still be a link, and in the other rows none may have taken the place of the
    // folder or file.
    QVERIFY(QFileInfo(fixedName).isSymLink() == (planted == "link"));
    if (planted == "folder")
        QCOMPARE(readFile(fixedName + "/stale.txt"), "from an interrupted share");
    if (planted == "file")
        QCOMPARE(readFile(fixedName), "someone's file");
    QCOMPARE(shareFolders(), QStringList());
}

// The request already holds files/a.pdf with the text "pdf". Entries carry the bare file name, so
// the one appended here meets it under the same name and must win.
void TestShareStep::sameAttachmentNameKeepsTheLastOne() {
    writeFile(m_root->filePath("other/a.pdf"), "later pdf");
    ShareRequest share = request("1");
    share.attachmentPaths << m_root->filePath("other/a.pdf");
    shareFormula(share, m_settings, [](const QString&) {});
    QCOMPARE(entryContent(uploadedArchive("1.zip"), "a.pdf"), "later pdf");
}

void TestShareStep::failures_data() {
    QTest::addColumn<QString>("phone");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("HTTP error status") << "1" << 500 << "服务器回答 500（服务器内部错误）";
    // The phone becomes the archive's file name, so "../1" would put "../1.zip" outside the share
    // folder. Status 200 makes sure that the error comes from the phone and not from the server.
    QTest::newRow("separator in the phone") << "../1" << 200 << "手机号码";
    // U+1F600 lies outside the Basic Multilingual Plane and has no GBK code, so the information
    // file cannot hold this phone.
    QTest::newRow("character without a GBK form") << "1\u20AC\U0001F600" << 200 << "GBK";
}

void TestShareStep::failures() {
    QFETCH(QString, phone);
    QFETCH(int, status);
    QFETCH(QString, messagePart);
    m_server->respond("/upload.php", replyWith("refused", status));
    bool replyShown = false;
    try {
        // If the share goes through, QFAIL ends the test; only an Error whose message holds the
        // row's text passes.
        shareFormula(request(phone), m_settings, [&](const QString&) { replyShown = true; });
        QFAIL("no error");
    } catch (const Error& error) {
        QVERIFY2(error.message().contains(messagePart), qPrintable(error.message()));
    }
    QVERIFY(!replyShown);
    // The share folder has to go after a failure just as after a success.
    QCOMPARE(shareFolders(), QStringList());
    QVERIFY(!QFileInfo::exists(m_root->filePath("1.zip")));
}

void TestShareStep::phoneIsRememberedInTheSettings() {
    SettingsFile settings(m_root->filePath("options.ini"));
    // The new root holds no options.ini yet, and that must read as an empty phone.
    QCOMPARE(readSharePhone(settings), QString());
    writeSharePhone(settings, "13800138000");
    // A second SettingsFile on the same path has to get the number from the disk, not from what
    // the first object remembers.
    QCOMPARE(readSharePhone(SettingsFile(settings.path())), "13800138000");
    QVERIFY(readFile(settings.path()).contains("13800138000"));
}

// The reply goes to a callback instead of a window, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestShareStep)
#include "tst_sharestep.moc"
