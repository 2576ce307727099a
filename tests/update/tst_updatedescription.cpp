/*
 * Checks the text format of an update description in both directions and the ordering of version
 * numbers. splitDescriptionFields cuts a body into raw fields, parseUpdateDescription turns a body
 * into version, address and what's-new lines, and formatUpdateDescription writes a line that both
 * must read back; a field that could not survive this is refused with Error. compareVersions
 * treats versions as decimal numbers. The tests pass strings directly, with no server and no
 * shared state, so their order does not matter.
 */
#include "core/error.h"
#include "update/updatedescription.h"
#include "update/versionnumber.h"

#include <QtTest>

class TestUpdateDescription : public QObject {
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
    void shortBodyIsAnError_data();
    void shortBodyIsAnError();
    void parsedDescription();
    void publishedLineReadsBack_data();
    void publishedLineReadsBack();
    void unpublishableFieldIsRefused_data();
    void unpublishableFieldIsRefused();
    void compare_data();
    void compare();
    void versionThatIsNoNumber_data();
    void versionThatIsNoNumber();
};

void TestUpdateDescription::fields_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("lines with CR LF") << "1.06\r\nhttp://h/p.zip\r\n新增城市\r\n@@@@"
                                      << QStringList{"1.06", "http://h/p.zip", "新增城市", ""};
    QTest::newRow("one line with | gives the same fields")
        << "1.06|http://h/p.zip|新增城市|@@@@" << QStringList{"1.06", "http://h/p.zip", "新增城市", ""};
    QTest::newRow("no trailing separator, no empty field") << "1.06|u|a@@@@" << QStringList{"1.06", "u", "a"};
    QTest::newRow("everything from the first @@@@ is ignored")
        << "1.1|u@@@@|x|y@@@@z" << QStringList{"1.1", "u"};
    QTest::newRow("a lone LF is no separator") << "1.1|u|a\nb@@@@" << QStringList{"1.1", "u", "a\nb"};
    // After the opening quote the | is plain text and "" stands for one quote. Of the three quotes
    // at the end, two make the quote after c and the third closes the field.
    QTest::newRow("quoted field keeps | and doubled quotes")
        << "1.1|u|\"a|b \"\"c\"\"\"|d@@@@" << QStringList{"1.1", "u", "a|b \"c\"", "d"};
    QTest::newRow("text after a closing quote belongs to the field")
        << "1.1|\"u\"x|@@@@" << QStringList{"1.1", "ux", ""};
    QTest::newRow("empty fields between separators") << "1.1|u||b@@@@" << QStringList{"1.1", "u", "", "b"};
    // Three fields are there, but without the marker the body may be cut off, so none of them is
    // handed out.
    QTest::newRow("no @@@@ counts as empty") << "1.1|u|a" << QStringList{};
    QTest::newRow("nothing before @@@@") << "@@@@" << QStringList{};
}

void TestUpdateDescription::fields() {
    QFETCH(QString, body);
    QFETCH(QStringList, expected);
    QCOMPARE(splitDescriptionFields(body), expected);
}

void TestUpdateDescription::shortBodyIsAnError_data() {
    QTest::addColumn<QString>("body");
    QTest::newRow("missing @@@@") << "1.1|http://h/p.zip|a";
    // One field is too few: a version and an address are the minimum.
    QTest::newRow("version only") << "1.1@@@@";
    QTest::newRow("empty body") << "";
}

void TestUpdateDescription::shortBodyIsAnError() {
    QFETCH(QString, body);
    QVERIFY_THROWS_EXCEPTION(Error, parseUpdateDescription(body));
}

void TestUpdateDescription::parsedDescription() {
    // Blanks are trimmed from version and address but kept in what's-new lines. The three fields
    // after the address give three lines, the last one empty.
    const UpdateDescription description =
        parseUpdateDescription(" 1.06 | http://h/p.zip |第一行| 第二行 |@@@@");
    QCOMPARE(description.version, "1.06");
    QCOMPARE(description.packageAddress, "http://h/p.zip");
    QCOMPARE(description.whatsNewText(),
             "第一行\r\n 第二行 \r\n\r\n"); // the trailing separator: one empty line
}

void TestUpdateDescription::publishedLineReadsBack_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("whatsNew");
    QTest::newRow("separators, a leading quote, an empty line")
        << "1.06"
        << "http://h/p.zip" << QStringList{"新增 | 城市", "\"引号\"开头", "", "最后"};
    // No line, one empty line and two empty lines have to stay distinct: they read back as two,
    // three and four fields.
    QTest::newRow("no what's-new lines") << "1.06"
                                         << "http://h/p.zip" << QStringList{};
    QTest::newRow("one empty what's-new line") << "1.06"
                                               << "http://h/p.zip" << QStringList{""};
    QTest::newRow("two empty what's-new lines") << "1.06"
                                                << "http://h/p.zip" << QStringList{"", ""};
    // Written plainly this would end in support@@@@@. The reader stops at the first run of four,
    // one character early, and would return "support", so the writer has to keep the last @ apart
    // from the marker.
    QTest::newRow("last line ends in @") << "1.06"
                                         << "http://h/p.zip" << QStringList{"support@"};
    // Followed directly by the marker, the first run of four would start right after the blank and
    // leave "@@ ".
    QTest::newRow("last line is @@ and blanks before @@@") << "6"
                                                           << "u" << QStringList{"@@ @@@"};
    QTest::newRow("address ends in @ with no lines") << "1.06"
                                                     << "http://h/p.zip@" << QStringList{};
    // Here the separator breaks the run, so three @ do not meet the marker.
    QTest::newRow("three @ at the end of a middle line") << "1.06"
                                                         << "u" << QStringList{"a@@@", "b"};
    QTest::newRow("a line of one @") << "1.06"
                                     << "u" << QStringList{"x", "@"};
    QTest::newRow("@ then a quote at the end") << "1.06"
                                               << "u" << QStringList{"a@\""};
    // A CR ending one line and an LF starting the next must not join into a CR LF separator.
    QTest::newRow("lone CR and lone LF") << "1.06"
                                         << "u" << QStringList{"a\r", "\nb", "c\rd\ne"};
    QTest::newRow("blanks around what's-new lines stay") << "1.06"
                                                         << "u" << QStringList{"  缩进 ", " "};
    QTest::newRow("only quotes") << "1.06"
                                 << "u" << QStringList{"\"", "\"\"", "a\"b"};
    // Writing and parsing count fields and do not judge them, so empty ones pass; an empty version
    // is refused later by compareVersions.
    QTest::newRow("empty version and address") << ""
                                               << "" << QStringList{};
}

void TestUpdateDescription::publishedLineReadsBack() {
    QFETCH(QString, version);
    QFETCH(QString, address);
    QFETCH(QStringList, whatsNew);
    UpdateDescription description;
    description.version = version;
    description.packageAddress = address;
    description.whatsNewLines = whatsNew;
    const QString line = formatUpdateDescription(description);
    QVERIFY(line.endsWith("@@@@"));
    // The raw fields are compared before the parsed ones, because parsing trims version and
    // address and could hide stray blanks.
    const QStringList fields = splitDescriptionFields(line);
    QCOMPARE(fields, QStringList({version, address}) + whatsNew);
    const UpdateDescription read = parseUpdateDescription(line);
    QCOMPARE(read.version, description.version);
    QCOMPARE(read.packageAddress, description.packageAddress);
    QCOMPARE(read.whatsNewLines, description.whatsNewLines);
}

void TestUpdateDescription::unpublishableFieldIsRefused_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("whatsNew");
    // The reader would cut this field to "a", as it stops at the first @@@@.
    QTest::newRow("@@@@ in a line") << "1.06"
                                    << "u" << QStringList{"a@@@@b"};
    QTest::newRow("@@@@ in the address") << "1.06"
                                         << "http://h/@@@@.zip" << QStringList{};
    // CR LF is a separator, so one line would come back as two, "a" and "b".
    QTest::newRow("CR LF in a line") << "1.06"
                                     << "u" << QStringList{"a\r\nb"};
    // Parsing trims version and address, so " 1.06" would come back as "1.06"; refusing it keeps
    // the round trip exact.
    QTest::newRow("blanks around the version") << " 1.06"
                                               << "u" << QStringList{};
    QTest::newRow("blanks around the address") << "1.06"
                                               << "u " << QStringList{};
}

void TestUpdateDescription::unpublishableFieldIsRefused() {
    QFETCH(QString, version);
    QFETCH(QString, address);
    QFETCH(QStringList, whatsNew);
    UpdateDescription description;
    description.version = version;
    description.packageAddress = address;
    description.whatsNewLines = whatsNew;
    QVERIFY_THROWS_EXCEPTION(Error, formatUpdateDescription(description));
}

void TestUpdateDescription::compare_data() {
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("expected");
    // The fraction counts as a decimal, .10 against .05. Comparing the parts as whole numbers, 1
    // against 5, would give the opposite result.
    QTest::newRow("1.1 is newer than 1.05") << "1.1"
                                            << "1.05" << 1;
    QTest::newRow("1.050 equals 1.05") << "1.050"
                                       << "1.05" << 0;
    QTest::newRow("1.10 equals 1.1") << "1.10"
                                     << "1.1" << 0;
    QTest::newRow("1.04 is older") << "1.04"
                                   << "1.05" << -1;
    QTest::newRow("2 is newer than 1.99") << "2"
                                          << "1.99" << 1;
    // Compared as text, "10.0" would sort before "9.9".
    QTest::newRow("10.0 is newer than 9.9") << "10.0"
                                            << "9.9" << 1;
    QTest::newRow("blanks around are removed") << "  1.06 "
                                               << "1.05" << 1;
    QTest::newRow("leading zeros do not count") << "01.05"
                                                << "1.05" << 0;
    // A double holds about 16 significant digits, so both sides would round to 1 and look equal.
    QTest::newRow("beyond double precision") << "1.00000000000000000001"
                                             << "1" << 1;
    QTest::newRow("negative is older") << "-1"
                                       << "0.5" << -1;
    QTest::newRow("point without fraction") << "1."
                                            << "1" << 0;
}

void TestUpdateDescription::compare() {
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, expected);
    // The result has to be exactly -1, 0 or 1, not just of the right sign. The swapped call then
    // checks that both directions agree.
    QCOMPARE(compareVersions(left, right), expected);
    QCOMPARE(compareVersions(right, left), -expected);
}

void TestUpdateDescription::versionThatIsNoNumber_data() {
    QTest::addColumn<QString>("version");
    QTest::newRow("words") << "new";
    QTest::newRow("two points") << "1.0.6";
    QTest::newRow("comma as decimal separator") << "1,06";
    QTest::newRow("empty") << "";
    // "1." is accepted as a number, but a point needs at least one digit beside it.
    QTest::newRow("point only") << ".";
}

void TestUpdateDescription::versionThatIsNoNumber() {
    QFETCH(QString, version);
    QVERIFY_THROWS_EXCEPTION(Error, compareVersions(version, "1.05"));
}

QTEST_GUILESS_MAIN(TestUpdateDescription)
#include "tst_updatedescription.moc"
