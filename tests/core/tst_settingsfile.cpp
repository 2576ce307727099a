#include "core/settingsfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    void missingFileReadsDefaults() {
        QTemporaryDir dir;
        const SettingsFile settings(dir.filePath(QStringLiteral("options.ini")));
        QCOMPARE(settings.readString(QStringLiteral("LASTDATA"), QStringLiteral("省"), QStringLiteral("x")),
                 QStringLiteral("x"));
        QCOMPARE(settings.readBool(QStringLiteral("OPTIONS"), QStringLiteral("显示适用范围图示"), true),
                 true);
        QCOMPARE(settings.readInteger(QStringLiteral("LASTDATA"), QStringLiteral("公式编号"), 0), 0);
    }

    void chineseKeysAreWrittenAsTheyAre() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("options.ini"));
        SettingsFile settings(path);
        settings.writeString(QStringLiteral("LASTDATA"), QStringLiteral("省"), QStringLiteral("广东"));
        settings.writeInteger(QStringLiteral("LASTDATA"), QStringLiteral("公式编号"), 3);
        settings.writeBool(QStringLiteral("OPTIONS"), QStringLiteral("显示适用范围图示"), false);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY2(bytes.contains(QStringLiteral("省 = 广东\r\n").toUtf8()), bytes.constData());
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(!bytes.contains("%U"));

        const SettingsFile reread(path);
        QCOMPARE(reread.readString(QStringLiteral("LASTDATA"), QStringLiteral("省")), QStringLiteral("广东"));
        QCOMPARE(reread.readInteger(QStringLiteral("LASTDATA"), QStringLiteral("公式编号"), 0), 3);
        QCOMPARE(reread.readBool(QStringLiteral("OPTIONS"), QStringLiteral("显示适用范围图示"), true), false);
    }

    void writingOneKeyKeepsTheOthers() {
        QTemporaryDir dir;
        SettingsFile settings(dir.filePath(QStringLiteral("options.ini")));
        settings.writeString(QStringLiteral("LASTDATA"), QStringLiteral("重现期"), QStringLiteral("2"));
        settings.writeString(QStringLiteral("LASTDATA"), QStringLiteral("降雨历时"), QStringLiteral("10"));
        settings.writeString(QStringLiteral("LASTDATA"), QStringLiteral("重现期"), QStringLiteral("5"));
        QCOMPARE(settings.readString(QStringLiteral("LASTDATA"), QStringLiteral("重现期")),
                 QStringLiteral("5"));
        QCOMPARE(settings.readString(QStringLiteral("LASTDATA"), QStringLiteral("降雨历时")),
                 QStringLiteral("10"));
    }

    void valueThatIsNotAnIntegerReadsAsDefault_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("integer") << "7" << 7;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("decimal") << "1.5" << 42;
        QTest::newRow("text") << "abc" << 42;
        QTest::newRow("blank") << "" << 42;
    }
    void valueThatIsNotAnIntegerReadsAsDefault() {
        QFETCH(QString, stored);
        QFETCH(int, expected);
        QTemporaryDir dir;
        SettingsFile settings(dir.filePath(QStringLiteral("options.ini")));
        settings.writeString(QStringLiteral("LASTDATA"), QStringLiteral("公式编号"), stored);
        QCOMPARE(settings.readInteger(QStringLiteral("LASTDATA"), QStringLiteral("公式编号"), 42), expected);
    }

    void fileWrittenOnWindowsIsRead() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("options.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[LASTDATA]\r\n省=江苏\r\n市=苏州\r\n[OPTIONS]\r\n显示适用范围图示=0\r\n")
                       .toUtf8());
        file.close();
        const SettingsFile settings(path);
        QCOMPARE(settings.readString(QStringLiteral("LASTDATA"), QStringLiteral("市")),
                 QStringLiteral("苏州"));
        QCOMPARE(settings.readBool(QStringLiteral("OPTIONS"), QStringLiteral("显示适用范围图示"), true),
                 false);
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
