// Loading a program module's entry point, and each way it can fail.
#include "core/programmodule.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Runs against a real built module, whose folder the build passes in as MODULE_FOLDER. Each lookup
// is judged by its failure value first, then by the fields that go with that outcome.
class TestProgramModule : public QObject {
    Q_OBJECT

    const QString moduleFolder = QStringLiteral(MODULE_FOLDER);
    const QString moduleFile = QStringLiteral("pluvane-spreadsheet.so");

private slots:
    // The first folder does not exist, so the search has to go on to the second. The reported path
    // is the file that was loaded, not the first one tried.
    void entryOfAModuleLoads() {
        const ProgramModuleEntry entry = loadProgramModuleEntry(moduleFile, "pluvane_spreadsheet_read_v1",
                                                                {QStringLiteral("/nowhere"), moduleFolder});
        QCOMPARE(entry.failure, ProgramModuleEntry::Failure::None);
        QVERIFY(entry.function);
        QCOMPARE(entry.path, moduleFolder + u'/' + moduleFile);
    }

    void missingModuleNamesWhereItWasLookedFor() {
        QTemporaryDir empty;
        const ProgramModuleEntry entry = loadProgramModuleEntry(moduleFile, "pluvane_spreadsheet_read_v1",
                                                                {empty.path(), QStringLiteral("/nowhere")});
        QCOMPARE(entry.failure, ProgramModuleEntry::Failure::NotFound);
        QVERIFY(!entry.function);
        // One full path for each folder, in search order, so a message can tell the user where the
        // module was expected.
        QCOMPARE(entry.tried,
                 (QStringList{empty.filePath(moduleFile), QStringLiteral("/nowhere/") + moduleFile}));
    }

    // A file that is not a library, and a module of another version (no such entry), are told apart.
    void damagedOrOtherModuleIsTold() {
        QTemporaryDir folder;
        QFile damaged(folder.filePath(moduleFile));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a library");
        damaged.close();
        // A good module lies in the second folder, but the result is still NotLoaded with the
        // damaged file's path: the search ends at the first file it finds and does not fall back
        // to a later folder.
        const ProgramModuleEntry notLoaded =
            loadProgramModuleEntry(moduleFile, "pluvane_spreadsheet_read_v1", {folder.path(), moduleFolder});
        QCOMPARE(notLoaded.failure, ProgramModuleEntry::Failure::NotLoaded);
        QCOMPARE(notLoaded.path, damaged.fileName());
        QVERIFY(!notLoaded.reason.isEmpty());

        // The library itself loads here; only the v9 name is absent from it, which gives NoEntry
        // instead of NotLoaded.
        const ProgramModuleEntry noEntry =
            loadProgramModuleEntry(moduleFile, "pluvane_spreadsheet_read_v9", {moduleFolder});
        QCOMPARE(noEntry.failure, ProgramModuleEntry::Failure::NoEntry);
        QVERIFY(!noEntry.function);
    }

    // A module missing at the first use (not yet installed) is looked for again; once loaded it is kept.
    void moduleIsLookedForUntilItLoads() {
        QTemporaryDir folder;
        ProgramModule module(moduleFile, "pluvane_spreadsheet_read_v1", {folder.path()});
        QCOMPARE(module.load().failure, ProgramModuleEntry::Failure::NotFound);
        QVERIFY(QFile::copy(moduleFolder + u'/' + moduleFile, folder.filePath(moduleFile)));
        QCOMPARE(module.load().failure, ProgramModuleEntry::Failure::None);
        const QFunctionPointer loaded = module.load().function;
        QVERIFY(loaded);
        // With the file gone a new search would find nothing, so getting the same pointer again
        // shows that the loaded entry was kept. The earlier NotFound was not kept, or the second
        // load would have failed.
        QVERIFY(QFile::remove(folder.filePath(moduleFile)));
        QVERIFY(module.load().function == loaded);
    }

    // The program's own folder comes first and so wins over the library folder. The ".." stays in
    // the path as written, since the strings are compared exactly.
    void modulesLieBesideTheProgramOrInLibPluvane() {
        QCOMPARE(programModuleFolders(QStringLiteral("/usr/bin")),
                 (QStringList{"/usr/bin", "/usr/bin/../lib/pluvane"}));
    }
};

QTEST_GUILESS_MAIN(TestProgramModule)
#include "tst_programmodule.moc"
