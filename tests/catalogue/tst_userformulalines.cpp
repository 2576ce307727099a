/*
 * Pins down the text format of the user's formula lines: how a line is split and classed, how new
 * ids are chosen, and how formulas and deleted ids are written and removed. The functions under
 * test work on strings and string lists, so no file is opened; "f.txt" is only a name for error
 * messages. Writing and reading are checked against each other: userFormulaLine() makes a line,
 * and mergeCityFormulas() has to get the values back out of it. Qt Test runs a slot once for each
 * row of its partner whose name ends in _data.
 */
#include "catalogue/formulaloading.h"
#include "catalogue/formulaobject.h"
#include "catalogue/userformulalines.h"
#include "core/error.h"

#include <QTest>

class TestUserFormulaLines : public QObject {
    Q_OBJECT

private slots:
    void fieldsSplitAtEveryBar_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        // Two bars in a row give an empty seventh field, which keeps 8 and 0.711 in places eight
        // and nine.
        QTest::newRow("nine fields") << "1|北京|北京|4369|2011|0.811||8|0.711"
                                     << QStringList{"1",     "北京", "北京", "4369", "2011",
                                                    "0.811", "",     "8",    "0.711"};
        // Splitting does not trim, so code that reads an id or a kind has to allow for spaces
        // itself, as the rows with " 0 " and " 50001 " below require.
        QTest::newRow("spaces belong to fields") << " 1 | a" << QStringList{" 1 ", " a"};
        QTest::newRow("bar at the end gives an empty field") << "0|12|" << QStringList{"0", "12", ""};
        QTest::newRow("empty line has no field") << "" << QStringList{};
        QTest::newRow("quoted field keeps a bar") << "\"a|b\"|c" << QStringList{"a|b", "c"};
        // Without the C++ escapes the line is "say ""hi"""|x: inside a quoted field two quotes
        // stand for one.
        QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\"|x" << QStringList{"say \"hi\"", "x"};
        QTest::newRow("quote inside a field is plain") << "a\"b|c" << QStringList{"a\"b", "c"};
    }
    void fieldsSplitAtEveryBar() {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QCOMPARE(splitQuotedFields(line), fields);
    }

    void kindsOfLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        // Leading spaces are skipped and the slashes win over the 0 after them, so a commented-out
        // list of deleted ids has no effect.
        QTest::newRow("comment") << "  // 0|12" << int(UserLineKind::Comment);
        QTest::newRow("blank") << " \t " << int(UserLineKind::Blank);
        QTest::newRow("deleted formulas") << " 0 |12|34" << int(UserLineKind::DeletedFormulas);
        QTest::newRow("zero alone") << "0" << int(UserLineKind::DeletedFormulas);
        QTest::newRow("formula") << "50001|a|b|4369|1|0||2|0.5" << int(UserLineKind::Formula);
        // The first field has to be 0 as a whole, not merely begin with it.
        QTest::newRow("id starting with zero is a formula") << "012|a|b" << int(UserLineKind::Formula);
    }
    void kindsOfLine() {
        QFETCH(QString, line);
        QFETCH(int, kind);
        QCOMPARE(int(userLineKind(line)), kind);
    }

    void onlyTheFirstDeletedLineCounts() {
        // The comment and the formula are passed over, "0|12| 34" is the line that counts, and
        // "0|56" after it is ignored. The ids come back untrimmed, as " 34" shows.
        const QStringList lines{"// 0|99", "50001|a|b|4369|1|0||2|0.5", "0|12| 34", "0|56"};
        QCOMPARE(deletedFormulaIds(lines), (QStringList{"12", " 34"}));
        QCOMPARE(deletedFormulaIds({"0"}), QStringList{});
    }

    // The result is the smallest free number from 50001 up, not one more than the highest in use:
    // with 50001 and 50003 taken it is 50002. An id freed by removing its line can therefore be
    // given out again.
    void nextUserFormulaId_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("expected");
        QTest::newRow("no file") << QStringList{} << 50001;
        QTest::newRow("50001 and 50002 used") << QStringList{"50001|a|b", "50002|a|b"} << 50003;
        QTest::newRow("only 50002 used") << QStringList{"50002|a|b"} << 50001;
        QTest::newRow("gap between 50001 and 50003") << QStringList{"50001|a|b", "50003|a|b"} << 50002;
        QTest::newRow("catalogue ids and comments do not count")
            << QStringList{"12|a|b", "// 50001", "", "0|34"} << 50001;
        QTest::newRow("ids read as integers") << QStringList{" 50001 |a|b"} << 50002;
    }
    void nextUserFormulaId() {
        QFETCH(QStringList, lines);
        QFETCH(int, expected);
        // The :: is needed because this slot has the same name as the function and hides it inside
        // the class.
        QCOMPARE(::nextUserFormulaId(lines, QStringLiteral("f.txt")), expected);
    }

    void idThatIsNotAnIntegerNamesTheLine() {
        try {
            ::nextUserFormulaId({"// x", "50001|a|b", "abc|a|b"}, QStringLiteral("f.txt"));
            QFAIL("no error");
        } catch (const Error& error) {
            // Lines are counted from 1 and comments count too, so the number matches what an
            // editor shows: "abc" stands in the third line.
            QVERIFY2(error.message().contains(QStringLiteral("f.txt")) &&
                         error.message().contains(QStringLiteral("第3行")),
                     qPrintable(error.message()));
        }
    }

    // Both rows use a formula with c and a1c set, so it is the type that picks: 4369 writes c in
    // the sixth field and leaves the seventh empty, 4625 writes a1c in the seventh and leaves the
    // sixth empty.
    void formulaLineLeavesTheOtherStyleEmpty_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("line");
        QTest::newRow("style one") << 4369 << "50001|北京|北京|4369|2011|0.811||8|0.711";
        QTest::newRow("style two") << 4625 << "50001|北京|北京|4625|2011||1631|8|0.711";
    }
    void formulaLineLeavesTheOtherStyleEmpty() {
        QFETCH(int, type);
        QFETCH(QString, line);
        TFormulaObject formula;
        formula.id = QStringLiteral("50001");
        formula.Formula_Type = type;
        formula.a1 = QStringLiteral(" 2011 ");
        formula.c = QStringLiteral("0.811");
        formula.a1c = QStringLiteral("1631");
        formula.b = QStringLiteral("8");
        formula.n = QStringLiteral("0.711");
        QCOMPARE(userFormulaLine(formula, QStringLiteral(" 北京"), QStringLiteral("北京 ")), line);
    }

    // The source is trimmed and its line breaks are replaced, so readBack can differ from source;
    // the range has to come back unchanged.
    void sourceGoesIntoAnOptionalTenthField_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("readBack");
        QTest::addColumn<QString>("validity");
        // A source of spaces alone counts as none, and the line ends after nine fields with no bar
        // left over.
        QTest::newRow("no source: nine fields") << "  "
                                                << "50001|北京|北京|4369|2011|0.811||8|0.711"
                                                << ""
                                                << "";
        QTest::newRow("source") << " 由查算表拟合 "
                                << "50001|北京|北京|4369|2011|0.811||8|0.711|由查算表拟合"
                                << "由查算表拟合"
                                << "";
        // A break inside a field would cut the formula into two lines of the file. CR LF is one
        // break and gives one space.
        QTest::newRow("line breaks become one space") << "甲\r\n乙"
                                                      << "50001|北京|北京|4369|2011|0.811||8|0.711|甲 乙"
                                                      << "甲 乙"
                                                      << "";
        QTest::newRow("a bar: quoted") << "表|甲"
                                       << "50001|北京|北京|4369|2011|0.811||8|0.711|\"表|甲\""
                                       << "表|甲"
                                       << "";
        // Written bare, the leading quote would be taken as the opening of a quoted field. So the
        // whole field is put in quotes and the two inside it are doubled.
        QTest::newRow("a leading quote: quoted")
            << "\"甲\"表"
            << "50001|北京|北京|4369|2011|0.811||8|0.711|\"\"\"甲\"\"表\""
            << "\"甲\"表"
            << "";
        // A formula fitted at one return period states it in an eleventh field, after the source (or an
        // empty one); a range of several parts holds "|" and is quoted.
        QTest::newRow("stated range without a source") << ""
                                                       << "50001|北京|北京|4369|2011|0.811||8|0.711||P=2"
                                                       << ""
                                                       << "P=2";
        QTest::newRow("source and stated range") << "由表拟合"
                                                 << "50001|北京|北京|4369|2011|0.811||8|0.711|由表拟合|P=2"
                                                 << "由表拟合"
                                                 << "P=2";
        QTest::newRow("a range of several parts: quoted")
            << ""
            << "50001|北京|北京|4369|2011|0.811||8|0.711||\"P≥2|P≤100\""
            << ""
            << "P≥2|P≤100";
    }
    // Written as the tenth field and read back by the formula loader as it was given.
    void sourceGoesIntoAnOptionalTenthField() {
        QFETCH(QString, source);
        QFETCH(QString, line);
        QFETCH(QString, readBack);
        QFETCH(QString, validity);
        TFormulaObject formula;
        formula.id = QStringLiteral("50001");
        formula.Formula_Type = 4369;
        formula.a1 = QStringLiteral("2011");
        formula.c = QStringLiteral("0.811");
        formula.b = QStringLiteral("8");
        formula.n = QStringLiteral("0.711");
        formula.A_source = source;
        formula.A_validity = validity;
        QCOMPARE(userFormulaLine(formula, QStringLiteral("北京"), QStringLiteral("北京")), line);
        // The first argument is empty, so the one formula that comes back can only stem from the
        // line.
        const FormulaList read = mergeCityFormulas({}, QStringLiteral("北京"), QStringLiteral("北京"), {line},
                                                   QStringLiteral("f.txt"));
        QCOMPARE(read.size(), std::size_t(1));
        QCOMPARE(read.front()->A_source, readBack);
        QCOMPARE(read.front()->A_validity, validity);
    }

    // A modified catalogue formula writes its title and area after the source and range, and reads them back;
    // the user's own title "自定义" is not written.
    void catalogueTitleAndAreaGoAfterTheRange_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("line");
        // The source is the tenth field, the range the eleventh and the title the twelfth. With no
        // range the eleventh stays empty, or the title would be read in its place.
        QTest::newRow("title") << "【存疑】北京公式"
                               << ""
                               << "12|北京|北京|4369|2011|0.811||8|0.711|出处||【存疑】北京公式";
        QTest::newRow("title and area")
            << "北京公式"
            << "城区|近郊"
            << "12|北京|北京|4369|2011|0.811||8|0.711|出处||北京公式|\"城区|近郊\"";
        // The line stops after the source, yet the title has to read back as 自定义, so the loader
        // supplies it when the field is absent.
        QTest::newRow("自定义 is not written") << "自定义"
                                               << ""
                                               << "12|北京|北京|4369|2011|0.811||8|0.711|出处";
    }
    void catalogueTitleAndAreaGoAfterTheRange() {
        QFETCH(QString, title);
        QFETCH(QString, area);
        QFETCH(QString, line);
        TFormulaObject formula;
        formula.id = QStringLiteral("12");
        formula.Formula_Type = 4369;
        formula.a1 = QStringLiteral("2011");
        formula.c = QStringLiteral("0.811");
        formula.b = QStringLiteral("8");
        formula.n = QStringLiteral("0.711");
        formula.A_source = QStringLiteral("出处");
        formula.A_title = title;
        formula.A_Area = area;
        QCOMPARE(userFormulaLine(formula, QStringLiteral("北京"), QStringLiteral("北京")), line);
        const FormulaList read = mergeCityFormulas({}, QStringLiteral("北京"), QStringLiteral("北京"), {line},
                                                   QStringLiteral("f.txt"));
        QCOMPARE(read.size(), std::size_t(1));
        QCOMPARE(read.front()->A_title, title);
        QCOMPARE(read.front()->A_Area, area);
        QVERIFY(read.front()->userModified);
    }

    // A bar in a1 would split it into two fields and move the fields after it by one. The source
    // is quoted in such a case, but here the call throws and no line is made.
    void barInAValueIsRefused() {
        TFormulaObject formula;
        formula.id = QStringLiteral("50001");
        formula.Formula_Type = 4369;
        formula.a1 = QStringLiteral("20|11");
        QVERIFY_THROWS_EXCEPTION(Error, userFormulaLine(formula, QStringLiteral("a"), QStringLiteral("b")));
    }

    // Ids are compared without their spaces, so " 50001 " goes too and the count is 2. The comment
    // stays although it names the id.
    void deletingRemovesEveryLineOfTheId() {
        QStringList lines{"// 50001 kept", "50001|a|b|1", "50002|a|b|1", " 50001 |a|b|2", "0|12"};
        QCOMPARE(removeUserFormulaLines(lines, QStringLiteral("50001")), 2);
        QCOMPARE(lines, (QStringList{"// 50001 kept", "50002|a|b|1", "0|12"}));
    }

    void deletedIdExtendsTheFirstDeletedLine_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no deleted line") << QStringList{"50001|a|b"} << QStringList{"50001|a|b", "0|34"};
        // The id has to join the first such line, since deletedFormulaIds() reads no other; added
        // to "0|56" it would have no effect.
        QTest::newRow("extends the first") << QStringList{"0|12", "0|56"} << QStringList{"0|12|34", "0|56"};
        QTest::newRow("zero alone") << QStringList{"0"} << QStringList{"0|34"};
    }
    void deletedIdExtendsTheFirstDeletedLine() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        addDeletedFormulaId(lines, QStringLiteral("34"));
        QCOMPARE(lines, expected);
    }

    void restoredIdLeavesTheDeletedLine_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("removed");
        QTest::newRow("one of two") << QStringList{"// c", "0|12|34"} << QStringList{"// c", "0|12"} << true;
        // Taking out the last id removes the whole line instead of leaving a bare 0.
        QTest::newRow("the last: the line goes")
            << QStringList{"0|34", "50001|a|b"} << QStringList{"50001|a|b"} << true;
        // 34 stands only in the second line, which hides nothing, so the call leaves the list
        // alone and returns false.
        QTest::newRow("only the first deleted line counts")
            << QStringList{"0|12", "0|34"} << QStringList{"0|12", "0|34"} << false;
        QTest::newRow("not hidden") << QStringList{"50001|a|b"} << QStringList{"50001|a|b"} << false;
    }
    void restoredIdLeavesTheDeletedLine() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        QFETCH(bool, removed);
        QCOMPARE(removeDeletedFormulaId(lines, QStringLiteral("34")), removed);
        QCOMPARE(lines, expected);
        // This demands something only where the call returned true: the id must then be gone from
        // the ids that deletedFormulaIds() reports.
        QVERIFY(!deletedFormulaIds(lines).contains(QStringLiteral("34")) || !removed);
    }
};

QTEST_GUILESS_MAIN(TestUserFormulaLines)
#include "tst_userformulalines.moc"
