/*
 * Checks that settings survive being written and read back, and that neither a missing nor an
 * unreadable file does harm. The tests work on an options.ini in a temporary folder of their own,
 * through the typed read and write calls and, where the format matters, through the raw bytes.
 * Reading is lenient: whatever cannot be found or understood gives the caller's default. Writing
 * is strict: it keeps the other keys, and throws an Error when the existing file cannot be read.
 */
#include "core/error.h"
#include "core/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    // No file exists at the path, and neither the constructor nor the reads may fail because of
    // it. The defaults "x" and true differ from an empty string and false, so they must really
    // come from the caller.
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

        // Looks at the bytes because a read through SettingsFile would accept other spellings as
        // well. The file is UTF-8 without a byte order mark, has spaces around "=" and CRLF line
        // ends, and holds none of the %U escapes that QSettings uses for such keys in its INI
        // files.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY2(bytes.contains(QStringLiteral("省 = 广东\r\n").toUtf8()), bytes.constData());
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(!bytes.contains("%U"));

        // A second object reads the values back, so they have to come from the file. The flag is
        // asked for with true as its default, so false can only be the stored value.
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
        // Writes the first key again after another key was added: its value must be replaced by 5,
        // and the 10 stored in between must stay.
        settings.writeString(QStringLiteral("LASTDATA"), QStringLiteral("重现期"), QStringLiteral("5"));
        QCOMPARE(settings.readString(QStringLiteral("LASTDATA"), QStringLiteral("重现期")),
                 QStringLiteral("5"));
        QCOMPARE(settings.readString(QStringLiteral("LASTDATA"), QStringLiteral("降雨历时")),
                 QStringLiteral("10"));
    }

    // The default 42 is none of the stored numbers, so it shows at once whether a value was
    // refused. "1.5" gives 42, not 1: a decimal is refused as a whole, not cut to its integer
    // part.
    void valueThatIsNotAnIntegerReadsAsDefault_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("integer") << "7" << 7;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("decimal") << "1.5" << 42;
        QTest::newRow("text") << "abc" << 42;
        // The key is present here with nothing after it, which is a different case from a missing
        // key but reads the same.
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

    // A file that is there but cannot be read is never written over with the one value being saved: every
    // other setting in it would be gone. The refusal names the file.
    void unreadableFileIsNotWrittenOver_data() {
        // Two ways for a path to exist and still not be readable: a directory cannot be read as a
        // file, and a file can lack the read permission.
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder in its place") << "folder";
        QTest::newRow("no permission to read") << "unreadable";
    }
    void unreadableFileIsNotWrittenOver() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("options.ini"));
        if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("[LASTDATA]\r\n省=江苏\r\n").toUtf8());
            file.close();
            QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
            // Root can read a file whatever its permission bits say, so the case cannot be set up
            // for that user and the row is skipped.
            if (file.open(QIODevice::ReadOnly))
                QSKIP("the file stays readable to this user (root)");
        }
        QList<QByteArray> written;
        // Records any attempted write instead of carrying it out, so the check at the end proves
        // that the refusal came before the file would have been touched.
        SettingsFile settings(path,
                              [&written](const QString&, const QByteArray& content) { written << content; });
        // The same unreadable file does not make a read fail: it quietly gives the default. Only
        // the write below has to throw.
        QCOMPARE(settings.readString(QStringLiteral("LASTDATA"), QStringLiteral("省"), QStringLiteral("x")),
                 QStringLiteral("x"));
        try {
            settings.writeString(QStringLiteral("SHARE"), QStringLiteral("手机"),
                                 QStringLiteral("13800138000"));
            QFAIL("an unreadable file was written over");
        } catch (const Error& error) {
            QVERIFY2(error.message().contains(path), error.what());
        }
        QCOMPARE(written.size(), 0);
    }

    // Here "=" has no spaces around it, unlike in the lines SettingsFile writes, so both forms
    // must be understood. The values are compared exactly, so a carriage return left at the end of
    // 苏州 would fail.
    void fileWrittenOnWindowsIsRead() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("options.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[LASTDATA]\r\n省=江苏\r\n市=苏州\r\n[OPTIONS]\r\n显示适用范围图示=0\r\n")
                       .toUtf8());
        // Closing flushes what QFile still buffers; without it the reader below could find an
        // empty file.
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
