#include "calc/pipes/pipecolumns.h"
#include "calc/pipes/pipelimits.h"
#include "calc/pipes/piperesulttable.h"
#include "fakeformulacatalogue.h"
#include "ui/common/backgroundrun.h"
#include "ui/pipes/pipetablemodel.h"
#include "ui/pipes/tformpipes.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

// The worksheet of the largest network accepted, worked off the window's thread: nothing of an older
// input is shown or exported, 取消 clears the sheet, the next edit computes the network again.
class TestFormPipesRun : public QObject {
    Q_OBJECT

private slots:
    void init();
    void largeNetworkRunsOffTheWindowsThread();

private:
    FakeFormulaCatalogue m_catalogue;
};

namespace {
// A binary tree: segment i drains to (i-1)/2, the heads join pairwise down to segment 0, the outlet.
QList<PipeRowTexts> treeRows(int count) {
    QList<PipeRowTexts> rows;
    for (int i = 0; i < count; ++i) {
        PipeSegmentInput s;
        s.id = QStringLiteral("S%1").arg(i);
        s.to = i == 0 ? QString() : QStringLiteral("S%1").arg((i - 1) / 2);
        s.areaHa = 0.08;
        s.psi = 0.6;
        s.lengthM = 40;
        s.slope = 0.004;
        s.n = 0.013;
        if (2 * i + 1 >= count)
            s.t1Min = 10;
        rows << textsOfSegment(s);
    }
    return rows;
}

QString resultText(TFormPipes& form, int row, PipeResultColumn column) {
    const int col = PipeInputColumnCount + int(column) - int(PipeResultColumn::AreaHa);
    return form.model().index(row, col).data().toString();
}
} // namespace

void TestFormPipesRun::init() {
    m_catalogue = FakeFormulaCatalogue();
    m_catalogue.add("测试省", "测试市", 4369, "2011", "0.811", "8", "0.711", "例题公式");
}

void TestFormPipesRun::largeNetworkRunsOffTheWindowsThread() {
    TFormPipes form(m_catalogue);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.choose("测试省", "测试市", 0);
    form.findChild<QLineEdit*>("EditP")->setText(QStringLiteral("3"));
    form.findChild<QLineEdit*>("EditSeries")
        ->setText(QStringLiteral("300,400,500,600,800,1000,1500,2000,3000"));
    form.model().setRows(treeRows(PipeLimits::MaxSegments));
    QVERIFY(form.run().isRunning());
    QVERIFY(!form.view().has_value()); // nothing to export meanwhile
    // The status names the run, not the sheet of the rows before.
    QVERIFY(form.findChild<QLabel*>("LabelStatus")->text().startsWith(QStringLiteral("正在计算…")));

    form.run().cancel();
    QVERIFY(!form.run().isRunning());
    QVERIFY(!form.view().has_value());
    QVERIFY(form.failure().startsWith(QStringLiteral("已取消计算")));
    QVERIFY(resultText(form, 0, PipeResultColumn::Flow).isEmpty());

    // Two edits in a row: only the second one's sheet comes.
    form.findChild<QLineEdit*>("EditP")->setText(QStringLiteral("2"));
    QVERIFY(form.run().isRunning());
    form.findChild<QLineEdit*>("EditP")->setText(QStringLiteral("5"));
    QVERIFY(form.findChild<QLabel*>("LabelStatus")->text().startsWith(QStringLiteral("正在计算…")));
    QTRY_VERIFY_WITH_TIMEOUT(!form.run().isRunning(), 60000);
    QVERIFY2(form.view().has_value(), qPrintable(form.failure()));
    QCOMPARE(form.view()->design.P, 5.0);
    QCOMPARE(form.view()->sheet.segments.size(), PipeLimits::MaxSegments);
    PipeDesign design = form.view()->design;
    const IntensitySource source(selectionOfCity(m_catalogue, "测试省", "测试市", 0));
    const PipeWorksheet expected =
        computePipeWorksheet(segmentsFromTexts(form.model().rows()), design, source);
    const qsizetype outlet = expected.segments.size() - 1;
    QCOMPARE(form.view()->sheet.segments[outlet].flowLs, expected.segments[outlet].flowLs);
    QVERIFY(form.findChild<QLabel*>("LabelStatus")->text().startsWith(QStringLiteral("已计算 50000 个管段")));
}

QTEST_MAIN(TestFormPipesRun)
#include "tst_formpipesrun.moc"
