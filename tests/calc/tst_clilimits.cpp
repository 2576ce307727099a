/*
 * Starts the calculator as a child process and judges it from outside, by its exit code and by
 * what it writes to standard output and standard error. The table-driven tests take their
 * arguments and optional file content from rows, write that content into one shared temporary
 * directory, put the file's path where a row says {file}, and then run the program. The refusal
 * rows hold values past a limit or malformed input, while the acceptance rows sit on limits that
 * must still pass. The memory test builds its own network and goes through a shell, because the
 * address-space limit has to be set before the program starts.
 */
#include "programrun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// pluvane-calc at and beyond its limits: what it refuses at once, with which message, and that it neither
// grows without end nor aborts when the system refuses memory.
class TestCliLimits : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row added there, so the two names must change together.
    void refusals_data();
    void refusals();
    void largestInputsAreAccepted_data();
    void largestInputsAreAccepted();
    void refusedMemoryIsReported();

private:
    // Shared by the tests and removed with its files when the test object is destroyed, so a path
    // handed to the program stays valid for the whole run.
    QTemporaryDir m_dir;
};

namespace {
// Valid coefficients, so that a row appending one bad option is refused for that option and not
// for the formula.
const QStringList Formula{"--type", "4369", "--a1", "2011", "--c", "0.811", "--b", "8", "--n", "0.711"};

// numbers(3) gives "1,2,3". The values are distinct and rise from 1, so a long list also leaves
// the permitted range of P: 20000 values end at 20000 years, above the limit of 10000.
QString numbers(int count) {
    QStringList values;
    for (int i = 1; i <= count; ++i)
        values << QString::number(i);
    return values.join(u',');
}

QByteArray network(const QByteArray& rows) {
    return "id,to,area_ha,psi,length_m,slope,n,t1_min,diameter_mm\n" + rows;
}

// The modulo sends the last segment back to the first: with a count of 3, s0 drains to s1, s1 to
// s2 and s2 to s0, and no segment is an outlet.
QByteArray cycle(int count) {
    QByteArray rows;
    for (int i = 0; i < count; ++i)
        rows += QStringLiteral("s%1,s%2,1,0.6,50,0.01,0.013,10,300\n").arg(i).arg((i + 1) % count).toUtf8();
    return network(rows);
}

// The mark FF FE announces little-endian units, while utf16() yields the host's order, so the two
// agree on a little-endian host.
QByteArray utf16Table() {
    const QString text = QStringLiteral("P,5,10\n2,10.5,16.2\n5,13.1,20.4\n");
    QByteArray bytes("\xFF\xFE");
    // size() counts 16-bit units and append() wants bytes, hence the factor of 2.
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}
} // namespace

// {file} in the arguments and the message is the path of the file written from `content`.
void TestCliLimits::refusals_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("content");
    // In these rows 2 stands for a --P or --t value outside its limits, and 1 for a fault found in
    // a file, a network or an expression.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");

    const QStringList table = QStringList{"table"} + Formula;
    const QStringList storm = QStringList{"storm"} + Formula;
    const QStringList report = QStringList{"report"} + Formula;
    const QStringList pipes = QStringList{"pipes"} + Formula + QStringList{"--input", "{file}"};
    // The device never ends, so the reader has to stop at its own limit instead of waiting for the
    // end of the file.
    QTest::newRow("fit table of /dev/zero") << QStringList{"fit", "--table", "/dev/zero", "--unit", "H"}
                                            << QByteArray() << 1 << "表格文件超过 16 MB 的上限：/dev/zero\n";
    // 1e308 still fits a double, whose largest value is about 1.8e308. It therefore parses as a
    // number and is left to the range check.
    QTest::newRow("fit table with an absurd duration")
        << QStringList{"fit", "--table", "{file}", "--unit", "H"} << QByteArray("P,5,1e308\n2,10,20\n") << 1
        << "{file}：第1行第3列：历时t应在 0.001～10080 分钟之间：1E308\n";
    QTest::newRow("fit table with an absurd period")
        << QStringList{"fit", "--table", "{file}", "--unit", "H"} << QByteArray("P,5,10\n1e308,10,20\n") << 1
        << "{file}：第2行第1列：重现期P应在 0.001～10000 年之间：1E308\n";
    QTest::newRow("fit table row of too many cells")
        << QStringList{"fit", "--table", "{file}", "--unit", "H"} << "P,5\n2" + QByteArray(5000, ',') << 1
        << "{file}：第2行的格数超过 1000 的上限\n";
    QTest::newRow("table of 101 periods") << table + QStringList{"--P", numbers(101)} << QByteArray() << 2
                                          << "--P：重现期最多 100 个（给出了 101 个）\n";
    // Both lists are too long and both run past their ranges. The expected message shows that P is
    // judged before t, and the count before the values.
    QTest::newRow("table of 20000 periods and durations")
        << table + QStringList{"--P", numbers(20000), "--t", numbers(20000)} << QByteArray() << 2
        << "--P：重现期最多 100 个（给出了 20000 个）\n";
    // All values from 1 to 1001 lie within the range for t, so the count alone is at fault.
    QTest::newRow("table of 1001 durations") << table + QStringList{"--t", numbers(1001)} << QByteArray() << 2
                                             << "--t：历时最多 1000 个（给出了 1001 个）\n";
    // A week is 7 × 24 × 60 = 10080 minutes. The 5 is valid, and the message names just the value
    // that is not.
    QTest::newRow("table duration beyond a week") << table + QStringList{"--t", "5,20000"} << QByteArray()
                                                  << 2 << "--t：历时t应在 0.001～10080 分钟之间：20000\n";
    QTest::newRow("storm of 20000 periods") << storm + QStringList{"--P", numbers(20000)} << QByteArray() << 2
                                            << "--P：重现期最多 100 个（给出了 20000 个）\n";
    QTest::newRow("storm period 1e308") << storm + QStringList{"--P", "1e308"} << QByteArray() << 2
                                        << "--P：重现期P应在 0.001～10000 年之间：1E308\n";
    // A denormal: the other faults of P named the field, this one "无法识别的数值!".
    QTest::newRow("storm period 1e-320") << storm + QStringList{"--P", "1e-320"} << QByteArray() << 2
                                         << "--P：重现期P应在 0.001～10000 年之间：1E-320\n";
    QTest::newRow("report period 1e308") << report + QStringList{"--P", "1e308"} << QByteArray() << 2
                                         << "出错：[重现期P]数值有误，请检查！（应在 0.001～10000 之间）\n";
    QTest::newRow("report period 1e-320") << report + QStringList{"--P", "1e-320"} << QByteArray() << 2
                                          << "出错：[重现期P]数值有误，请检查！（应在 0.001～10000 之间）\n";
    QTest::newRow("report duration 1e308")
        << report + QStringList{"--t", "1e308"} << QByteArray() << 2
        << "出错：[降雨历时t]数值有误，请检查！（应在 0.001～10080 之间）\n";
    QTest::newRow("report of a formula type without operands")
        << QStringList{"report", "--type", "999999", "--a1", "1", "--b", "1", "--n", "1"} << QByteArray() << 1
        << "无效的表达式：运算符缺少数值\n";
    QTest::newRow("eval of operators alone")
        << QStringList{"eval", "+-*/^g"} << QByteArray() << 1 << "无效的表达式：运算符缺少数值\n";
    QTest::newRow("pipes period 1e308")
        << pipes + QStringList{"--P", "1e308"} << network("a,,1,0.6,50,0.01,0.013,10,300\n") << 2
        << "--P：重现期P应在 0.001～10000 年之间：1E308\n";
    QTest::newRow("pipes unclosed quote")
        << pipes + QStringList{"--P", "2"}
        << network("a,,1,0.6,50,0.01,0.013,10,300\n\"b,a,1\n" + QByteArray(100000, 'x') + "\n") << 1
        << "{file}：第 3 行的引号没有闭合：b,a,1…\n";
    // 50000 is the largest number of segments accepted, so the count check lets the network
    // through to the search for cycles. The message lists ten names and gives the total, not the
    // whole ring.
    QTest::newRow("pipes long cycle") << pipes + QStringList{"--P", "2"} << cycle(50000) << 1
                                      << "管段构成环路：s0 → s1 → s2 → s3 → s4 → s5 → s6 → s7 → s8 → s9 → "
                                         "…（环路共 50000 个管段）\n";
    // The length cell is empty to provoke a message that names the segment; its id of 70
    // characters must appear cut to 60.
    QTest::newRow("pipes long id") << pipes + QStringList{"--P", "2"}
                                   << network(QByteArray(70, 'a') + ",,1,0.6,,0.01,0.013,10,300\n") << 1
                                   << "管段 " + QString(60, u'a') + "… 缺少管长\n";
    QTest::newRow("pipes slope 1e308")
        << pipes + QStringList{"--P", "2"} << network("a,,1,0.6,50,1e308,0.013,10,300\n") << 1
        << "管段 a 的坡度不应大于 1：1e+308\n";
    QTest::newRow("pipes area 1e308")
        << pipes + QStringList{"--P", "2"} << network("a,,1e308,0.6,50,0.01,0.013,10,300\n") << 1
        << "管段 a 的汇水面积不应大于 100000 ha：1e+308\n";
    QTest::newRow("pipes n 1e308") << pipes + QStringList{"--P", "2"}
                                   << network("a,,1,0.6,50,0.01,1e308,10,300\n") << 1
                                   << "管段 a 的粗糙系数n不应大于 1：1e+308\n";
    QTest::newRow("pipes diameter 1e308")
        << pipes + QStringList{"--P", "2"} << network("a,,1,0.6,50,0.01,0.013,10,1e308\n") << 1
        << "管段 a 的管径不应大于 20000 mm：1e+308\n";
    QTest::newRow("pipes t1 1e308") << pipes + QStringList{"--P", "2"}
                                    << network("a,,1,0.6,50,0.01,0.013,1e308,300\n") << 1
                                    << "管段 a 的地面集水时间t1不应大于 10080 min：1e+308\n";
    QTest::newRow("pipes length 1e308")
        << pipes + QStringList{"--P", "2"} << network("a,,1,0.6,1e308,0.01,0.013,10,300\n") << 1
        << "管段 a 的管长不应大于 100000 m：1e+308\n";
    QByteArray many;
    // The inclusive bound gives s0 to s50000, one segment more than allowed. None names a
    // downstream segment, so no cycle can be reported instead.
    for (int i = 0; i <= 50000; ++i)
        many += "s" + QByteArray::number(i) + ",,1,0.6,50,0.01,0.013,10,300\n";
    QTest::newRow("pipes of 50001 segments")
        << pipes + QStringList{"--P", "2"} << network(many) << 1 << "{file}：管段最多 50000 个\n";
    // 2000000 commas make 2000001 cells in a single line, twice the limit for the whole table.
    QTest::newRow("pipes of a million commas")
        << pipes + QStringList{"--P", "2"} << "id,to\n" + QByteArray(2000000, ',') << 1
        << "{file}：管网表格最多 1000000 格\n";
}

void TestCliLimits::refusals() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, content);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    // The rows reuse one file name, so Truncate must drop what a longer earlier row left behind.
    // Rows without content write nothing, and none of them refers to {file}.
    const QString path = m_dir.filePath(QStringLiteral("input.csv"));
    if (!content.isEmpty()) {
        // Leaving this block destroys the QFile, which flushes and closes it before the program
        // reads the path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    arguments.replaceInStrings(QStringLiteral("{file}"), path);
    const ProgramOutcome outcome = runProgram(QStringLiteral(PLUVANE_CALC_PATH), arguments);
    // Compared before the exit code because QCOMPARE leaves the test at the first mismatch, and
    // the message tells more about a failure than a number.
    QCOMPARE(outcome.err, QString(err).replace(QStringLiteral("{file}"), path));
    QCOMPARE(outcome.exitCode, exitCode);
    // A refusal must come before any result is printed.
    QCOMPARE(outcome.out, QString());
}

void TestCliLimits::largestInputsAreAccepted_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("content");
    // The counterpart of the refused 101 periods: the limit itself is still allowed.
    QTest::newRow("table of 100 periods")
        << QStringList{"table"} + Formula + QStringList{"--P", numbers(100)} << QByteArray();
    // Both ends of both ranges are inclusive.
    QTest::newRow("period and duration at their limits")
        << QStringList{"table"} + Formula + QStringList{"--P", "0.001,10000", "--t", "0.001,10080"}
        << QByteArray();
    QTest::newRow("storm of 100 periods")
        << QStringList{"storm"} + Formula + QStringList{"--P", numbers(100)} << QByteArray();
    // The network reader took UTF-16 with its byte-order mark; the table reader called it a bad cell.
    QTest::newRow("UTF-16 fit table")
        << QStringList{"fit", "--table", "{file}", "--unit", "H", "--check"} + Formula << utf16Table();
}

void TestCliLimits::largestInputsAreAccepted() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath(QStringLiteral("accepted.csv"));
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    arguments.replaceInStrings(QStringLiteral("{file}"), path);
    const ProgramOutcome outcome = runProgram(QStringLiteral(PLUVANE_CALC_PATH), arguments);
    // Comes first so that an unexpected refusal shows its message in the test log.
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY(!outcome.out.isEmpty());
}

// Under an address-space limit of 150 MB, too small for the largest storm, the command says so and ends; it
// aborted on an uncaught std::bad_alloc.
void TestCliLimits::refusedMemoryIsReported() {
#ifdef PLUVANE_SANITIZED
    QSKIP("AddressSanitizer reserves more address space than the limit allows");
#endif
    // The most segments accepted, 500 branches of 100 into one outlet, with every check: the input and the
    // calculation alone need more than 150 MB.
    QByteArray rows = "out,,0.5,0.6,40,0.004,0.013,10,\n";
    for (int branch = 0; branch < 500; ++branch) {
        // The outlet takes one of the 50000 places, so branch 0 is one segment short: 1 + 99 + 499
        // × 100 = 50000. One more would be refused for its count before memory ran out.
        const int length = branch == 0 ? 99 : 100;
        for (int k = 0; k < length; ++k) {
            // Within a branch each segment drains to the next, b3s0 to b3s1 and so on, and the
            // last, b3s99, drains to the outlet.
            const QString to =
                k + 1 < length ? QStringLiteral("b%1s%2").arg(branch).arg(k + 1) : QStringLiteral("out");
            rows +=
                QStringLiteral("b%1s%2,%3,0.05,0.6,30,0.004,0.013,10,\n").arg(branch).arg(k).arg(to).toUtf8();
        }
    }
    const QString path = m_dir.filePath(QStringLiteral("largest.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(network(rows));
    // The QFile lives until the end of the function, so it must be closed here for the buffered
    // rows to reach the disk before the program starts.
    file.close();

    // The argument after the script becomes $0, the program's path, and the later ones become
    // "$@", so this list must come first when lists are joined. ulimit -v counts in units of 1024
    // bytes. exec keeps the limit and replaces the shell, so the exit code is the program's own.
    const QStringList limited{"-c", "ulimit -v 150000 && exec \"$0\" \"$@\"",
                              QStringLiteral(PLUVANE_CALC_PATH)};
    const QStringList pipes{"pipes",
                            "--input",
                            path,
                            "--P",
                            "2",
                            "--series",
                            "300,400,500,600,800,1000,1500,2000,3000",
                            "--flood-P",
                            "50",
                            "--flood-psi-raise",
                            "20",
                            "--city-class",
                            "大城市",
                            "--area-type",
                            "中心城区",
                            "--psi-before",
                            "0.55",
                            "--format",
                            "json"};
    const ProgramOutcome outcome = runProgram(QStringLiteral("/bin/sh"), limited + pipes + Formula);
    // An abort would end the process by a signal, not with this ordinary failure code.
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.err.startsWith(QStringLiteral("内存不足：命令 pipes（")), qPrintable(outcome.err));
    // The bound on length shows that the short message is all there is on standard error.
    QVERIFY2(outcome.err.size() < 100, qPrintable(outcome.err));

    // A storm of 100 P × 10,000 blocks, whose 70 MB of JSON were once refused here: written as it is
    // produced, it fits.
    const QStringList storm{"storm", "--P", numbers(100), "--T", "10000", "--dt", "1", "--format", "json"};
    const ProgramOutcome json = runProgram(QStringLiteral("/bin/sh"), limited + storm + Formula);
    QCOMPARE(json.err, QString());
    QCOMPARE(json.exitCode, 0);
    // The closing brackets show that the document was written to its end and not cut off when
    // memory ran short.
    QVERIFY(json.out.endsWith(QStringLiteral("    ]\n}\n")));
}

QTEST_GUILESS_MAIN(TestCliLimits)
#include "tst_clilimits.moc"
