/*
 * Checks, without opening a dialog, how the three choices for a formula (type, style, logarithm)
 * become the number stored in the file and are read back from it. The same three indices decide
 * the preview texts around the input boxes. Most tests are tables: each _data() function supplies
 * rows to the test of the same name. The last test covers the message texts built from names the
 * user typed.
 */
#include "ui/edit/editingtexts.h"
#include "ui/edit/formulachoices.h"

#include <QtTest>

Q_DECLARE_METATYPE(FormulaChoices)

class TestFormulaChoices : public QObject {
    Q_OBJECT

private slots:
    // A code is the sum of three independent parts: 17, 34 or 50 for the type, 256 or 512 for the
    // style, 4096 or 8192 for the logarithm. The second row gives 8738, the third 4402.
    void typeCode_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("logarithm");
        QTest::addColumn<int>("code");
        QTest::newRow("q, style one, lg is 17 + 256 + 4096") << 0 << 0 << 0 << 4369;
        QTest::newRow("i mm/min, style two, ln") << 1 << 1 << 1 << 34 + 512 + 8192;
        QTest::newRow("i mm/h, style one, lg") << 2 << 0 << 0 << 50 + 256 + 4096;
    }
    void typeCode() {
        QFETCH(int, type);
        QFETCH(int, style);
        QFETCH(int, logarithm);
        QFETCH(int, code);
        QCOMPARE(formulaTypeCode({type, style, logarithm}), code);
        // Read back, the code gives the same choices.
        const FormulaChoices back = choicesForTypeCode(code, {});
        QCOMPARE(back.type, type);
        QCOMPARE(back.style, style);
        QCOMPARE(back.logarithm, logarithm);
    }

    void choicesKeepWhatMatchesNothing_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("logarithm");
        // The previous choices are i mm/min (1), style two (1), ln (1).
        QTest::newRow("no bits at all keep every list") << 0 << 1 << 1 << 1;
        // 50 is 32 + 16 + 2 and so contains both bits of 34 (32 + 2). Tested the other way round,
        // every mm/h formula would be read as mm/min.
        QTest::newRow("mm/h unit is read before mm/min") << 50 << 2 << 1 << 1;
        // 4352 has no unit bits, so the type stays 1 while style and logarithm both change to 0.
        QTest::newRow("style one and lg only") << 256 + 4096 << 1 << 0 << 0;
        // 1 is just half of 17; the 16 is missing, so it does not count as q.
        QTest::newRow("q symbol without its unit keeps the type") << 1 << 1 << 1 << 1;
    }
    void choicesKeepWhatMatchesNothing() {
        QFETCH(int, code);
        QFETCH(int, type);
        QFETCH(int, style);
        QFETCH(int, logarithm);
        const FormulaChoices choices = choicesForTypeCode(code, {1, 1, 1});
        QCOMPARE(choices.type, type);
        QCOMPARE(choices.style, style);
        QCOMPARE(choices.logarithm, logarithm);
    }

    void preview_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("logarithm");
        QTest::addColumn<QStringList>("texts"); // symbol, left, right, log, a1, c
        QTest::addColumn<bool>("tooltips");
        QTest::newRow("q style one lg")
            << 0 << 0 << 0 << QStringList{"q=", "(1+", ")", "lgP", "167A1", "C"} << true;
        // In style two the second box holds the whole product, hence its longer name; the i
        // formulas keep the plain C.
        QTest::newRow("q style two names 167A1C")
            << 0 << 1 << 0 << QStringList{"q=", " + ", "", "lgP", "167A1", "167A1C"} << true;
        QTest::newRow("i mm/min style two keeps C and the tooltips")
            << 1 << 1 << 1 << QStringList{"i=", " + ", "", "lnP", "A1", "C"} << false;
        QTest::newRow("i mm/h style one")
            << 2 << 0 << 1 << QStringList{"i=", "(1+", ")", "lnP", "A1", "C"} << false;
    }
    // The six texts are compared as one list, in the order given at the "texts" column.
    void preview() {
        QFETCH(int, type);
        QFETCH(int, style);
        QFETCH(int, logarithm);
        QFETCH(QStringList, texts);
        QFETCH(bool, tooltips);
        const PreviewTexts preview = previewTexts({type, style, logarithm});
        QCOMPARE((QStringList{preview.symbol, preview.leftBracket, preview.rightBracket, preview.logarithm,
                              preview.a1Placeholder, preview.cPlaceholder}),
                 texts);
        QCOMPARE(preview.changesTooltips, tooltips);
    }

    // The title "公式一 %2" must come out unchanged. With one arg() call after another, a later value
    // would be put in place of its %2.
    void texts() {
        QCOMPARE(EditingTexts::checkFailed(QStringLiteral("[b]")),
                 QStringLiteral("出错：[b]数值有误，请检查！"));
        QCOMPARE(EditingTexts::confirmAttachmentRemoval(QStringLiteral("图.png")),
                 QStringLiteral("确认删除\"图.png\"吗？"));
        // A "%" in the texts is not taken for a place of the pattern.
        QCOMPARE(EditingTexts::confirmFormulaDeletion(QStringLiteral("北京"), QStringLiteral("北京"),
                                                      QStringLiteral("公式一 %2"), QStringLiteral("q=1")),
                 QStringLiteral("即将删除\"北京-北京 公式一 %2\"\nq=1\n是否确定？"));
    }
};

// No widgets are used, so the tests run without a display.
QTEST_GUILESS_MAIN(TestFormulaChoices)
#include "tst_formulachoices.moc"
