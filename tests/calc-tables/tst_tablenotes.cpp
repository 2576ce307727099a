#include "calc/tables/tablelayout.h"
#include "calc/tables/tablenotes.h"

#include <QTest>

namespace {
// A table of `periods` × `durations` whose cells are empty where `empty(row, column)` says, with the
// reason "没有对应的公式".
IntensityTable tableOf(const QList<double>& periods, const QList<double>& durations,
                       const std::function<bool(int, int)>& empty) {
    IntensityTable table;
    table.label = QStringLiteral("甲");
    table.periods = periods;
    table.durations = durations;
    for (int row = 0; row < durations.size(); ++row) {
        for (int column = 0; column < periods.size(); ++column) {
            TableCell cell;
            if (empty(row, column))
                cell.reason = QStringLiteral("没有对应的公式");
            else
                cell.q = 100;
            table.cells << cell;
        }
    }
    return table;
}

QList<double> range(double first, double step, int count) {
    QList<double> values;
    for (int i = 0; i < count; ++i)
        values << first + step * i;
    return values;
}
} // namespace

// The notes under a table: short ones name every cell, long ones are counted and told by columns and runs
// of rows, and the full list stays for files and 详细….
class TestTableNotes : public QObject {
    Q_OBJECT

private slots:
    void shownNotes_data();
    void shownNotes();
    void fullNotesNameEveryCell();
};

void TestTableNotes::shownNotes_data() {
    QTest::addColumn<QList<double>>("periods");
    QTest::addColumn<QList<double>>("durations");
    QTest::addColumn<std::function<bool(int, int)>>("empty");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("shortened");

    QTest::newRow("few cells, each named")
        << QList<double>{2, 5} << QList<double>{60, 240}
        << std::function<bool(int, int)>([](int row, int) { return row == 1; })
        << QStringLiteral("没有对应的公式：P=2年 t=240分钟、P=5年 t=240分钟") << false;
    // 100 P × 1440 t, every t above 180 minutes: one group of all columns, one run of rows.
    QTest::newRow("long durations of every column")
        << range(1, 1, 100) << range(1, 1, 1440)
        << std::function<bool(int, int)>([](int row, int) { return row >= 180; })
        << QStringLiteral("没有对应的公式：共 126000 格，P=1～100年（100 列）的 t=181～1440分钟（1260 行）"
                          "（逐格见「详细…」）")
        << true;
    // Columns with different rows are told apart; columns not side by side are named as runs.
    QTest::newRow("two groups of columns")
        << QList<double>{1, 2, 3, 5, 10} << range(10, 10, 30)
        << std::function<bool(int, int)>(
               [](int row, int column) { return column % 2 == 0 ? row >= 20 : (row < 3 || row == 29); })
        << QStringLiteral("没有对应的公式：共 38 格，P=1、P=3、P=10年（3 列）的 t=210～300分钟（10 行）；"
                          "P=2、P=5年（2 列）的 t=10～30、t=300分钟（4 行）（逐格见「详细…」）")
        << true;
    // Many runs of rows: the first are told, the others counted.
    QTest::newRow("many runs")
        << QList<double>{2} << range(1, 1, 60)
        << std::function<bool(int, int)>([](int row, int) { return row % 2 == 0; })
        << QStringLiteral("没有对应的公式：共 30 格，P=2年（1 列）的 t=1、t=3、t=5分钟及另 27 段（30 行）"
                          "（逐格见「详细…」）")
        << true;
}

void TestTableNotes::shownNotes() {
    QFETCH(QList<double>, periods);
    QFETCH(QList<double>, durations);
    QFETCH(std::function<bool(int, int)>, empty);
    QFETCH(QString, shown);
    QFETCH(bool, shortened);
    const TableLayout layout = tableLayout(tableOf(periods, durations, empty), TableUnit::Q);
    QCOMPARE(layout.shownNotes, QStringList{shown});
    QCOMPARE(layout.notesShortened, shortened);
}

void TestTableNotes::fullNotesNameEveryCell() {
    const TableLayout layout = tableLayout(
        tableOf(range(1, 1, 10), range(1, 1, 100), [](int row, int) { return row >= 50; }), TableUnit::Q);
    QCOMPARE(layout.notes.size(), 1);
    const QStringList cells =
        layout.notes.front().section(QStringLiteral("："), 1).split(QStringLiteral("、"));
    QCOMPARE(cells.size(), 500);
    QCOMPARE(cells.front(), QStringLiteral("P=1年 t=51分钟"));
    QCOMPARE(cells.back(), QStringLiteral("P=10年 t=100分钟"));
    // What a file receives is the full note.
    QCOMPARE(exportSheet(layout).rows.back().front(),
             SheetCell(QStringLiteral("注：") + layout.notes.front()));
}

QTEST_MAIN(TestTableNotes)
#include "tst_tablenotes.moc"
