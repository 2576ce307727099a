/*
 * Checks how UserFormulaFile reads and writes the user's formula text file when the encoding
 * varies, the bytes are damaged, the file is missing or another writer holds it. Tests put known
 * bytes on disk, let load() turn them into lines() and an encoding, alter the list, call save() or
 * change(), and compare the result with what plain QFile reads back. A load that fails also blocks
 * later saves, until reloadIfChanged() has read a repaired file or found it gone. Each test works
 * in its own QTemporaryDir, so they share no files.
 */
#include "catalogue/userformulafile.h"
#include "core/error.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString FileName = QStringLiteral("自定义暴雨强度公式.txt");

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives an empty array, the same as an empty file, so a match with
// non-empty bytes also proves that the file exists.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray gbk(const QString& text) {
    return QStringEncoder("GBK").encode(text);
}
// QStringEncoder writes no byte order mark unless told to, so the rows below put FF FE or FE FF in
// front themselves.
QByteArray utf16(QStringEncoder::Encoding encoding, const QString& text) {
    return QStringEncoder(encoding).encode(text);
}
} // namespace

class TestUserFormulaFile : public QObject {
    Q_OBJECT

private slots:
    // The last column holds the whole file, mark included, so a save that doubled or dropped the
    // mark would fail.
    void encodingIsKeptWhenALineIsAdded_data() {
        QTest::addColumn<QByteArray>("bom");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expectedAfterAdding");
        const QString first = QStringLiteral("50001|广东|深圳|4369|2011|0.811||8|0.711\r\n");
        const QString second = QStringLiteral("50002|北京|北京|4369|1|0||2|0.5\r\n");
        QTest::newRow("GBK without a mark") << QByteArray() << gbk(first) << gbk(first + second);
        QTest::newRow("UTF-8 without a mark, edited on Linux")
            << QByteArray() << first.toUtf8() << (first + second).toUtf8();
        QTest::newRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF") << first.toUtf8()
                                           << QByteArray("\xEF\xBB\xBF") + (first + second).toUtf8();
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE") << utf16(QStringEncoder::Utf16LE, first)
                                   << QByteArray("\xFF\xFE") + utf16(QStringEncoder::Utf16LE, first + second);
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF") << utf16(QStringEncoder::Utf16BE, first)
                                   << QByteArray("\xFE\xFF") + utf16(QStringEncoder::Utf16BE, first + second);
    }
    void encodingIsKeptWhenALineIsAdded() {
        QFETCH(QByteArray, bom);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expectedAfterAdding);
        QTemporaryDir dir;
        const QString path = dir.filePath(FileName);
        writeBytes(path, bom + body);
        UserFormulaFile file(path);
        file.load();
        // The CR LF at the end closes the first line and does not open an empty second one.
        QCOMPARE(file.lines().size(), 1);
        QVERIFY(file.lines().first().startsWith(QStringLiteral("50001|广东|深圳|")));
        // Lines are held without their line ends; save() supplies the CR LF that the expected
        // bytes have.
        file.lines() << QStringLiteral("50002|北京|北京|4369|1|0||2|0.5");
        file.save();
        QCOMPARE(readBytes(path), expectedAfterAdding);
    }

    void lineEndsOfEveryKindAreRead() {
        QTemporaryDir dir;
        const QString path = dir.filePath(FileName);
        writeBytes(path, "a\r\nb\nc\rd");
        UserFormulaFile file(path);
        file.load();
        // CR LF counts as one break, not two, so three breaks give four lines. The save then
        // writes CR LF after each of them, the last included, whatever the file had before.
        QCOMPARE(file.lines(), (QStringList{"a", "b", "c", "d"}));
        file.save();
        QCOMPARE(readBytes(path), QByteArray("a\r\nb\r\nc\r\nd\r\n"));
    }

    // Only the first mark says the encoding; a second one is a character of the text, and a save must
    // write it back rather than let the next read take it for the mark and drop it.
    void aMarkAfterTheMarkIsKeptThroughASave_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\xFE\xFF\xFE\xFF");
        // Given in hex because a QByteArray made from a plain literal would end at the first zero
        // byte. It holds the mark, one U+FEFF, CR and LF.
        QTest::newRow("UTF-16 LE") << QByteArray::fromHex("FFFEFFFE0D000A00");
        QTest::newRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx\r\n");
    }
    void aMarkAfterTheMarkIsKeptThroughASave() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(FileName);
        writeBytes(path, bytes);
        UserFormulaFile first(path);
        first.load();
        QVERIFY(first.lines().first().startsWith(QChar(0xFEFF)));
        first.save();
        UserFormulaFile second(path);
        second.load();
        // Lines and encoding are compared rather than bytes, since the UTF-16 BE row has no line
        // end and the save adds one.
        QCOMPARE(second.lines(), first.lines());
        QCOMPARE(second.encoding(), first.encoding());
    }

    void blankLinesAreKept() {
        QTemporaryDir dir;
        const QString path = dir.filePath(FileName);
        writeBytes(path, "// note\r\n\r\n0|12\r\n");
        UserFormulaFile file(path);
        file.load();
        QCOMPARE(file.lines(), (QStringList{"// note", "", "0|12"}));
    }

    // A missing file is no error: load() returns normally and keeps the line put in before it, and
    // the save then creates the file.
    void missingFileLeavesTheLinesAndIsCreatedInGbk() {
        QTemporaryDir dir;
        const QString path = dir.filePath(FileName);
        UserFormulaFile file(path);
        file.lines() << QStringLiteral("50001|广东|深圳|4369|2011|0.811||8|0.711");
        file.load();
        QCOMPARE(file.lines().size(), 1);
        file.save();
        QCOMPARE(readBytes(path), gbk(QStringLiteral("50001|广东|深圳|4369|2011|0.811||8|0.711\r\n")));
    }

    void unreadableFileIsNeverWrittenOver_data() {
        QTest::addColumn<QByteArray>("damaged");
        // A lone GBK lead byte at the end is not valid GBK, nor UTF-8.
        QTest::newRow("GBK with a lone lead byte")
            << gbk(QStringLiteral("50001|广东|深圳")) + QByteArray("\x81");
        // The literal is split because a hex escape takes in every hex digit after it, so \xBF
        // followed directly by 50001 would be read as one number. The byte 80 may only continue a
        // UTF-8 sequence, and here none has begun.
        QTest::newRow("UTF-8 with a mark and a stray continuation byte") << QByteArray("\xEF\xBB\xBF"
                                                                                       "50001|\x80|a\r\n");
        // A high surrogate with no low one after it: the file would read as one line and lose every formula.
        QTest::newRow("UTF-16 LE with an unpaired high surrogate")
            << QByteArray("\xFF\xFE\x00\xD8\x0D\x00\x0A\x00\x35\x00", 10);
        // The length is passed because the literal holds zero bytes and would otherwise be cut at
        // the first. After the mark come 35 00, the digit 5, and 00 DC, the low surrogate U+DC00
        // with no high one before it.
        QTest::newRow("UTF-16 LE with a lone low surrogate")
            << QByteArray("\xFF\xFE\x35\x00\x00\xDC\x0D\x00\x0A\x00", 10);
        // D8 00 is the last unit, so only the end of the input shows that its low half is missing.
        QTest::newRow("UTF-16 BE with an unpaired high surrogate at the end")
            << QByteArray("\xFE\xFF\x00\x35\x00\x0D\x00\x0A\xD8\x00", 10);
        // Five bytes follow the mark: two whole units and half of a third.
        QTest::newRow("UTF-16 LE with an odd byte at the end")
            << QByteArray("\xFF\xFE\x35\x00\x0D\x00\x0A", 7);
    }
    void unreadableFileIsNeverWrittenOver() {
        QFETCH(QByteArray, damaged);
        QTemporaryDir dir;
        const QString path = dir.filePath(FileName);
        writeBytes(path, damaged);
        UserFormulaFile file(path);
        try {
            file.load();
            QFAIL("a file that does not decode cleanly was read");
        } catch (const Error& error) {
            QCOMPARE(error.message(), QStringLiteral("文件“%1”含有无法识别的字符，未能读取").arg(path));
        }
        // After the failed load the list holds only this line, and writing it out would replace
        // the whole file with one formula. So save() has to throw as well, leaving the bytes on
        // disk and the added line in the list.
        file.lines() << QStringLiteral("50002|北京|北京|4369|1|0||2|0.5");
        QVERIFY_THROWS_EXCEPTION(Error, file.save());
        QCOMPARE(readBytes(path), damaged);
        QCOMPARE(file.lines().size(), 1);
    }

    // A hand edit left bytes that do not decode; once the file is repaired (or deleted) the next change reads
    // it again and saves, while the same damaged file, or one damaged anew, still refuses.
    void aRepairedFileIsReadAgain_data() {
        QTest::addColumn<QByteArray>("afterwards");
        QTest::addColumn<QStringList>("expectedLines"); // empty: the save is still refused
        const QByteArray damaged = gbk(QStringLiteral("50001|广东|深圳")) + QByteArray("\x81");
        const QString added = QStringLiteral("50002|北京|北京|4369|1|0||2|0.5");
        QTest::newRow("repaired") << gbk(QStringLiteral("50001|广东|深圳|4369|2011|0.811||8|0.711\r\n"))
                                  << QStringList{QStringLiteral("50001|广东|深圳|4369|2011|0.811||8|0.711"),
                                                 added};
        // Empty bytes stand for a deleted file here, not for a file of length zero.
        QTest::newRow("deleted") << QByteArray() << QStringList{added};
        QTest::newRow("still damaged") << damaged << QStringList();
        QTest::newRow("damaged anew") << QByteArray("\xEF\xBB\xBF\x80") << QStringList();
    }
    void aRepairedFileIsReadAgain() {
        QFETCH(QByteArray, afterwards);
        QFETCH(QStringList, expectedLines);
        QTemporaryDir dir;
        const QString path = dir.filePath(FileName);
        const QByteArray damaged = gbk(QStringLiteral("50001|广东|深圳")) + QByteArray("\x81");
        writeBytes(path, damaged);
        UserFormulaFile file(path);
        QVERIFY_THROWS_EXCEPTION(Error, file.load());
        if (afterwards.isEmpty())
            QVERIFY(QFile::remove(path));
        else
            writeBytes(path, afterwards);

        // The reload goes first so that the new line joins what the file holds now: in the
        // "repaired" row the file's own line and the added one are both expected.
        const auto addLine = [&file] {
            file.reloadIfChanged();
            file.lines() << QStringLiteral("50002|北京|北京|4369|1|0||2|0.5");
            file.save();
        };
        if (expectedLines.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(Error, addLine());
            QCOMPARE(readBytes(path), afterwards);
            return;
        }
        addLine();
        // A second object reads the file, so the check is on what reached the disk and not on the
        // list in memory.
        UserFormulaFile reread(path);
        reread.load();
        QCOMPARE(reread.lines(), expectedLines);
    }

    // Two copies of the program adding formulas at the same moment: every line of both reaches the file, each
    // copy's in its own order.
    void twoCopiesSavingAtOnceLoseNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath(FileName);
        const int count = 300;
        QProcess first;
        QProcess second;
        // USER_FORMULA_WRITER has to be a string literal set by the build, naming a program that
        // takes the file, a prefix and a count. Both processes are started before either is waited
        // for, so that their writes can overlap.
        first.start(QStringLiteral(USER_FORMULA_WRITER), {path, QStringLiteral("a"), QString::number(count)});
        second.start(QStringLiteral(USER_FORMULA_WRITER),
                     {path, QStringLiteral("b"), QString::number(count)});
        QVERIFY(first.waitForFinished(120000));
        QVERIFY(second.waitForFinished(120000));
        QVERIFY2(first.exitCode() == 0, first.readAllStandardError().constData());
        QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());

        UserFormulaFile file(path);
        file.load();
        QStringList expectedA;
        QStringList expectedB;
        for (int n = 0; n < count; ++n) {
            expectedA << QStringLiteral("a|%1").arg(n);
            expectedB << QStringLiteral("b|%1").arg(n);
        }
        QCOMPARE(file.lines().size(), 2 * count);
        // filter() keeps the order, so each comparison proves that one writer's 300 lines are all
        // there and in sequence, while the way the two interleave is left open.
        QCOMPARE(file.lines().filter(QStringLiteral("a|")), expectedA);
        QCOMPARE(file.lines().filter(QStringLiteral("b|")), expectedB);
        QVERIFY(!QFile::exists(path + QStringLiteral(".lock")));
    }

    // A copy that holds the file too long: this one waits a few seconds, then says so and leaves the file
    // alone.
    void aFileHeldTooLongIsReported() {
        QTemporaryDir dir;
        const QString path = dir.filePath(FileName);
        writeBytes(path, gbk(QStringLiteral("50001|广东|深圳|4369|2011|0.811||8|0.711\r\n")));
        UserFormulaFile file(path);
        file.load();
        // A QLockFile on the same name plays the other copy, so no second process is needed.
        // tryLock(0) takes the lock at once or fails.
        QLockFile otherCopy(path + QStringLiteral(".lock"));
        QVERIFY(otherCopy.tryLock(0));
        QElapsedTimer waited;
        waited.start();
        try {
            file.change([](QStringList& lines) {
                lines << QStringLiteral("50002|北京|北京|4369|1|0||2|0.5");
                return true;
            });
            QFAIL("saved while another copy held the file");
        } catch (const Error& error) {
            QVERIFY2(error.message().contains(path) && error.message().contains(QStringLiteral("5 秒")),
                     error.what());
        }
        QVERIFY(waited.elapsed() >= UserFormulaFile::LockWaitMs - 100);
        // The callback's line is not in the list after the failure, so the list still matches the
        // file.
        QCOMPARE(file.lines().size(), 1);
        QCOMPARE(readBytes(path), gbk(QStringLiteral("50001|广东|深圳|4369|2011|0.811||8|0.711\r\n")));

        otherCopy.unlock();
        // The same object can save as soon as the lock is free; a timeout does not block later
        // saves as a failed load does.
        file.change([](QStringList& lines) {
            lines << QStringLiteral("50002|北京|北京|4369|1|0||2|0.5");
            return true;
        });
        QCOMPARE(readBytes(path), gbk(QStringLiteral("50001|广东|深圳|4369|2011|0.811||8|0.711\r\n"
                                                     "50002|北京|北京|4369|1|0||2|0.5\r\n")));
    }

    // Nothing creates the folder "gone", and save() has to throw rather than make it. The list
    // keeps its line, so the caller still has the formula.
    void saveIntoAMissingFolderIsReportedAndKeepsTheLines() {
        QTemporaryDir dir;
        UserFormulaFile file(dir.filePath(QStringLiteral("gone/") + FileName));
        file.lines() << QStringLiteral("50001|a|b|4369|1|0||2|0.5");
        try {
            file.save();
            QFAIL("saving into a missing folder did not fail");
        } catch (const Error& error) {
            QVERIFY(error.message().contains(FileName));
        }
        QCOMPARE(file.lines().size(), 1);
    }
};

// Only a QCoreApplication is made, so no display is needed. The moc file is included because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestUserFormulaFile)
#include "tst_userformulafile.moc"
