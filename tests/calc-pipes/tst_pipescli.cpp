/*
 * Starts pluvane-calc pipes as a child process and holds its JSON, CSV, text and Word output
 * against the engine functions called directly on the same network. A test passes options on the
 * command line, builds the matching design in code and compares the results segment by segment in
 * sheet order. The two sides must describe the same choices, so an option changed on one side has
 * to be changed on the other. initTestCase writes the shared network first; further networks go
 * into the same temporary folder under their own names. The last test covers refusals by exit code
 * and exact message.
 */
#include "calc/pipes/pipecheckoutput.h"
#include "calc/pipes/pipecsv.h"
#include "calc/pipes/pipeoutput.h"
#include "calc/pipes/piperesulttable.h"
#include "pipefixture.h"
#include "programrun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// pluvane-calc pipes end to end: the same numbers as the engine the window calls, and its refusals.
class TestPipesCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void jsonHasTheEnginesNumbers();
    void csvHasTheTablesTexts();
    void catalogueCity();
    void slopeAgainstInvertsIsWarned();
    void elevationsAreTheEnginesNumbers();
    void checksHaveTheEnginesNumbers();
    void profilePathInTheDocx();
    void refusals_data();
    void refusals();

private:
    using Outcome = ProgramOutcome;
    // Puts the pipes command in front, so callers pass only its options. Each call is a fresh
    // process and nothing carries over between runs.
    Outcome run(const QStringList& arguments) const;
    QString writeNetwork(const QString& name, const QString& csv) const;

    QTemporaryDir m_folder;
    // Full path of the shared network, set once in initTestCase.
    QString m_network;
};

namespace {
// B lists two surfaces in place of an area and ψ. D has no area of its own and a given diameter of
// 700 mm, a size that is not in the series below.
const QString NetworkCsv = QStringLiteral("id,to,area_ha,psi,surfaces,length_m,slope,n,t1_min,diameter_mm\n"
                                          "A,C,2.0,0.6,,120,0.004,0.013,10,\n"
                                          "B,C,,,0.9:1.0;0.2:0.5,90,0.005,0.013,8,\n"
                                          "C,D,1.0,0.5,,150,0.003,0.013,,\n"
                                          "D,,,,,100,0.02,0.013,,700\n");
// Has to describe the same formula as workedExampleIntensity(), and the series below the same
// sizes as design(3); otherwise the program and the engine would calculate different cases.
const QStringList InlineFormula{"--type", "4369", "--a1", "2011", "--c", "0.811", "--b", "8", "--n", "0.711"};
const QStringList Series{"--series", "300,400,500,600,800,1000"};

// The reference for the comparisons: the same CSV text, P = 3 and the worked formula, calculated
// in this process without the command line.
PipeSheetView engineView() {
    PipeSheetView view;
    view.design = design(3);
    view.inputs = segmentsFromTexts(readNetworkCsv(NetworkCsv.toUtf8()));
    view.sheet = computePipeWorksheet(view.inputs, view.design, workedExampleIntensity());
    return view;
}
} // namespace

void TestPipesCli::initTestCase() {
    QVERIFY(m_folder.isValid());
    m_network = writeNetwork("network.csv", NetworkCsv);
}

// Returns the path even if the file could not be opened; the program run on it then reports the
// failure. The file is closed when the function returns, so its text is complete before a child
// process reads it.
QString TestPipesCli::writeNetwork(const QString& name, const QString& csv) const {
    QFile file(m_folder.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(csv.toUtf8());
    return file.fileName();
}

TestPipesCli::Outcome TestPipesCli::run(const QStringList& arguments) const {
    return runProgram(QStringLiteral(PLUVANE_CALC_PATH), QStringList{"pipes"} + arguments);
}

void TestPipesCli::jsonHasTheEnginesNumbers() {
    const Outcome outcome =
        run(QStringList{"--input", m_network, "--P", "3", "--format", "json"} + InlineFormula + Series);
    // Checked before the exit code, so that a failing run shows the program's own message in the
    // test log.
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(outcome.out.toUtf8()).object();
    const QJsonArray segments = root.value("segments").toArray();
    const PipeSheetView view = engineView();
    // The loop indexes both lists by the same i, so equal sizes come first.
    QCOMPARE(segments.size(), view.sheet.segments.size());
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QJsonObject s = segments[i].toObject();
        const PipeSegmentResult& r = view.sheet.segments[i];
        // Results stand in the sheet's order, and r.input leads back to the row the segment came
        // from. Matching ids shows that both sides list the segments alike before their numbers
        // are compared.
        QCOMPARE(s.value("id").toString(), view.inputs[r.input].id);
        // Bit for bit: the shortest text of a double reads back as the same double.
        QCOMPARE(s.value("t_min").toDouble(), r.tMin);
        QCOMPARE(s.value("q").toDouble(), r.q);
        QCOMPARE(s.value("flow_ls").toDouble(), r.flowLs);
        QCOMPARE(s.value("diameter_mm").toDouble(), r.diameterMm);
        QCOMPARE(s.value("velocity").toDouble(), r.velocity);
        QCOMPARE(s.value("fullness").toDouble(), r.fullness);
        // Only the number of warnings is compared for each segment; the text is looked at for the
        // last one below.
        QCOMPARE(s.value("warnings").toArray().size(), r.warnings.size());
    }
    // D was given 700 mm, less than C's 1000 mm on a steeper slope: within two grades of the series. Its own
    // Q falls below C's, the one warning it has.
    const QJsonArray lastWarnings = segments.last().toObject().value("warnings").toArray();
    QCOMPARE(lastWarnings.size(), 1);
    QVERIFY(
        lastWarnings.first().toObject().value("text").toString().startsWith(QStringLiteral("本段计算流量")));
    // Only one of the heads A and B can be on the main path, so it has three of the four segments:
    // that head, C and D.
    QCOMPARE(root.value("main_path").toArray().size(), 3);
}

void TestPipesCli::csvHasTheTablesTexts() {
    const Outcome outcome =
        run(QStringList{"--input", m_network, "--P", "3", "--format", "csv"} + InlineFormula + Series);
    QCOMPARE(outcome.exitCode, 0);
    const QStringList lines = outcome.out.split(u'\n', Qt::SkipEmptyParts);
    const PipeSheetView view = engineView();
    QCOMPARE(lines.first(), csvLine(pipeResultTitles()));
    for (qsizetype i = 0; i < view.sheet.segments.size(); ++i) {
        const PipeSegmentResult& r = view.sheet.segments[i];
        QCOMPARE(lines[i + 1], csvLine(pipeResultRow(r, view.inputs[r.input])));
    }
    // Without --format the program prints its text report, which must name the rule used for the
    // duration: no reduction factor by default, and m with a remark on its origin once --legacy-m
    // is given.
    const Outcome text = run(QStringList{"--input", m_network, "--P", "3"} + InlineFormula + Series);
    QVERIFY(
        text.out.contains(QStringLiteral("降雨历时 t = t1 + Σt2，不用折减系数（GB 50014-2021 第4.1.11条）")));
    const Outcome legacy =
        run(QStringList{"--input", m_network, "--P", "3", "--legacy-m", "2"} + InlineFormula + Series);
    QVERIFY(legacy.out.contains(QStringLiteral("m = 2（旧规范的折减系数，不是 GB 50014-2021 的做法）")));
}

void TestPipesCli::catalogueCity() {
    // The province and city take the place of the inline formula, and the report has to open by
    // naming both.
    const Outcome outcome =
        run(QStringList{"--input", m_network, "--province", "北京", "--city", "北京", "--P", "3"} + Series);
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY(outcome.out.startsWith(QStringLiteral("暴雨强度公式：北京 北京")));
}

// The entered slope is used for the hydraulics, the inverts for the cover, and their disagreement is said.
void TestPipesCli::slopeAgainstInvertsIsWarned() {
    // The inverts give (8.5 − 7.5) / 120 = 0.00833 against the entered 0.003. The tolerance is the
    // larger of 1% of 0.003, which is 0.00003, and 0.0001, so the difference of about 0.0053 is
    // well beyond it.
    const QString network = writeNetwork(
        "apart.csv", QStringLiteral("id,to,area_ha,psi,length_m,slope,invert_up,invert_down,n,t1_min\n"
                                    "1-2,,1.0,0.5,120,0.003,8.5,7.5,0.013,10\n"));
    const Outcome text = run(QStringList{"--input", network, "--P", "3"} + InlineFormula + Series);
    // The disagreement is a warning and not a refusal, so the run still succeeds.
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(text.out.contains(QStringLiteral(
                 "管段 1-2：输入坡度 0.003 与两端管内底标高算得的坡度 0.00833 不符（相差超过输入坡度的 1% 与 "
                 "0.0001 中的较大者），计算用输入坡度\n")),
             qPrintable(text.out));
    const Outcome json =
        run(QStringList{"--input", network, "--P", "3", "--format", "json"} + InlineFormula + Series);
    const QJsonObject segment =
        QJsonDocument::fromJson(json.out.toUtf8()).object().value("segments").toArray().first().toObject();
    // The entered slope is reported unchanged, not the one derived from the inverts.
    QCOMPARE(segment.value("slope").toDouble(), 0.003);
    const QJsonArray warnings = segment.value("warnings").toArray();
    // The warning cites no clause, so its clause must be empty. The blank after 0.003 keeps a
    // longer number with the same leading digits from matching.
    QVERIFY(std::any_of(warnings.begin(), warnings.end(), [](const QJsonValue& warning) {
        return warning.toObject().value("clause").toString().isEmpty() &&
               warning.toObject().value("text").toString().startsWith(QStringLiteral("输入坡度 0.003 "));
    }));
}

// The five-segment network of the elevation tests through the command line: the engine's numbers, bit for
// bit, with the choices printed as the user's.
void TestPipesCli::elevationsAreTheEnginesNumbers() {
    // Only A has a typed invert; the others are left to the matching rule and the minimum cover.
    // All five have ground levels at both ends, so covers and depths exist for each segment.
    const QString csv = QStringLiteral(
        "id,to,area_ha,psi,length_m,slope,ground_up,ground_down,invert_up,diameter_mm,n,t1_min\n"
        "A,C,1.0,0.6,100,0.004,20.0,19.6,18.5,500,0.013,10\n"
        "B,C,0.8,0.6,80,0.005,20.2,19.6,,500,0.013,10\n"
        "C,D,0.5,0.6,120,0.003,19.6,19.3,,800,0.013,\n"
        "D,E,0.3,0.6,100,0.004,19.3,18.5,,800,0.013,\n"
        "E,,0.2,0.6,80,0.005,18.5,18.2,,1000,0.013,\n");
    const QString network = writeNetwork("five.csv", csv);
    const QStringList options{"--input", network, "--P", "3", "--matching", "water", "--min-cover", "0.7"};
    const Outcome json = run(options + QStringList{"--format", "json"} + InlineFormula);
    QCOMPARE(json.err, QString());
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    QCOMPARE(root.value("matching").toString(), QStringLiteral("water"));
    // No option was passed for this, so it checks the program's default.
    QCOMPARE(root.value("carry_upstream").toBool(), true);
    // The same choices as on the command line, set directly on the design.
    PipeDesign options3 = design(3);
    options3.matching = PipeMatching::WaterSurface;
    options3.minCoverM = 0.7;
    const QList<PipeSegmentInput> inputs = segmentsFromTexts(readNetworkCsv(csv.toUtf8()));
    const PipeWorksheet sheet = computePipeWorksheet(inputs, options3, workedExampleIntensity());
    const QJsonArray segments = root.value("segments").toArray();
    QCOMPARE(segments.size(), 5);
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QJsonObject s = segments[i].toObject();
        const PipeSegmentResult& r = sheet.segments[i];
        // The optionals are dereferenced without a test because every segment of this network is
        // expected to have its elevations.
        QCOMPARE(s.value("invert_up_m").toDouble(), *r.invertUp);
        QCOMPARE(s.value("invert_down_m").toDouble(), *r.invertDown);
        QCOMPARE(s.value("cover_up_m").toDouble(), *r.coverUp);
        QCOMPARE(s.value("depth_down_m").toDouble(), *r.depthDown);
        QCOMPARE(s.value("fall_m").toDouble(), r.fallM);
        QCOMPARE(s.value("drop_m").isNull(), !r.dropM.has_value());
        QCOMPARE(s.value("depth_ratio").toDouble(), r.depthRatio);
    }
    const Outcome text = run(options + InlineFormula);
    QVERIFY2(text.out.contains(
                 QStringLiteral("标高：检查井内水面平接（水深按设计流量下的均匀流水深）（用户选择，GB "
                                "50014-2021 第5.3.1条）")),
             qPrintable(text.out));
    QVERIFY(text.out.contains(QStringLiteral("最小覆土 0.7 m（用户选择；")));
}

// The 内涝 and redevelopment columns of the JSON and CSV are the engine's, the options are the user's.
void TestPipesCli::checksHaveTheEnginesNumbers() {
    // Each option has its counterpart in the choice built below: 大城市 is CityClass::Large, 中心城区 is
    // AreaType::Central, and the raise of 20 is a percentage, not a factor.
    const QStringList options{"--flood-P", "50",          "--flood-psi-raise", "20",           "--city-class",
                              "大城市",    "--area-type", "中心城区",          "--psi-before", "0.55"};
    const Outcome json = run(QStringList{"--input", m_network, "--P", "3", "--format", "json"} +
                             InlineFormula + Series + options);
    QCOMPARE(json.err, QString());
    QCOMPARE(json.exitCode, 0);
    const PipeSheetView view = engineView();
    PipeCheckDesign choice;
    choice.city = CityClass::Large;
    choice.area = AreaType::Central;
    choice.floodP = 50;
    choice.psiRaisePercent = 20;
    choice.psiBefore = 0.55;
    // Starts from the finished worksheet, so the checks depend on the same inputs and design as
    // the sheet.
    const PipeChecks checks =
        computePipeChecks(view.inputs, view.sheet, view.design, choice, workedExampleIntensity());
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object().value("checks").toObject();
    QCOMPARE(root.value("flood_P").toDouble(), 50.0);
    QCOMPARE(root.value("city_class").toString(), QStringLiteral("大城市"));
    const QJsonArray segments = root.value("segments").toArray();
    // One entry per segment, in the same order as the engine's, which the index below relies on.
    QCOMPARE(segments.size(), checks.segments.size());
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QJsonObject s = segments[i].toObject();
        const PipeCheckSegment& e = checks.segments[i];
        QCOMPARE(s.value("flood_psi").toDouble(), e.floodPsi);
        QCOMPARE(s.value("flood_flow_ls").toDouble(), e.floodFlowLs);
        QCOMPARE(s.value("flood_ratio").toDouble(), e.floodRatio);
        QCOMPARE(s.value("flood_over_full").toBool(), e.overFull);
        QCOMPARE(s.value("before_ls").toDouble(), e.beforeLs);
        QCOMPARE(s.value("after_ls").toDouble(), e.afterLs);
        QCOMPARE(s.value("redevelopment_fails").toBool(), e.fails);
        QCOMPARE(s.value("flood_before_ls").toDouble(), e.floodBeforeLs);
        QCOMPARE(s.value("flood_redevelopment_fails").toBool(), e.floodFails);
    }
    // Notes and warnings are compared by number, not by wording.
    QCOMPARE(root.value("notes").toArray().size(), checks.notes.size());
    QCOMPARE(root.value("warnings").toArray().size(), checks.warnings.size());

    const Outcome csv = run(QStringList{"--input", m_network, "--P", "3", "--format", "csv"} + InlineFormula +
                            Series + options);
    QCOMPARE(csv.exitCode, 0);
    const QList<QStringList> lines = splitDelimited(csv.out, u',');
    // The check columns follow the ordinary result columns, so cutting off the first
    // PipeResultColumnCount cells leaves just them. The titles depend on the checks made, which is
    // why they are asked for with the result.
    QCOMPARE(lines.first().mid(PipeResultColumnCount), pipeCheckTitles(checks));
    for (int r = 0; r < checks.segments.size(); ++r)
        QCOMPARE(lines[r + 1].mid(PipeResultColumnCount), pipeCheckRow(checks, r));

    const Outcome text =
        run(QStringList{"--input", m_network, "--P", "3"} + InlineFormula + Series + options);
    // The text report must state the clause behind the redevelopment check.
    QVERIFY(text.out.contains(QStringLiteral("GB 50014-2021 第4.1.6条，强制性条文")));
    QVERIFY(text.out.contains(QStringLiteral("3h~24h")));
}

// --profile-path adds the picked path's profile table to the Word 计算书; without it the document is as
// before.
void TestPipesCli::profilePathInTheDocx() {
    // A and B meet at C, the outlet. The main path runs through A, so picking B gives a path that
    // differs from it.
    const QString network = writeNetwork(
        "profile.csv", QStringLiteral("id,to,area_ha,psi,length_m,slope,ground_up,ground_down,invert_up,"
                                      "diameter_mm,n,t1_min\n"
                                      "A,C,1.0,0.6,100,0.004,20.0,19.6,18.5,500,0.013,10\n"
                                      "B,C,0.8,0.6,80,0.005,20.2,19.6,18.8,500,0.013,10\n"
                                      "C,,0.5,0.6,120,0.003,19.6,19.3,,800,0.013,\n"));
    // Returns the main part of the Word document as XML, or the program's error text if the run
    // failed, so that a failed check can print the reason. A .docx is a zip archive, and unzip -p
    // writes the named member to standard output. This needs unzip on the search path; without it
    // the result is empty and the first check on the text fails.
    const auto documentXml = [this, network](const QStringList& extra, const QString& name) {
        const QString path = m_folder.filePath(name);
        const Outcome outcome =
            run(QStringList{"--input", network, "--P", "3", "--docx", path} + extra + InlineFormula);
        if (outcome.exitCode != 0)
            return outcome.err;
        QProcess unzip;
        unzip.start("unzip", {"-p", path, "word/document.xml"});
        unzip.waitForFinished(10000);
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    const QString plain = documentXml({}, "plain.docx");
    QVERIFY2(plain.contains(QStringLiteral("主干管（历时最长的路径）：A → C")), qPrintable(plain.left(300)));
    // Without the option no trace of the picked path may remain, neither its line nor its table.
    QVERIFY(!plain.contains(QStringLiteral("所选路径")));
    const QString picked = documentXml({"--profile-path", "B"}, "picked.docx");
    QVERIFY(picked.contains(QStringLiteral("所选路径（沿历时最长的来水管上溯至起点，顺流至出口）：B → C")));
    // Looks for the column title and then for a cell value. The angle brackets around 19.300 make
    // it the whole text of an XML element, so a longer number containing those digits does not
    // match.
    QVERIFY(picked.contains(QStringLiteral("上端管顶标高(m)")));
    // B's crown at its head: 18.8 + 0.5 m, with the result tables' three decimals.
    QVERIFY(picked.contains(QStringLiteral(">19.300<")));
}

// Exit code 2 stands for wrong or missing options and 1 for a network that cannot be read or
// calculated. File names ending in .csv are given bare here, since the temporary folder is known
// only at run time; refusals() completes them. An empty err means that only the start of the
// message is checked.
void TestPipesCli::refusals_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");

    QTest::newRow("no P") << QStringList{"--input", "network.csv"} + InlineFormula << 2
                          << "命令 pipes 需要选项 --P（设计重现期，年）\n";
    QTest::newRow("no input") << QStringList{"--P", "3"} + InlineFormula << 2
                              << "命令 pipes 需要选项 --input（管网 CSV 文件）\n";
    QTest::newRow("bad format") << QStringList{"--input", "network.csv", "--P", "3", "--format", "xml"} +
                                       InlineFormula
                                << 2 << "--format 应为 text、csv 或 json：xml\n";
    // The message walks the loop and repeats the first segment at the end to show where it closes.
    QTest::newRow("a cycle") << QStringList{"--input", "cycle.csv", "--P", "3"} + InlineFormula + Series << 1
                             << "管段构成环路：A → B → A\n";
    QTest::newRow("bad matching") << QStringList{"--input", "network.csv", "--P",
                                                 "3",       "--matching",  "invert"} +
                                         InlineFormula
                                  << 2 << "--matching 应为 crown（管顶平接）或 water（水面平接）：invert\n";
    QTest::newRow("bad carry switch")
        << QStringList{"--input", "network.csv", "--P", "3", "--carry-upstream", "yes"} + InlineFormula << 2
        << "--carry-upstream 应为 on 或 off：yes\n";
    // The value begins with a minus sign, yet it must be taken as the value of --min-cover and
    // refused for its size, not read as another option.
    QTest::newRow("negative cover") << QStringList{"--input", "network.csv", "--P",
                                                   "3",       "--min-cover", "-0.7"} +
                                           InlineFormula
                                    << 2 << "--min-cover 应为正数：-0.7\n";
    // The raise has no silent default: a flood P alone is refused, and the message says to write 0
    // for no raise.
    QTest::newRow("内涝 P without its raise")
        << QStringList{"--input", "network.csv", "--P", "3", "--flood-P", "50"} + InlineFormula + Series << 2
        << "--flood-P 还需要 --flood-psi-raise（径流系数提高百分数，第4.1.8条第3款，用户选择，不提高写0）\n";
    QTest::newRow("profile path without a 计算书")
        << QStringList{"--input", "network.csv", "--P", "3", "--profile-path", "B"} + InlineFormula + Series
        << 2 << "--profile-path 只用于计算书，还需要 --docx 或 --pdf\n";
    // An id missing from the network counts as a wrong option value, hence 2 and not 1. The --docx
    // option has to be there, or the refusal of the row above would come first.
    QTest::newRow("profile path through no segment")
        << QStringList{"--input", "network.csv", "--P", "3", "--profile-path", "Z", "--docx", "z.docx"} +
               InlineFormula + Series
        << 2 << "--profile-path：管网中没有管段 Z\n";
    QTest::newRow("unknown city class")
        << QStringList{"--input", "network.csv", "--P", "3", "--city-class", "省会"} + InlineFormula << 2
        << "--city-class 应为 超大城市、特大城市、大城市、中小城市：省会\n";
    // The range includes 1 and excludes 0; 1.5 lies above it.
    QTest::newRow("ψ before above 1")
        << QStringList{"--input", "network.csv", "--P", "3", "--psi-before", "1.5"} + InlineFormula << 2
        << "--psi-before 应大于0且不大于1：1.5\n";
    QTest::newRow("a missing file") << QStringList{"--input", "none.csv", "--P", "3"} + InlineFormula << 1
                                    << "";
}

void TestPipesCli::refusals() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    // Each row runs this function anew and rewrites the file; network.csv is already there from
    // initTestCase.
    writeNetwork("cycle.csv", "id,to,area_ha,psi,length_m,slope,n,t1_min\nA,B,1,0.5,50,0.004,0.013,10\n"
                              "B,A,1,0.5,50,0.004,0.013,10\n");
    // QFETCH made a local copy, so changing the arguments in place leaves the data table as it is.
    // Other names, such as z.docx, are passed on unchanged.
    for (QString& argument : arguments) {
        if (argument.endsWith(u".csv"))
            argument = m_folder.filePath(argument);
    }
    const Outcome outcome = run(arguments);
    QCOMPARE(outcome.exitCode, exitCode);
    // A refused run prints nothing to standard output, so a script reading it never receives half
    // a result.
    QCOMPARE(outcome.out, QString());
    if (!err.isEmpty())
        QCOMPARE(outcome.err, err);
    else
        QVERIFY(outcome.err.startsWith(QStringLiteral("无法读取文件")));
}

// Supplies a main() without a GUI application. The .moc include after it is needed because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestPipesCli)
#include "tst_pipescli.moc"
