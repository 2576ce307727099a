#include "calc/tables/tablelists.h"

#include <QTest>
#include <random>

// The repeated value of a P or t list: the first value that comes again, as the pairwise search found it.
class TestTableLists : public QObject {
    Q_OBJECT

private slots:
    void firstRepeatedValue_data();
    void firstRepeatedValue();
    void firstRepeatedAsPairwise();
};

namespace {
// Every value against each later one, in list order.
std::optional<double> pairwise(const QList<double>& values) {
    for (qsizetype i = 0; i < values.size(); ++i) {
        for (qsizetype j = i + 1; j < values.size(); ++j) {
            if (values[i] == values[j])
                return values[i];
        }
    }
    return std::nullopt;
}
} // namespace

void TestTableLists::firstRepeatedValue_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<std::optional<double>>("repeated");
    QTest::newRow("empty") << QList<double>{} << std::optional<double>();
    QTest::newRow("one") << QList<double>{2} << std::optional<double>();
    QTest::newRow("distinct") << QList<double>{1, 2, 3, 5, 10} << std::optional<double>();
    QTest::newRow("2 and 2.0") << QList<double>{2, 2.0} << std::optional<double>(2);
    // 5 comes again after 2 does, yet it is the first value that comes again.
    QTest::newRow("two pairs, the outer first") << QList<double>{5, 2, 2, 5} << std::optional<double>(5);
    QTest::newRow("two pairs in turn") << QList<double>{3, 7, 3, 7} << std::optional<double>(3);
    QTest::newRow("three times") << QList<double>{1, 4, 4, 4} << std::optional<double>(4);
    QTest::newRow("at the ends") << QList<double>{0.5, 1, 2, 3, 0.5} << std::optional<double>(0.5);
    QTest::newRow("close but not equal") << QList<double>{0.3, 0.1 + 0.2} << std::optional<double>();
}

void TestTableLists::firstRepeatedValue() {
    QFETCH(QList<double>, values);
    QFETCH(std::optional<double>, repeated);
    QCOMPARE(firstRepeated(values), repeated);
    QCOMPARE(firstRepeated(values), pairwise(values));
}

// Random lists with few distinct values, so that most hold several repeats.
void TestTableLists::firstRepeatedAsPairwise() {
    std::mt19937 random(36);
    for (int round = 0; round < 2000; ++round) {
        const int size = std::uniform_int_distribution<int>(0, 30)(random);
        const int distinct = std::uniform_int_distribution<int>(1, 60)(random);
        QList<double> values;
        for (int i = 0; i < size; ++i)
            values << 0.5 * std::uniform_int_distribution<int>(1, distinct)(random);
        QCOMPARE(firstRepeated(values), pairwise(values));
    }
}

QTEST_APPLESS_MAIN(TestTableLists)
#include "tst_tablelists.moc"
