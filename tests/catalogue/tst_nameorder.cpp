// The built-in names' order, worked out when the program was built, sorts every list exactly as the
// collator does, the user's own names among them.
#include "catalogue/namelist.h"
#include "catalogue/nameorder.h"
#include "catalogue/nameordertext.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

namespace {
QStringList builtInNames() {
    QFile resource(QStringLiteral(":/NAMEORDER"));
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    const QList<QByteArray> lines = resource.readAll().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!lines[i].isEmpty())
            names << QString::fromUtf8(lines[i].mid(lines[i].indexOf('\t') + 1));
    }
    return names;
}

QStringList sorted(const QStringList& names, const NameOrder* order) {
    SortedNameList list(order);
    for (const QString& name : names)
        list.add(name);
    return list.names();
}
} // namespace

class TestNameOrder : public QObject {
    Q_OBJECT

private slots:
    void builtInOrderIsThere() {
        const NameOrder order = NameOrder::builtIn();
        QVERIFY2(!order.isEmpty(), "made with another ICU version than the one running, or not built in");
        const QStringList names = builtInNames();
        QVERIFY(names.size() > 20);
        for (const QString& name : names)
            QVERIFY2(order.rank(name).has_value(), qPrintable(name));
        QVERIFY(names.contains(QStringLiteral("北京")));
    }

    // Catalogue names and a user's own (new ones, and ones equal to a catalogue name but for case), added in
    // many orders: the same list as with the collator alone, each name once.
    void sortsAsTheCollatorDoes() {
        const NameOrder order = NameOrder::builtIn();
        QStringList names = builtInNames();
        names << QStringLiteral("TestProv") << QStringLiteral("testprov") << QStringLiteral("北京（新区）")
              << QStringLiteral("Zhuhai") << QStringLiteral("a") << QStringLiteral("澳门")
              << QStringLiteral("上海 ") << QStringLiteral("１２３");
        QRandomGenerator random(7);
        for (int round = 0; round < 20; ++round) {
            std::shuffle(names.begin(), names.end(), random);
            QCOMPARE(sorted(names, &order), sorted(names, nullptr));
        }
    }

    void anotherIcuVersionsOrderIsNotUsed() {
        const QByteArray text = nameOrderText({QStringLiteral("北京"), QStringLiteral("上海")},
                                              QStringLiteral("1.0"), nameCollator());
        QVERIFY(NameOrder::fromText(text, QStringLiteral("1.0")).rank(QStringLiteral("上海")).has_value());
        QVERIFY(NameOrder::fromText(text, runningIcuVersion() + QStringLiteral(".9")).isEmpty());
        QVERIFY(NameOrder::fromText("ICU 1.0\nx\t北京\n", QStringLiteral("1.0")).isEmpty());
        QVERIFY(NameOrder::fromText(QByteArray(), QStringLiteral("1.0")).isEmpty());
    }

    // Names the collator counts equal share a rank, so the list keeps one of them, as the collator would.
    void equalNamesShareARank() {
        const QCollator collator = nameCollator();
        QStringList names{QStringLiteral("Abc"), QStringLiteral("abc"), QStringLiteral("北京")};
        std::stable_sort(names.begin(), names.end(), [&collator](const QString& a, const QString& b) {
            return collator.compare(a, b) < 0;
        });
        const NameOrder order =
            NameOrder::fromText(nameOrderText(names, runningIcuVersion(), collator), runningIcuVersion());
        QCOMPARE(order.rank(QStringLiteral("Abc")), order.rank(QStringLiteral("abc")));
        QCOMPARE(sorted({QStringLiteral("abc"), QStringLiteral("北京"), QStringLiteral("Abc")}, &order),
                 sorted({QStringLiteral("abc"), QStringLiteral("北京"), QStringLiteral("Abc")}, nullptr));
    }
};

QTEST_GUILESS_MAIN(TestNameOrder)
#include "tst_nameorder.moc"
