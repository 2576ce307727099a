/*
 * Checks three storage estimates from the old standard: the throttle, separate and combined
 * formulas. Each takes plain numbers and returns a volume together with the formula written out, a
 * label naming the old clause, and notes. Volumes are compared with worked examples, labels and
 * notes with fixed wording. Values that make no sense are refused with an Error, while a β outside
 * the quoted range is noted and still used.
 */
#include "calc/storage/oldestimates.h"
#include "core/error.h"

#include <QTest>
#include <cmath>

// The old edition's formulas against the worked examples printed with them.
class TestOldEstimates : public QObject {
    Q_OBJECT

private slots:
    void throttleHandbookExamples_data();
    void throttleHandbookExamples();
    void separateExamples_data();
    void separateExamples();
    void combined();
    void labelled();
    void refusals_data();
    void refusals();
};

void TestOldEstimates::throttleHandbookExamples_data() {
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("Qi");
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("printed");

    // 例1-7: Q = 1.2 m³/s = 72 m³/min, Q′ = 0.36 m³/s, so α = 0.3; t = 20 min, b = 8, n = 0.7: 1068 m³.
    QTest::newRow("handbook 1-7") << 0.3 << 8.0 << 0.7 << 72.0 << 20.0 << 1068.0;
    // 例1-9: α = 0.74, Q = 182.1 m³/min, t = 6.2 min, b = 8, n = 0.642: 202 m³.
    QTest::newRow("handbook 1-9") << 0.74 << 8.0 << 0.642 << 182.1 << 6.2 << 202.0;
}

void TestOldEstimates::throttleHandbookExamples() {
    QFETCH(double, alpha);
    QFETCH(double, b);
    QFETCH(double, n);
    QFETCH(double, Qi);
    QFETCH(double, t);
    QFETCH(double, printed);
    // The braces fill the inputs by position with five doubles, so swapping two of them would
    // still compile. Keep the order α, b, n, Qi, t.
    const OldEstimate estimate = oldThrottleEstimate({alpha, b, n, Qi, t});
    // The printed answers are whole cubic metres, so the estimate is rounded before comparing.
    QCOMPARE(std::round(estimate.volumeM3), printed);
}

void TestOldEstimates::separateExamples_data() {
    QTest::addColumn<double>("D");
    QTest::addColumn<double>("F");
    QTest::addColumn<double>("psi");
    QTest::addColumn<double>("beta");
    QTest::addColumn<double>("printed");

    // D in mm over F in hm² gives the factor 10: 10 × 8 × 5 × 0.95 × 1.5 = 570 m³. The next row is
    // 10 × 5 × 500 × 0.55 × 1.3 = 17875 m³.
    QTest::newRow("handbook 1-9, 初期雨水池") << 8.0 << 5.0 << 0.95 << 1.5 << 570.0;
    QTest::newRow("exam answer") << 5.0 << 500.0 << 0.55 << 1.3 << 17875.0;
}

void TestOldEstimates::separateExamples() {
    QFETCH(double, D);
    QFETCH(double, F);
    QFETCH(double, psi);
    QFETCH(double, beta);
    QFETCH(double, printed);
    const OldEstimate estimate = oldSeparateEstimate({D, beta}, F, psi);
    // The tolerance grows with the volume, so 570 and 17875 are held to the same relative
    // precision.
    QVERIFY(std::abs(estimate.volumeM3 - printed) < 1e-9 * printed);
    // A β of 1.5, the top of the range quoted in the combined test, gives no note here.
    QVERIFY(estimate.notes.isEmpty());
}

void TestOldEstimates::combined() {
    // 3600 × 0.5 h × (4 − 2) × 0.1 m³/s × 1.2 = 432 m³.
    const OldEstimate estimate = oldCombinedEstimate({0.5, 4, 2, 0.1, 1.2});
    QVERIFY(std::abs(estimate.volumeM3 - 432) < 1e-9);
    QVERIFY(estimate.formula.endsWith(QStringLiteral("= 432.0 m³")));
    // β 2 lies outside the old 1.1~1.5: said, and labelled, and still used.
    const OldEstimate outside = oldCombinedEstimate({0.5, 4, 2, 0.1, 2});
    QCOMPARE(outside.notes.size(), 1);
    QVERIFY(outside.notes[0].startsWith(QStringLiteral("β = 2 不在旧规范所给 1.1～1.5 之内")));
    // 3600 × 0.5 × (4 − 2) × 0.1 × 2 = 720 m³, so β went in as given and was not pulled back to
    // 1.5.
    QVERIFY(std::abs(outside.volumeM3 - 720) < 1e-9);
}

void TestOldEstimates::labelled() {
    QCOMPARE(
        oldSeparateEstimate({6, 1.2}, 1, 0.5).label,
        QStringLiteral(
            "GB 50014-2006（2016年版）第4.14.4A条，旧规范；现行标准为 GB 50014-2021 第5.14节与 GB 51174"));
    QVERIFY(oldCombinedEstimate({0.5, 4, 2, 0.1, 1.2}).label.contains(QStringLiteral("第4.14.4条，旧规范")));
    const OldEstimate throttle = oldThrottleEstimate({0.3, 8, 0.7, 72, 20});
    QVERIFY(throttle.label.contains(QStringLiteral("第4.14.5条，旧规范")));
    // The units differ between the formulas: this one takes 72 m³/min and 20 min, while the
    // combined one takes 0.1 m³/s and 0.5 h. The note must say so, as a mix-up would still give a
    // number.
    QVERIFY(throttle.notes.join(u'\n').contains(QStringLiteral("Qᵢ 以 m³/min 计、t 以 min 计")));
    // The form was fixed from the handbook's worked examples because its text of the formula is damaged;
    // nothing was read of the printed page, so the note claims nothing about it.
    QVERIFY(throttle.notes.join(u'\n').contains(QStringLiteral("所据手册文本中此式的正负号与括号不可辨认")));
    QVERIFY(!throttle.notes.join(u'\n').contains(QStringLiteral("印刷件")));
}

// The number picks the formula to call: 0 separate, 1 combined, 2 throttle.
void TestOldEstimates::refusals_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("message");
    QTest::newRow("D 0") << 0 << "调蓄量D应大于 0：0";
    // Here n is 2 and n₀ is 3, so the added interception n − n₀ would be −1 and the volume
    // negative.
    QTest::newRow("n not above n0") << 1 << "建成后截流倍数n应大于原截流倍数n₀：n = 2，n₀ = 3";
    QTest::newRow("alpha above 1") << 2 << "脱过系数α应在 0～1 之间：1.5";
}

void TestOldEstimates::refusals() {
    QFETCH(int, which);
    QFETCH(QString, message);
    try {
        // Each call has one bad value among inputs that are accepted elsewhere in these tests, so
        // the refusal can come from that value alone.
        if (which == 0)
            oldSeparateEstimate({0, 1.2}, 1, 0.5);
        else if (which == 1)
            oldCombinedEstimate({0.5, 2, 3, 0.1, 1.2});
        else
            oldThrottleEstimate({1.5, 8, 0.7, 72, 20});
        // Reached only when nothing was thrown; without it a missing refusal would pass unnoticed.
        QFAIL("no Error");
    } catch (const Error& error) {
        // Compares the whole message, including the value at fault.
        QCOMPARE(error.message(), message);
    }
}

QTEST_GUILESS_MAIN(TestOldEstimates)
#include "tst_oldestimates.moc"
