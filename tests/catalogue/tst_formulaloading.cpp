/*
 * Merges a user's text lines into the catalogue's formulas, province names and city names and
 * compares the result. Nothing is opened: the catalogue's side comes from beijing() or from
 * literals, the user's side is a list of lines, and File is the name the error messages should
 * carry. The plain merge functions throw on a malformed line, while the variants ending in
 * UpToFailure return what was built so far together with the failure's text. Both kinds are given
 * the same sort of lines, so their rules have to agree.
 */
#include "catalogue/formulaloading.h"
#include "core/error.h"

#include <QTest>

namespace {
const QString File = QStringLiteral("自定义暴雨强度公式.txt");

// The title contains the id and the source is a fixed text, so a later test can tell text kept
// from the catalogue from text a user line brought. The area is left empty.
std::unique_ptr<TFormulaObject> catalogueFormula(const QString& id, const QString& a1) {
    auto formula = std::make_unique<TFormulaObject>();
    formula->id = id;
    formula->Formula_Type = 4369;
    formula->a1 = a1;
    formula->A_title = QStringLiteral("目录") + id;
    formula->A_source = QStringLiteral("出处");
    return formula;
}

// The Beijing catalogue formulas 11, 12, 13 in prior order.
FormulaList beijing() {
    // Each formula has its own a1, so a replaced record shows by its value even though the id
    // stays the same.
    FormulaList formulas;
    formulas.push_back(catalogueFormula(QStringLiteral("11"), QStringLiteral("1000")));
    formulas.push_back(catalogueFormula(QStringLiteral("12"), QStringLiteral("2000")));
    formulas.push_back(catalogueFormula(QStringLiteral("13"), QStringLiteral("3000")));
    return formulas;
}

// Puts id and a1 together, so that one comparison covers order, deletion and replacement: the
// catalogue's 12 reads 12:2000, and a user line that supersedes it with 2222 reads 12:2222.
QStringList idsOf(const FormulaList& formulas) {
    QStringList ids;
    for (const auto& formula : formulas)
        ids << formula->id + QLatin1Char(':') + formula->a1;
    return ids;
}
} // namespace

class TestFormulaLoading : public QObject {
    Q_OBJECT

private slots:
    void cityFormulas_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no user file") << QStringList{} << QStringList{"11:1000", "12:2000", "13:3000"};
        // A line of blanks counts as empty, and a commented line is skipped even if it would be
        // valid without the slashes.
        QTest::newRow("comments and blanks only") << QStringList{"// 50001|北京|北京|4369|9|0||1|1", "", "  "}
                                                  << QStringList{"11:1000", "12:2000", "13:3000"};
        QTest::newRow("user formula appended") << QStringList{"50001|北京|北京|4369|9|0||1|1"}
                                               << QStringList{"11:1000", "12:2000", "13:3000", "50001:9"};
        // Province and city must both match: the first line differs in the city, the second in the
        // province.
        QTest::newRow("other city ignored")
            << QStringList{"50001|北京|顺义|4369|9|0||1|1", "50002|河北|北京|4369|8|0||1|1"}
            << QStringList{"11:1000", "12:2000", "13:3000"};
        // The catalogue's record is taken out and the user's one is added after those that remain,
        // so 12 does not keep its place between 11 and 13.
        QTest::newRow("catalogue id superseded and moved to the end")
            << QStringList{"12|北京|北京|4369|2222|0||1|1"} << QStringList{"11:1000", "13:3000", "12:2222"};
        // The later line decides the place as well as the value: 50001 ends up behind 50002
        // although it was named first.
        QTest::newRow("same id twice: the later line counts")
            << QStringList{"50001|北京|北京|4369|1|0||1|1", "50002|北京|北京|4369|2|0||1|1",
                           "50001|北京|北京|4369|3|0||1|1"}
            << QStringList{"11:1000", "12:2000", "13:3000", "50002:2", "50001:3"};
        // A line whose first field is 0 lists ids to delete. An id this city does not have, here
        // 34, has no effect.
        QTest::newRow("deleted ids 12 and 34") << QStringList{"0|12|34"} << QStringList{"11:1000", "13:3000"};
        // A single field is accepted here, whereas a line with just 50001 is an error.
        QTest::newRow("zero alone deletes nothing")
            << QStringList{"0"} << QStringList{"11:1000", "12:2000", "13:3000"};
        // Deletion works on the merged list: the user's 12 has replaced the catalogue's, and then
        // it goes too, so the catalogue's does not come back.
        QTest::newRow("deleted id also removes a user line of that id")
            << QStringList{"12|北京|北京|4369|2222|0||1|1", "0|12"} << QStringList{"11:1000", "13:3000"};
        QTest::newRow("only the first deleted line counts")
            << QStringList{"0|11", "0|12"} << QStringList{"12:2000", "13:3000"};
        // The blank belongs to the id, so " 12" does not match 12 and nothing is deleted, unlike
        // the fields of a formula line, which are trimmed.
        QTest::newRow("deleted ids are compared untrimmed")
            << QStringList{"0| 12"} << QStringList{"11:1000", "12:2000", "13:3000"};
        QTest::newRow("names in user lines are trimmed")
            << QStringList{" 50001 | 北京 | 北京 |4369| 9 |0||1|1"}
            << QStringList{"11:1000", "12:2000", "13:3000", "50001:9"};
    }
    void cityFormulas() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        const FormulaList formulas =
            mergeCityFormulas(beijing(), QStringLiteral("北京"), QStringLiteral("北京"), lines, File);
        QCOMPARE(idsOf(formulas), expected);
    }

    // A modified catalogue formula keeps saying where it comes from (and whether it is unchecked): what its
    // line carries, else what the catalogue record it supersedes says; it is marked as modified by the user.
    void modifiedCatalogueFormulaKeepsItsCatalogueText_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("expected"); // title, source, area, modified
        // With nine fields the line has no title or source, so both come from the catalogue's 12.
        // The area is empty because that record has none.
        QTest::newRow("nine fields, as older versions wrote")
            << "12|北京|北京|8738|2011||1631|-2|0.711" << QStringList{"目录12", "出处", "", "1"};
        // The tenth field is the source, the eleventh is empty, the twelfth is the title and the
        // thirteenth the area. What the line carries wins over the catalogue's text.
        QTest::newRow("its own title, source and area")
            << "12|北京|北京|8738|2011||1631|-2|0.711|新出处||【存疑】旧题|城区"
            << QStringList{"【存疑】旧题", "新出处", "城区", "1"};
        // The mark does not depend on finding the record: 77 is not in the list and still counts
        // as modified, while 50001 in the rows below does not.
        QTest::newRow("a catalogue id of another city: nothing to keep")
            << "77|北京|北京|8738|2011||1631|-2|0.711" << QStringList{"自定义", "", "", "1"};
        // The thirteenth field is read for a catalogue id only; here it is filled in and the area
        // stays empty.
        QTest::newRow("a user formula keeps its own title, not an area")
            << "50001|北京|北京|8738|2011||1631|-2|0.711|||标题|城区" << QStringList{"标题", "", "", "0"};
        QTest::newRow("a user formula without a title is 自定义")
            << "50001|北京|北京|8738|2011||1631|-2|0.711|||" << QStringList{"自定义", "", "", "0"};
    }
    void modifiedCatalogueFormulaKeepsItsCatalogueText() {
        QFETCH(QString, line);
        QFETCH(QStringList, expected);
        const FormulaList formulas =
            mergeCityFormulas(beijing(), QStringLiteral("北京"), QStringLiteral("北京"), {line}, File);
        // User formulas are added after the catalogue's, so the last one is the one this line
        // made.
        const TFormulaObject& user = *formulas.back();
        QCOMPARE((QStringList{user.A_title, user.A_source, user.A_Area, user.userModified ? "1" : "0"}),
                 expected);
        QVERIFY(user.A_condition.isEmpty()); // the choice by P and t stays the catalogue's
        QCOMPARE(user.Formula_Type, 8738);
        // The sixth field is empty in these lines; this and the next check show that the fields
        // behind it keep their places.
        QCOMPARE(user.a1c, QStringLiteral("1631"));
        QCOMPARE(user.b, QStringLiteral("-2"));
    }

    void userFormulaSourceIsReadFromTheTenthField() {
        const FormulaList formulas =
            mergeCityFormulas(beijing(), QStringLiteral("北京"), QStringLiteral("北京"),
                              {"50001|北京|北京|4369|2011|0.811||8|0.711| 由查算表拟合 | P=2 | 我的公式 "
                               "|later fields are ignored"},
                              File);
        // The source, range and title stand in the line with blanks around them, and the expected
        // texts are without them.
        const TFormulaObject& user = *formulas.back();
        QCOMPARE(user.A_source, QStringLiteral("由查算表拟合"));
        QCOMPARE(user.A_validity, QStringLiteral("P=2")); // the stated range
        QVERIFY(user.A_condition.isEmpty());
        QCOMPARE(user.A_title, QStringLiteral("我的公式"));
        QVERIFY(user.A_Area.isEmpty());
        QCOMPARE(user.n, QStringLiteral("0.711"));
    }

    void provinces() {
        // The commented line adds no 西藏, the deletion line does not make a province called 12, and
        // Beijing, named by both sides, appears once.
        const QStringList names = mergeProvinceNames(
            {QStringLiteral("江苏"), QStringLiteral("北京")},
            {"// 50009|西藏|拉萨", "50001|广东|深圳|4369|1|0||1|1", "0|12", "50002|北京|顺义|4369|1|0||1|1"},
            File);
        QCOMPARE(names, (QStringList{"北京", "广东", "江苏"}));
    }

    void cities() {
        // Pairs of city and formula id: a city is listed once for each of its formulas, so the
        // merge has to drop the repeats and can tell when the last formula is gone.
        const QList<QPair<QString, QString>> pairs{
            {"北京", "11"}, {"北京", "12"}, {"顺义", "34"}, {"延庆", "35"}};
        QCOMPARE(mergeCityNames(pairs, QStringLiteral("北京"), {}, File),
                 (QStringList{"北京", "顺义", "延庆"}));
        // A city stays while one of its formulas is not deleted; a city whose formulas are all deleted goes.
        QCOMPARE(mergeCityNames(pairs, QStringLiteral("北京"), {"0|11|34"}, File),
                 (QStringList{"北京", "延庆"}));
        // 顺义 has only formula 34 and disappears with it; 海淀 comes from the user line alone and is
        // sorted in between the others.
        QCOMPARE(
            mergeCityNames(pairs, QStringLiteral("北京"), {"0|34", "50001|北京|海淀|4369|1|0||1|1"}, File),
            (QStringList{"北京", "海淀", "延庆"}));
    }

    void namesSortByPinyinWithoutDuplicates() {
        // 广东 and abc are already in the catalogue's list. The second differs only in case and
        // still counts as the same name, and the catalogue's spelling stays. 重庆 has to sort as
        // Chongqing, between Beijing and Guangdong; read as zhong it would come after both.
        const QStringList names = mergeProvinceNames(
            {QStringLiteral("重庆"), QStringLiteral("广东"), QStringLiteral("北京"), QStringLiteral("Abc")},
            {"50001|abc|x|4369|1|0||1|1", "50002|广东|x|4369|1|0||1|1"}, File);
        // Chinese names by pinyin, Latin names after them (the Chinese locale's order).
        QCOMPARE(names, (QStringList{"北京", "重庆", "广东", "Abc"}));
    }

    void malformedLines_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("where");
        // Comments and empty lines are counted too, so the number in the message is the line's
        // place in the file: here 2, after a comment, and in the last row 2 after an empty line.
        QTest::newRow("one field fails every load") << QStringList{"// c", "50001"} << "第2行";
        QTest::newRow("city line of the province too short") << QStringList{"50001|北京"} << "第1行";
        // The nine fields are required because the line belongs to the city asked for; the names
        // alone need fewer.
        QTest::newRow("fewer than nine fields") << QStringList{"50001|北京|北京|4369|1"} << "第1行";
        QTest::newRow("type not an integer") << QStringList{"", "50001|北京|北京|q|1|0||1|1"} << "第2行";
    }
    void malformedLines() {
        QFETCH(QStringList, lines);
        QFETCH(QString, where);
        try {
            mergeCityFormulas(beijing(), QStringLiteral("北京"), QStringLiteral("北京"), lines, File);
            QFAIL("no error");
        } catch (const Error& error) {
            // Only the file and the line number are checked; the rest of the wording is free to
            // differ between the cases.
            QVERIFY2(error.message().contains(File) && error.message().contains(where),
                     qPrintable(error.message()));
        }
    }

    // A malformed line stops the step there: what was built before it stays, the catalogue's part included,
    // and the lines after it (and, for a city's formulas, the deleted ids) are not read.
    void malformedLineKeepsWhatWasBuiltBeforeIt_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("provinces");
        QTest::addColumn<QStringList>("cities");
        QTest::addColumn<QStringList>("formulas");
        // Names and formulas are checked apart, because a line can be good enough for the name
        // lists and still too short for a formula.
        QTest::addColumn<QString>("namesStop"); // the line that stops the name lists; empty: none
        QTest::addColumn<QString>("formulasStop");
        // Stands last in its rows and shows whether reading went on: 海南 is in the provinces only
        // if nothing stopped before it.
        const QString later = QStringLiteral("50009|海南|三亚|4369|9|0||1|1");
        QTest::newRow("one field: every step stops")
            << QStringList{"50001|广西|南宁|4369|1|0||1|1", "12|北京|北京|4369|2222|0||1|1", "hello world",
                           "50002|北京|北京|4369|5|0||1|1", later}
            << QStringList{"北京", "广东", "广西"} << QStringList{"北京", "顺义"}
            << QStringList{"11:1000", "13:3000", "12:2222"} << "第3行"
            << "第3行";
        // The formulas keep 11, but the city names do apply the deletions after the same stop: 北京
        // has only 11 and goes, 顺义 has 21 and 22 and stays through 22. 延庆 stands behind the bad
        // line and is not added.
        QTest::newRow("deleted ids are not applied after a stop")
            << QStringList{"0|11|21", "50001|北京|海淀|4369|1|0||1|1", "50002",
                           "50003|北京|延庆|4369|1|0||1|1"}
            << QStringList{"北京", "广东"} << QStringList{"海淀", "顺义"}
            << QStringList{"11:1000", "12:2000", "13:3000"} << "第3行"
            << "第3行";
        QTest::newRow("the city's own line too short stops only its formulas")
            << QStringList{"50001|北京|北京|4369|9|0||1|1", "50002|北京|北京|4369|1", later}
            << QStringList{"北京", "广东", "海南"} << QStringList{"北京", "顺义"}
            << QStringList{"11:1000", "12:2000", "13:3000", "50001:9"} << ""
            << "第2行";
    }
    void malformedLineKeepsWhatWasBuiltBeforeIt() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, provinces);
        QFETCH(QStringList, cities);
        QFETCH(QStringList, formulas);
        QFETCH(QString, namesStop);
        QFETCH(QString, formulasStop);
        // A full path rather than the bare name, to show that the message repeats what it was
        // given.
        const QString path = QStringLiteral("/home/user/.local/share/pluvane/") + File;

        const auto provinceNames = mergeProvinceNamesUpToFailure({"广东", "北京"}, lines, path);
        QCOMPARE(provinceNames.value, provinces);
        const auto cityNames = mergeCityNamesUpToFailure({{"北京", "11"}, {"顺义", "21"}, {"顺义", "22"}},
                                                         QStringLiteral("北京"), lines, path);
        QCOMPARE(cityNames.value, cities);
        auto cityFormulas = mergeCityFormulasUpToFailure(beijing(), QStringLiteral("北京"),
                                                         QStringLiteral("北京"), lines, path);
        QCOMPARE(idsOf(cityFormulas.value), formulas);
        // An empty expected line means that no failure may be reported. Otherwise the message must
        // begin with the path and that line; the reason after the colon is not compared.
        const auto stoppedAt = [&path](const QString& failure, const QString& line) {
            return line.isEmpty() ? failure.isEmpty()
                                  : failure.startsWith(QStringLiteral("文件“%1”%2有误：").arg(path, line));
        };
        QVERIFY2(stoppedAt(provinceNames.failure, namesStop), qPrintable(provinceNames.failure));
        QVERIFY2(stoppedAt(cityNames.failure, namesStop), qPrintable(cityNames.failure));
        QVERIFY2(stoppedAt(cityFormulas.failure, formulasStop), qPrintable(cityFormulas.failure));
    }

    void shortLineOfAnotherProvinceDoesNotStopACity() {
        // The city is missing here too, but the line names another province, so it cannot concern
        // Beijing. The same line with 北京 in it is an error.
        const QStringList lines{"50001|广东"};
        QCOMPARE(mergeCityNames({{"北京", "11"}}, QStringLiteral("北京"), lines, File), QStringList{"北京"});
        QCOMPARE(
            mergeCityFormulas(beijing(), QStringLiteral("北京"), QStringLiteral("北京"), lines, File).size(),
            size_t(3));
    }
};

QTEST_GUILESS_MAIN(TestFormulaLoading)
#include "tst_formulaloading.moc"
