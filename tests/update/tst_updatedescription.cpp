#include "error.h"
#include "updatedescription.h"
#include "versionnumber.h"

#include <QtTest>

class TestUpdateDescription : public QObject {
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
    void shortBodyIsAnError_data();
    void shortBodyIsAnError();
    void parsedDescription();
    void publishedLineReadsBack();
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
    QTest::newRow("quoted field keeps | and doubled quotes")
        << "1.1|u|\"a|b \"\"c\"\"\"|d@@@@" << QStringList{"1.1", "u", "a|b \"c\"", "d"};
    QTest::newRow("text after a closing quote belongs to the field")
        << "1.1|\"u\"x|@@@@" << QStringList{"1.1", "ux", ""};
    QTest::newRow("empty fields between separators") << "1.1|u||b@@@@" << QStringList{"1.1", "u", "", "b"};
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
    QTest::newRow("version only") << "1.1@@@@";
    QTest::newRow("empty body") << "";
}

void TestUpdateDescription::shortBodyIsAnError() {
    QFETCH(QString, body);
    QVERIFY_THROWS_EXCEPTION(Error, parseUpdateDescription(body));
}

void TestUpdateDescription::parsedDescription() {
    const UpdateDescription description =
        parseUpdateDescription(" 1.06 | http://h/p.zip |第一行| 第二行 |@@@@");
    QCOMPARE(description.version, "1.06");
    QCOMPARE(description.packageAddress, "http://h/p.zip");
    QCOMPARE(description.whatsNewText(),
             "第一行\r\n 第二行 \r\n\r\n"); // the trailing separator: one empty line
}

void TestUpdateDescription::publishedLineReadsBack() {
    UpdateDescription description;
    description.version = "1.06";
    description.packageAddress = "http://h/p.zip";
    description.whatsNewLines = QStringList{"新增 | 城市", "\"引号\"开头", "", "最后"};
    const UpdateDescription read = parseUpdateDescription(formatUpdateDescription(description));
    QCOMPARE(read.version, description.version);
    QCOMPARE(read.packageAddress, description.packageAddress);
    QCOMPARE(read.whatsNewLines, description.whatsNewLines);
}

void TestUpdateDescription::compare_data() {
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("expected");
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
    QTest::newRow("10.0 is newer than 9.9") << "10.0"
                                            << "9.9" << 1;
    QTest::newRow("blanks around are removed") << "  1.06 "
                                               << "1.05" << 1;
    QTest::newRow("leading zeros do not count") << "01.05"
                                                << "1.05" << 0;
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
    QCOMPARE(compareVersions(left, right), expected);
    QCOMPARE(compareVersions(right, left), -expected);
}

void TestUpdateDescription::versionThatIsNoNumber_data() {
    QTest::addColumn<QString>("version");
    QTest::newRow("words") << "new";
    QTest::newRow("two points") << "1.0.6";
    QTest::newRow("comma as decimal separator") << "1,06";
    QTest::newRow("empty") << "";
    QTest::newRow("point only") << ".";
}

void TestUpdateDescription::versionThatIsNoNumber() {
    QFETCH(QString, version);
    QVERIFY_THROWS_EXCEPTION(Error, compareVersions(version, "1.05"));
}

QTEST_GUILESS_MAIN(TestUpdateDescription)
#include "tst_updatedescription.moc"
