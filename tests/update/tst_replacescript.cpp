/*
 * Has writeReplaceScript write update.sh into a temporary folder, runs it with /bin/sh and then
 * looks at the disk. The script's text is not examined, only its effect, so names that a shell
 * could misread are tried for real.
 */
#include "update/replacescript.h"

#include <QtTest>

class TestReplaceScript : public QObject {
    Q_OBJECT

private slots:
    void removesTheOldProgramAndItself_data();
    void removesTheOldProgramAndItself();
    void nothingToRemoveStillRemovesItself();
};

void TestReplaceScript::removesTheOldProgramAndItself_data() {
    QTest::addColumn<QString>("programName");
    QTest::newRow("blank in the name") << "Pluvane Ver1.05";
    // Unquoted, either substitution would run touch and leave a file "injected"; the apostrophe
    // would end a single-quoted string early.
    QTest::newRow("quote and command substitution stay text") << "it's $(touch injected) `touch injected`;x";
    QTest::newRow("Chinese name") << "暴雨强度 1.05";
}

void TestReplaceScript::removesTheOldProgramAndItself() {
    QFETCH(QString, programName);
    QTemporaryDir root;
    const QString folder = root.path() + "/程序 folder/";
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + programName;
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    const QString script = writeReplaceScript(folder, program);
    QCOMPARE(script, folder + "update.sh");
    QProcess sh;
    // A relative "injected" would land here, where the check looks for it.
    sh.setWorkingDirectory(folder);
    sh.start("/bin/sh", {script});
    QVERIFY(sh.waitForFinished(10000));
    QCOMPARE(sh.exitCode(), 0);
    QVERIFY(!QFile::exists(program));
    QVERIFY(!QFile::exists(script));
    QVERIFY(!QFile::exists(folder + "injected"));
    QVERIFY(!QFile::exists(root.filePath("injected")));
}

void TestReplaceScript::nothingToRemoveStillRemovesItself() {
    QTemporaryDir root;
    const QString folder = root.path() + "/";
    // A null path means there is no old program to delete.
    const QString script = writeReplaceScript(folder, QString());
    QProcess sh;
    sh.start("/bin/sh", {script});
    QVERIFY(sh.waitForFinished(10000));
    QVERIFY(!QFile::exists(script));
}

QTEST_GUILESS_MAIN(TestReplaceScript)
#include "tst_replacescript.moc"
