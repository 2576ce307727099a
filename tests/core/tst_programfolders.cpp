/*
 * Checks where the program's folders resolve to, how the resource folder is filled from an update,
 * and how catalogue copies come and go. The tests build real directory trees under temporary
 * folders, run one call on them and then look at the returned paths or at the disk. No test needs
 * files left by another, so they can run in any order. The environment is the one thing they
 * share: the XDG variables belong to the whole process and are set only around the call that reads
 * them.
 */
#include "core/cataloguecopy.h"
#include "core/programfolders.h"
#include "core/resourcefolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Makes the parent folders first, since opening a QFile for writing does not create them. QVERIFY
// returns on failure, which needs a void function, and that return leaves this helper, not the
// test that called it. The file is closed on return, so the bytes are on disk before the code
// under test runs.
void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}
} // namespace

class TestProgramFolders : public QObject {
    Q_OBJECT

private slots:
    // With or without the final slash the result is the same string, with one separator at the
    // join and one at the end.
    void perUserFolderIgnoresATrailingSeparator() {
        QCOMPARE(perUserFolderFor(QStringLiteral("/home/u/.config")),
                 QStringLiteral("/home/u/.config/orvane/Nimbrel/"));
        QCOMPARE(perUserFolderFor(QStringLiteral("/home/u/.config/")),
                 QStringLiteral("/home/u/.config/orvane/Nimbrel/"));
    }

    void resolvedFoldersFollowTheConfigHomeAndCreateIt() {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        const ProgramFolders folders = resolveProgramFolders(QStringLiteral("/opt/pluvane"));
        // Unset before the first QCOMPARE, because a failed check returns at once and would leave
        // the variable set for the tests that follow.
        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(folders.perUserFolder, config.path() + QStringLiteral("/orvane/Nimbrel/"));
        // The temporary config home starts empty, so the folder can exist here only if resolving
        // it also created it.
        QVERIFY(QDir(folders.perUserFolder).exists());
        QCOMPARE(folders.settingsFile, folders.perUserFolder + QStringLiteral("options.ini"));
        QCOMPARE(folders.programFolder, QStringLiteral("/opt/pluvane/"));
    }

    // The folders column decides the layout and the other columns give the result expected from
    // it. Whether the program counts as installed and where formulas are kept are separate
    // answers, as the last row shows.
    void userFormulaFileAndReadOnlyFiles_data() {
        QTest::addColumn<QStringList>("folders"); // made under the temporary root
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("dataFolder"); // relative to the root
        QTest::addColumn<bool>("perUserFormulas");

        QTest::newRow("portable folder keeps everything beside the program")
            << QStringList{"portable/res"} << "portable" << false << "portable/" << false;
        // The temporary usr/bin can be written, yet the formulas still go per user: being
        // installed is enough for that.
        QTest::newRow("installed under a prefix reads share/pluvane and writes per user")
            << QStringList{"usr/bin", "usr/share/pluvane/res"} << "usr/bin" << true << "usr/share/pluvane/"
            << true;
        QTest::newRow("a portable folder with its own res wins over a share folder beside it")
            << QStringList{"usr/bin/res", "usr/share/pluvane"} << "usr/bin" << false << "usr/bin/" << false;
        // No folder is made, so the program folder does not exist. It is still reported as the
        // data folder, and only the formula file moves to the per-user place.
        QTest::newRow("a folder that cannot be written keeps formulas per user")
            << QStringList{} << "missing" << false << "missing/" << true;
    }

    void userFormulaFileAndReadOnlyFiles() {
        QFETCH(QStringList, folders);
        QFETCH(QString, program);
        QFETCH(bool, installed);
        QFETCH(QString, dataFolder);
        QFETCH(bool, perUserFormulas);
        QTemporaryDir root;
        QTemporaryDir dataHome;
        for (const QString& folder : folders)
            QDir().mkpath(root.filePath(folder));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
        const ProgramFolders resolved = resolveProgramFolders(root.filePath(program));
        qunsetenv("XDG_DATA_HOME");
        QCOMPARE(resolved.installed, installed);
        QCOMPARE(resolved.dataFolder, root.filePath(dataFolder));
        // The per-user formula file lies under XDG_DATA_HOME, not under the config home that holds
        // the settings. For the portable row the file is instead directly in root/portable, beside
        // the program.
        const QString expected = perUserFormulas ? dataHome.filePath("pluvane/自定义暴雨强度公式.txt")
                                                 : root.filePath(program + "/自定义暴雨强度公式.txt");
        QCOMPARE(resolved.userFormulaFile, expected);
    }

    // Subfolders come along too, and the whole update folder is gone afterwards, not only its res.
    void missingResIsFilledFromUpdateRes() {
        QTemporaryDir program;
        writeFile(program.filePath(QStringLiteral("update/res/广东.png")), "png");
        writeFile(program.filePath(QStringLiteral("update/res/sub/a.txt")), "a");
        prepareResourceFolder(program.path());
        QVERIFY(QFile::exists(program.filePath(QStringLiteral("res/广东.png"))));
        QVERIFY(QFile::exists(program.filePath(QStringLiteral("res/sub/a.txt"))));
        QVERIFY(!QDir(program.filePath(QStringLiteral("update"))).exists());
    }

    // A res folder that is already there stops the filling: nothing is merged into it, and
    // update/res stays on disk with its files.
    void existingResIsLeftAloneWithUpdate() {
        QTemporaryDir program;
        writeFile(program.filePath(QStringLiteral("res/old.png")), "old");
        writeFile(program.filePath(QStringLiteral("update/res/new.png")), "new");
        prepareResourceFolder(program.path());
        QVERIFY(!QFile::exists(program.filePath(QStringLiteral("res/new.png"))));
        QVERIFY(QFile::exists(program.filePath(QStringLiteral("update/res/new.png"))));
    }

    // An update folder that holds no res has nothing to take over, so it is not cleared away and
    // its archive survives the call.
    void withoutUpdateResAnEmptyResIsMadeAndUpdateStays() {
        QTemporaryDir program;
        writeFile(program.filePath(QStringLiteral("update/update.zip")), "zip");
        prepareResourceFolder(program.path());
        QVERIFY(QDir(program.filePath(QStringLiteral("res"))).isEmpty());
        QVERIFY(QFile::exists(program.filePath(QStringLiteral("update/update.zip"))));
    }

    void twoInstancesUnpackTheirOwnCopy() {
        QTemporaryDir source;
        const QString resource = source.filePath(QStringLiteral("STORM"));
        writeFile(resource, "catalogue bytes");
        QString firstPath;
        {
            // Both copies are alive at once and come from the same source, so their paths must
            // differ or one instance would overwrite or delete the other's file.
            CatalogueCopy first(resource);
            CatalogueCopy second(resource);
            firstPath = first.path();
            QVERIFY(first.path() != second.path());
            QVERIFY(QFileInfo(first.path()).fileName().startsWith(QStringLiteral("tmp")));
            QVERIFY(first.path().endsWith(QStringLiteral(".tmp")));
            QFile copy(first.path());
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), QByteArray("catalogue bytes"));
            second.remove();
            QVERIFY(!QFile::exists(second.path()));
        }
        // The first copy was never removed by hand, so its file must go when the object leaves the
        // scope above. The path was saved outside because the object no longer exists here.
        QVERIFY(!QFile::exists(firstPath));
    }
};

QTEST_GUILESS_MAIN(TestProgramFolders)
#include "tst_programfolders.moc"
