// The catalogue session the main window and pluvane-calc share: opening, its failures, the user lines.
#include "catalogue/cataloguepreparation.h"
#include "catalogue/cataloguesession.h"
#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {
// Replaces what the file held. It is opened without text mode, so the \r\n in the tests' lines
// reaches the session as written.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Finds the session's temporary copies by their name pattern, so that a test can count them.
QStringList copiesIn(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("tmp*.tmp")}, QDir::Files);
}
} // namespace

// The tests share one root folder with the user file and a temporary folder of their own in it.
// The user file is removed before each test and each data row, so a test that needs user lines
// writes them itself, and does so before it loads a list.
class TestCatalogueSession : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QByteArray m_oldTemp;

    QString userPath() const { return m_root.filePath(QStringLiteral("自定义暴雨强度公式.txt")); }
    QString tempFolder() const { return m_root.filePath(QStringLiteral("tmp")); }

private slots:
    void initTestCase() {
        QVERIFY(m_root.isValid());
        QVERIFY(QDir().mkpath(tempFolder()));
        m_oldTemp = qgetenv("TMPDIR");
        // Qt takes its temporary folder from TMPDIR on Unix. With a private folder the number of
        // copies found is exact, as no other program puts files there. It has to be set before the
        // first session is made, because the constructor already makes the copy.
        qputenv("TMPDIR", QFile::encodeName(tempFolder()));
    }
    void cleanupTestCase() { qputenv("TMPDIR", m_oldTemp); }
    void init() { QFile::remove(userPath()); }

    void opensWithTheAboutValuesAndTheUserLines() {
        // The seventh field is empty but keeps its separators; without them the fields after it
        // would shift.
        writeBytes(userPath(), "50001|广西|南宁|4369|1|2||3|4\r\n");
        QStringList reported;
        {
            // The session lives in a block of its own so that it is destroyed before the check
            // that its copy is gone.
            CatalogueSession session({QStringLiteral(SESSION_GOOD), userPath()},
                                     [&reported](const QString& message) { reported << message; });
            // The copy exists as soon as the session is constructed, while the database is opened
            // only by open().
            QCOMPARE(copiesIn(tempFolder()).size(), 1);
            QVERIFY(!session.isOpen());
            QCOMPARE(session.open(), CatalogueOpening::Status::Opened);
            QVERIFY(session.isOpen() && session.database());
            QCOMPARE(session.updateDate(), QStringLiteral("2025/01/27"));
            QVERIFY(!session.formulaCount().isEmpty());
            QVERIFY(session.provinces().contains(QStringLiteral("广西")));
            QCOMPARE(session.cities(QStringLiteral("广西")), QStringList{"南宁"});
            QCOMPARE(int(session.formulas(QStringLiteral("广西"), QStringLiteral("南宁")).size()), 1);
            // The user line for another city leaves this city's two catalogue formulas as they
            // are.
            QCOMPARE(int(session.formulas(QStringLiteral("北京"), QStringLiteral("北京")).size()), 2);
            session.close();
            QVERIFY(!session.isOpen());
            // A closed session throws when asked for a list; an empty list would look like a
            // province without cities.
            QVERIFY_THROWS_EXCEPTION(Error, session.cities(QStringLiteral("北京")));
        }
        QVERIFY(reported.isEmpty());
        QVERIFY(copiesIn(tempFolder()).isEmpty());
    }

    void failuresHaveTheProgramsMessages_data() {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("messageStart");
        QTest::newRow("other version")
            << QStringLiteral(SESSION_OLD) << int(CatalogueOpening::Status::VersionMismatch)
            << QStringLiteral("内置数据库的版本与程序版本1.05不符");
        // An empty copy is a damaged file, not an empty database without tables.
        QTest::newRow("empty catalogue")
            << QStringLiteral("empty") << int(CatalogueOpening::Status::CopyMissing)
            << CatalogueSession::DamagedFileMessage;
        // Only the start of the message is fixed here; what follows it is left open.
        QTest::newRow("not a database")
            << QStringLiteral("garbage") << int(CatalogueOpening::Status::OpenFailed)
            << QStringLiteral("出错：");
    }
    void failuresHaveTheProgramsMessages() {
        QFETCH(QString, resource);
        QFETCH(int, status);
        QFETCH(QString, messageStart);
        // These two names in the data rows are not paths: the files they stand for are created
        // here, in the test's own folder. The remaining row brings a real path and is used as it
        // is.
        if (resource == QStringLiteral("empty")) {
            resource = m_root.filePath(QStringLiteral("empty.db"));
            writeBytes(resource, QByteArray());
        } else if (resource == QStringLiteral("garbage")) {
            resource = m_root.filePath(QStringLiteral("garbage.db"));
            writeBytes(resource, QByteArray(4096, 'x'));
        }
        // In these cases the constructor succeeds, since there is a file to copy; the failure
        // shows only in what open() returns.
        CatalogueSession session({resource, userPath()});
        QCOMPARE(int(session.open()), status);
        QVERIFY(!session.isOpen());
        QVERIFY2(session.failureMessage().startsWith(messageStart), qPrintable(session.failureMessage()));
        QVERIFY(session.failureMessage().size() >= messageStart.size());
    }

    void missingResourceThrows() {
        // With no file to copy the constructor itself throws, so there is no session to ask for a
        // status or a message.
        QVERIFY_THROWS_EXCEPTION(Error,
                                 CatalogueSession({m_root.filePath(QStringLiteral("none.db")), userPath()}));
    }

    // A malformed user line is reported, with the file's path, and each list keeps what was built before it
    // (the catalogue's part and the user lines above it), for the window and pluvane-calc alike; thrown when
    // asked.
    void malformedUserLineKeepsWhatWasBuiltBeforeIt_data() {
        QTest::addColumn<bool>("skip");
        QTest::newRow("window and pluvane-calc") << true;
        QTest::newRow("thrown") << false;
    }
    void malformedUserLineKeepsWhatWasBuiltBeforeIt() {
        QFETCH(bool, skip);
        // The first line is good, the second has one field, the third is good again but comes
        // after the stop, so its province 海南 must not turn up.
        writeBytes(userPath(), "50001|广西|南宁|4369|1|2||3|4\r\n50001\r\n50002|海南|三亚|4369|1|2||3|4\r\n");
        QStringList reported;
        // The setup is left at its default for the row that throws; reporting has to be asked for.
        CatalogueSessionSetup setup{QStringLiteral(SESSION_GOOD), userPath()};
        if (skip)
            setup.malformedLines = CatalogueSessionSetup::MalformedLines::ReportAndSkip;
        CatalogueSession session(setup, [&reported](const QString& message) { reported << message; });
        QCOMPARE(session.open(), CatalogueOpening::Status::Opened);
        // Opening says nothing about the bad line; it comes up when a list is loaded.
        QVERIFY(reported.isEmpty());
        // Lines are counted from 1, and two fields are the least a line may have at this step.
        const QString message =
            QStringLiteral("文件“%1”第2行有误：应有2个以“|”分隔的字段，只有1个").arg(userPath());
        if (!skip) {
            // Each of the three loads fails on the same line, although Beijing is asked for and
            // the line names no province: with one field there is nothing to tell whose line it
            // is.
            for (const auto& load : std::initializer_list<std::function<void()>>{
                     [&session] { session.provinces(); },
                     [&session] { session.cities(QStringLiteral("北京")); },
                     [&session] { session.formulas(QStringLiteral("北京"), QStringLiteral("北京")); }}) {
                try {
                    load();
                    QFAIL("no error");
                } catch (const Error& error) {
                    QCOMPARE(error.message(), message);
                }
            }
            // A message goes one way only: what is thrown is not reported as well.
            QVERIFY(reported.isEmpty());
            return;
        }
        const QStringList provinces = session.provinces();
        QVERIFY(provinces.contains(QStringLiteral("北京")));
        QVERIFY(provinces.contains(QStringLiteral("广西")));
        QVERIFY(!provinces.contains(QStringLiteral("海南")));
        QCOMPARE(reported, QStringList{message});
        QCOMPARE(session.cities(QStringLiteral("北京")).size(), 2);
        QCOMPARE(session.cities(QStringLiteral("广西")), QStringList{"南宁"});
        QCOMPARE(int(session.formulas(QStringLiteral("北京"), QStringLiteral("北京")).size()), 2);
        QCOMPARE(int(session.formulas(QStringLiteral("广西"), QStringLiteral("南宁")).size()), 1);
        // Each load reads the lines again and reports again: provinces once, cities twice and
        // formulas twice make five.
        QCOMPARE(reported.size(), 5);
        QCOMPARE(reported.count(message), 5);
        // The session keeps the same messages itself, for a caller that passed no function to
        // receive them.
        QCOMPARE(session.reported(), reported);
    }

    // Prepared on a worker thread as the window starts: the same open session and provinces as here, the
    // malformed line's message kept (once) for the window to show, a failed copy or open told, not thrown.
    void preparedInTheBackgroundAsOpenedHere() {
        writeBytes(userPath(), "50001|广西|南宁|4369|1|2||3|4\r\n50001\r\n");
        // Calling get() waits for the worker to finish, so from here on the session is used by
        // this thread alone.
        PreparedCatalogue prepared =
            prepareCatalogueInBackground({QStringLiteral(SESSION_GOOD), userPath(),
                                          CatalogueSessionSetup::MalformedLines::ReportAndSkip})
                .get();
        QVERIFY(prepared.session && prepared.copyError.isEmpty());
        QCOMPARE(prepared.status, CatalogueOpening::Status::Opened);
        QVERIFY(prepared.session->isOpen());
        // Loading the provinces again here adds a second report of the bad line, which the count
        // below includes.
        QCOMPARE(prepared.provinces, prepared.session->provinces());
        QVERIFY(prepared.provinces.contains(QStringLiteral("北京")));
        QVERIFY(prepared.provinces.contains(QStringLiteral("广西")));
        QVERIFY(prepared.provincesError.isEmpty());
        QCOMPARE(prepared.session->reported().size(), 2); // once while prepared, once just above
        QVERIFY(prepared.session->reported().first().contains(userPath()));

        PreparedCatalogue old = prepareCatalogueInBackground({QStringLiteral(SESSION_OLD), userPath()}).get();
        QCOMPARE(old.status, CatalogueOpening::Status::VersionMismatch);
        // The copy was made, so there is a session, but it stays closed and no provinces were
        // loaded.
        QVERIFY(old.session && !old.session->isOpen() && old.provinces.isEmpty());

        PreparedCatalogue none =
            prepareCatalogueInBackground({m_root.filePath(QStringLiteral("none.db")), userPath()}).get();
        // Here the copy itself failed. The constructor's error does not come out of get(); it
        // arrives as text in copyError, and there is no session.
        QVERIFY(!none.session);
        QVERIFY(!none.copyError.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCatalogueSession)
#include "tst_cataloguesession.moc"
