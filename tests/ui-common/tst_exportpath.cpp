/*
 * Table rows feed the string helpers one case at a time, while the folder memory is tested against
 * real temporary directories, because whether a folder exists decides which one is proposed. The
 * last test calls askExportFile, which blocks in a modal dialog, so a timer started beforehand
 * does the typing and clicking from inside the dialog's event loop. Each test builds its own
 * folders and widgets and the class holds no data, so the tests can run in any order.
 */
#include "ui/common/exportpath.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The save dialog every window asks through: the names and suffixes it works out, the folders it remembers,
// and the dialog itself driven once as a person would.
class TestExportPath : public QObject {
    Q_OBJECT

private slots:
    void suffixOfFilter_data();
    void suffixOfFilter();
    void fileNameFromLabel_data();
    void fileNameFromLabel();
    void blankNames_data();
    void blankNames();
    void startPath();
    void foldersPerKind();
    void foldersKeptByTheOutermostObject();
    void dialogProposesAddsSuffixAndAsksBeforeReplacing();
};

void TestExportPath::suffixOfFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("one pattern") << "CSV 文件 (*.csv)"
                                 << "csv";
    // The first pattern decides and comes back without star or dot: "(*.inp *.txt)" gives "inp",
    // so a name typed without extension becomes an .inp file.
    QTest::newRow("the first of two") << "SWMM 输入文本 (*.inp *.txt)"
                                      << "inp";
    QTest::newRow("picture type") << "位图文件 (*.bmp)"
                                  << "bmp";
    // A bare star names no extension, so the result is empty rather than "*".
    QTest::newRow("any file: none") << "所有文件 (*)"
                                    << "";
    QTest::newRow("no filter") << ""
                               << "";
}

void TestExportPath::suffixOfFilter() {
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QCOMPARE(filterSuffix(filter), suffix);
}

void TestExportPath::fileNameFromLabel_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("name");
    // Label and table name are joined by one space, then a dot and the suffix. Full-width brackets
    // and 、 stay as they are.
    QTest::newRow("city and formula") << "广东 深圳（东部流域和水系） 按P、t自动选择"
                                      << "强度表 H"
                                      << "广东 深圳（东部流域和水系） 按P、t自动选择 强度表 H.csv";
    QTest::newRow("refused characters") << "a/b\\c:d*e?f\"g<h>i|j"
                                        << "设计暴雨"
                                        << "a_b_c_d_e_f_g_h_i_j 设计暴雨.csv";
    // Outer spaces are dropped and the line end becomes a single space, so the label counts as "北京
    // 北京" before the table name is added.
    QTest::newRow("spaces and line ends run together") << "  北京\n北京  "
                                                       << "雨水管渠计算表"
                                                       << "北京 北京 雨水管渠计算表.csv";
    // An empty label must not leave a space at the front of the name.
    QTest::newRow("no label yet") << ""
                                  << "雨水管渠计算书"
                                  << "雨水管渠计算书.csv";
}

void TestExportPath::fileNameFromLabel() {
    QFETCH(QString, label);
    QFETCH(QString, what);
    QFETCH(QString, name);
    QCOMPARE(exportFileName(label, what, QStringLiteral("csv")), name);
}

void TestExportPath::blankNames_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("blank");
    // The check has to look at the part before the suffix: once ".csv" is added, a name of three
    // spaces is no longer an empty string.
    QTest::newRow("spaces before the added suffix") << "/x/   .csv" << true;
    QTest::newRow("only a suffix") << "/x/.csv" << true;
    QTest::newRow("spaces") << "/x/   " << true;
    QTest::newRow("a name") << "/x/a.csv" << false;
    // Only a name with nothing but spaces before its suffix is blank; the inner dot of "v1.2" and
    // the space after it do no harm.
    QTest::newRow("a name with spaces and dots") << "/x/v1.2 雨型.inp" << false;
}

void TestExportPath::blankNames() {
    QFETCH(QString, path);
    QFETCH(bool, blank);
    QCOMPARE(isBlankFileName(path), blank);
}

void TestExportPath::startPath() {
    // A bare file name is put into the folder; an absolute path, as in the second case, wins over
    // the folder.
    QCOMPARE(exportStartPath(QStringLiteral("/home/u/文档"), QStringLiteral("a.csv")),
             QStringLiteral("/home/u/文档/a.csv"));
    // A project saved before is proposed where it is.
    QCOMPARE(exportStartPath(QStringLiteral("/home/u/文档"), QStringLiteral("/srv/p/项目.json")),
             QStringLiteral("/srv/p/项目.json"));
}

void TestExportPath::foldersPerKind() {
    QTemporaryDir documents, first, second;
    // filePath only composes a path and creates nothing, so this default does not exist and has to
    // be skipped.
    const QString missing = documents.filePath(QStringLiteral("没有"));
    ExportFolders folders(nullptr, {missing, documents.path()});
    // Nothing saved yet: the first default that exists.
    QCOMPARE(folders.startFolder(ExportKind::Csv), documents.path());

    // remember takes the path of a file and keeps its folder. The file itself is not created here,
    // so only the folder has to exist.
    folders.remember(ExportKind::Csv, first.filePath(QStringLiteral("a.csv")));
    QCOMPARE(folders.startFolder(ExportKind::Csv), first.path());
    QCOMPARE(folders.startFolder(ExportKind::Pdf), first.path()); // no folder of its own: the last one

    folders.remember(ExportKind::Pdf, second.filePath(QStringLiteral("b.pdf")));
    QCOMPARE(folders.startFolder(ExportKind::Csv), first.path());
    QCOMPARE(folders.startFolder(ExportKind::Pdf), second.path());
    // Xlsx has no folder of its own and follows the latest one remembered, which has moved from
    // first to second.
    QCOMPARE(folders.startFolder(ExportKind::Xlsx), second.path());

    // A folder removed since is passed over.
    QVERIFY(second.remove());
    // Both the Pdf folder and the last one used were second, now gone, so the search falls through
    // to the defaults. Csv still has first.
    QCOMPARE(folders.startFolder(ExportKind::Pdf), documents.path());
    QCOMPARE(folders.startFolder(ExportKind::Csv), first.path());
}

void TestExportPath::foldersKeptByTheOutermostObject() {
    QWidget main;
    // Qt::Window makes this a window of its own although main stays its parent. The search must
    // therefore follow the parents past it: stopping at the nearest window would give each window
    // a memory of its own.
    auto* window = new QWidget(&main, Qt::Window);
    auto* button = new QPushButton(window);
    ExportFolders& folders = ExportFolders::of(button);
    QCOMPARE(&ExportFolders::of(window), &folders);
    QCOMPARE(&ExportFolders::of(&main), &folders);
    // Being a child of main, the memory outlives the inner window, and the reference stays valid
    // after the delete below.
    QCOMPARE(folders.parent(), &main);
    // A window closed and opened anew finds what the last one remembered.
    QTemporaryDir folder;
    folders.remember(ExportKind::SwmmInput, folder.filePath(QStringLiteral("a.inp")));
    delete window;
    QCOMPARE(ExportFolders::of(new QWidget(&main, Qt::Window)).startFolder(ExportKind::SwmmInput),
             folder.path());
}

// Qt's own dialog, in the kind's folder with the proposed name and type; a name typed without extension
// gets the type's before the dialog asks about replacing a file.
void TestExportPath::dialogProposesAddsSuffixAndAsksBeforeReplacing() {
    QTemporaryDir folder;
    QFile existing(folder.filePath(QStringLiteral("gauge.inp")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    QWidget window;
    // Declared after its parent, so it is destroyed first and leaves the parent's child list. The
    // other way round, window would delete an object that lives on the stack.
    ExportFolders folders(&window, {folder.path()});
    // The 1 is an index into the filter list, counted from zero: the SwmmInput filter is the one
    // preselected.
    const ExportRequest request{ExportKind::SwmmInput,
                                QStringLiteral("导出设计暴雨"),
                                {exportFilter(ExportKind::Csv), exportFilter(ExportKind::SwmmInput)},
                                1,
                                QStringLiteral("北京 设计暴雨.inp")};
    QString directory, proposed, filter, question;
    // Has to be started before askExportFile, which does not return until the dialog is closed.
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // A native dialog has no Qt widgets inside, and the search for the name edit below would
        // find nothing.
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        directory = dialog->directory().absolutePath();
        filter = dialog->selectedNameFilter();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        proposed = name->text();
        // Queued before Return is pressed, because the key click opens the question and does not
        // come back until the box is answered.
        QTimer::singleShot(200, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            question = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        name->setText(QStringLiteral("gauge"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    const ExportChoice choice = askExportFile(&window, folders, request);
    QCOMPARE(directory, QDir(folder.path()).absolutePath());
    QCOMPARE(proposed, QStringLiteral("北京 设计暴雨.inp"));
    QCOMPARE(filter, exportFilter(ExportKind::SwmmInput));
    // Only gauge.inp exists, not "gauge", so the question alone proves that the suffix was added
    // before the check for an existing file.
    QVERIFY2(question.contains(QStringLiteral("gauge.inp")), qPrintable(question));
    QCOMPARE(choice.path, folder.filePath(QStringLiteral("gauge.inp")));
    QCOMPARE(choice.filter, 1);
    // askExportFile itself remembers the folder of the accepted file; the test never calls
    // remember.
    QCOMPARE(folders.startFolder(ExportKind::SwmmInput), QDir(folder.path()).absolutePath());
}

QTEST_MAIN(TestExportPath)
#include "tst_exportpath.moc"
