#include "cataloguecopy.h"
#include "programfolders.h"
#include "resourcefolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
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
        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(folders.perUserFolder, config.path() + QStringLiteral("/orvane/Nimbrel/"));
        QVERIFY(QDir(folders.perUserFolder).exists());
        QCOMPARE(folders.settingsFile, folders.perUserFolder + QStringLiteral("options.ini"));
        QCOMPARE(folders.programFolder, QStringLiteral("/opt/pluvane/"));
        QCOMPARE(folders.userFormulaFile, QStringLiteral("/opt/pluvane/自定义暴雨强度公式.txt"));
    }

    void missingResIsFilledFromUpdateRes() {
        QTemporaryDir program;
        writeFile(program.filePath(QStringLiteral("update/res/广东.png")), "png");
        writeFile(program.filePath(QStringLiteral("update/res/sub/a.txt")), "a");
        prepareResourceFolder(program.path());
        QVERIFY(QFile::exists(program.filePath(QStringLiteral("res/广东.png"))));
        QVERIFY(QFile::exists(program.filePath(QStringLiteral("res/sub/a.txt"))));
        QVERIFY(!QDir(program.filePath(QStringLiteral("update"))).exists());
    }

    void existingResIsLeftAloneWithUpdate() {
        QTemporaryDir program;
        writeFile(program.filePath(QStringLiteral("res/old.png")), "old");
        writeFile(program.filePath(QStringLiteral("update/res/new.png")), "new");
        prepareResourceFolder(program.path());
        QVERIFY(!QFile::exists(program.filePath(QStringLiteral("res/new.png"))));
        QVERIFY(QFile::exists(program.filePath(QStringLiteral("update/res/new.png"))));
    }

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
        QVERIFY(!QFile::exists(firstPath));
    }
};

QTEST_GUILESS_MAIN(TestProgramFolders)
#include "tst_programfolders.moc"
