/*
 * Covers comparison in the table window: the formula shown above comes first as the reference, and
 * the formulas added to the list follow it. Formulas are chosen and added by button, then the
 * joined tables, curve names, legend, file name or workbook sheets are checked. A formula both
 * shown and listed counts once. sheetNames reads a workbook back with Python, so sheet names are
 * checked in the file itself.
 */
#include "tst_tableswindow.h"

#include "fakeformulacatalogue.h"
#include "shownlegend.h"
#include "ui/common/formulachooser.h"
#include "ui/tables/idfchart.h"
#include "ui/tables/tformintensitytable.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

void TestTablesWindow::comparison() {
    TFormIntensityTable window(m_catalogue);
    window.choose("省", "乙市", 0);
    QTest::mouseClick(child<QPushButton>(window, "ButtonAddCompare"), Qt::LeftButton);
    window.choose("省", "甲市", 0);
    QCOMPARE(window.comparison().tables.size(), 2);
    auto* shown = child<QComboBox>(window, "ComboBoxShown");
    QCOMPARE(shown->count(), 3); // each table, then the difference to the first
    shown->setCurrentIndex(2);
    const TableComparison& comparison = window.comparison();
    // Model column 2 is the second P (column 0 holds t).
    const double first = *comparison.tables[0].cell(1, 1).q;
    const double second = *comparison.tables[1].cell(1, 1).q;
    // The difference is in percent of the reference, here 甲: first = 200 and second = 210 would
    // show (210 - 200) / 200 · 100 = 5.00.
    QCOMPARE(window.model().index(1, 2).data().toString(),
             QString::number((second - first) / first * 100, 'f', 2));
    QCOMPARE(window.chartView().curveNames(),
             (QStringList{comparison.tables[0].label, comparison.tables[1].label}));
    QVERIFY(window.defaultFileName("强度表", "csv").contains(QStringLiteral("等2个对比")));

    // Six in all, each once.
    for (const char* city : {"丁市", "戊市", "己市"})
        m_catalogue.add("省", city, 4386, "12", "0.7", "9", "0.7", city);
    // The new cities entered the catalogue after the window was built, and choose still has to
    // find them. 乙 is listed already, so these four make five; 己, shown next as the reference, is
    // the sixth table.
    for (const char* city : {"甲市", "丙市", "丁市", "戊市"}) {
        window.choose("省", city, 0);
        QTest::mouseClick(child<QPushButton>(window, "ButtonAddCompare"), Qt::LeftButton);
    }
    window.choose("省", "己市", 0);
    // Six tables are reached, so this add is refused with a message and the count stays at six;
    // removing one listed formula then leaves five.
    QTest::mouseClick(child<QPushButton>(window, "ButtonAddCompare"), Qt::LeftButton);
    QCOMPARE(window.comparison().tables.size(), 6);
    QCOMPARE(child<QLabel>(window, "LabelError")->text(), QStringLiteral("最多对比 6 个公式或城市"));
    QTest::mouseClick(child<QPushButton>(window, "ButtonRemoveCompare"), Qt::LeftButton);
    QCOMPARE(window.comparison().tables.size(), 5);
}

namespace {
// Returns the sheet names in workbook order. If Python fails or prints nothing the list is empty,
// and the caller's check fails rather than this helper.
QStringList sheetNames(const QString& xlsx) {
    QProcess python;
    // With -c the path after the script arrives as sys.argv[1]. json.dumps writes non-ASCII
    // characters as escapes, so the Chinese names do not depend on the locale's encoding.
    python.start("/usr/bin/python3", {"-c",
                                      "import sys, json, openpyxl\n"
                                      "print(json.dumps(openpyxl.load_workbook(sys.argv[1]).sheetnames))",
                                      xlsx});
    python.waitForFinished(30000);
    QStringList names;
    for (const QJsonValue& name : QJsonDocument::fromJson(python.readAllStandardOutput()).array())
        names << name.toString();
    return names;
}
} // namespace

// The one shown is the reference: adding it, or one already added, compares nothing twice.
void TestTablesWindow::aFormulaIsComparedOnce() {
    TFormIntensityTable window(m_catalogue);
    window.choose("省", "甲市", 0);
    auto* add = child<QPushButton>(window, "ButtonAddCompare");
    auto* error = child<QLabel>(window, "LabelError");
    // The shown formula may be listed, but it is already the reference, so there is still one
    // table and the label says so. The second click finds it in the list and adds nothing.
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(window.comparison().tables.size(), 1);
    QVERIFY(error->text().contains(QStringLiteral("即上面所选公式")));
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(error->text(), QStringLiteral("省 甲市 公式一 甲 t≤120 已在对比中"));
    QCOMPARE(child<QListWidget>(window, "ListCompare")->count(), 1);

    window.choose("省", "乙市", 0);
    QTest::mouseClick(add, Qt::LeftButton); // now both are listed, and 乙 is shown above
    QCOMPARE(window.comparison().tables.size(), 2);
    // The order follows the choice, not the list: 乙 is shown, so it leads although 甲 was added
    // first.
    QCOMPARE(window.chartView().curveNames(), (QStringList{"省 乙市 公式一 乙", "省 甲市 公式一 甲 t≤120"}));
    auto* shown = child<QComboBox>(window, "ComboBoxShown");
    QCOMPARE(shown->count(), 3);
    QCOMPARE(shown->itemText(2), QStringLiteral("相对差 (%)：省 甲市 公式一 甲 t≤120 对 省 乙市 公式一 乙"));
    QVERIFY(window.defaultFileName("强度表", "csv").contains(QStringLiteral("等2个对比")));

    QTemporaryDir folder;
    window.exportXlsx(folder.filePath("t.xlsx"));
    // One sheet for each table, then one for the difference of each table after the first: 2 + 1
    // here.
    QCOMPARE(sheetNames(folder.filePath("t.xlsx")),
             (QStringList{"省 乙市 公式一 乙", "省 甲市 公式一 甲 t≤120", "相对差 2"}));
}

// Three formulas of one city and one of its other district: names alike for their first 20 characters.
void TestTablesWindow::longAlikeNamesStayApart() {
    const QString province = QStringLiteral("广东");
    const QString middle = QStringLiteral("深圳（中部流域和水系）");
    const QString east = QStringLiteral("深圳（东部流域和水系）");
    for (const char* title : {"2015年修订 单一重现期 短历时", "2015年修订 单一重现期 长历时"})
        m_catalogue.add(province, middle, 4369, "2011", "0.811", "8", "0.711", title);
    m_catalogue.add(province, east, 4369, "2011", "0.811", "8", "0.711", "2015年修订 单一重现期 短历时");
    TFormIntensityTable window(m_catalogue);
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The two entries of one city are told apart as 公式一 and 公式二. The eastern one is chosen last
    // and so becomes table 0, which fixes the order in differs below.
    for (int entry : {0, 1}) {
        window.choose(province, middle, entry);
        QTest::mouseClick(child<QPushButton>(window, "ButtonAddCompare"), Qt::LeftButton);
    }
    window.choose(province, east, 0);
    QCOMPARE(window.comparison().tables.size(), 3);
    // Lets pending layout run before the legend and plot geometry are read.
    QApplication::processEvents();

    // What each name must keep: where it parts from the others.
    const QList<QStringList> differs{{"东部"}, {"中部", "公式一"}, {"中部", "公式二"}};
    auto keeps = [&differs](const QString& text, qsizetype i) {
        return std::all_of(differs[i].begin(), differs[i].end(),
                           [&text](const QString& part) { return text.contains(part); });
    };
    QChart* chart = window.chartView().chart();
    const QStringList legend = shownLegend(chart);
    QCOMPARE(legend.size(), 3);
    for (qsizetype i = 0; i < legend.size(); ++i) {
        QString text = legend[i];
        // A wrapped entry carries line breaks that could split a part looked for, so they are
        // taken out of this copy; the uniqueness check below uses the text with them.
        text.remove(QChar::LineSeparator).remove(u'\n');
        QVERIFY2(!text.endsWith(QStringLiteral("...")), qPrintable(text)); // not cut again by the chart
        QVERIFY2(keeps(text, i), qPrintable(text));
        QCOMPARE(legend.count(legend[i]), 1);
    }
    // The legend stays within the chart, beside the curves.
    QVERIFY(chart->rect().contains(chart->legend()->geometry()));
    QVERIFY(chart->plotArea().right() <= chart->legend()->geometry().left());

    // Hovering an entry names the curve in full.
    const QList<QLegendMarker*> markers = chart->legend()->markers();
    emit markers.first()->hovered(true);
    QVERIFY(child<QLabel>(window, "LabelHover")->text().startsWith(window.comparison().tables[0].label));

    // Sheet tabs hold 31 characters: each keeps what tells it apart.
    QTemporaryDir folder;
    window.exportXlsx(folder.filePath("t.xlsx"));
    const QStringList sheets = sheetNames(folder.filePath("t.xlsx"));
    QCOMPARE(sheets.size(), 5);
    // The five sheets are 3 tables and 2 differences; only the table sheets, which come first, are
    // checked for their names.
    for (qsizetype i = 0; i < 3; ++i) {
        QVERIFY2(sheets[i].size() <= 31, qPrintable(sheets[i]));
        QVERIFY2(keeps(sheets[i], i), qPrintable(sheets[i]));
    }
}
