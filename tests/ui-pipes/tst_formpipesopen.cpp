#include "calc/export/reporthtml.h"
#include "calc/pipes/pipecsv.h"
#include "calc/pipes/piperesulttable.h"
#include "fakeformulacatalogue.h"
#include "pipedialoganswers.h"
#include "ui/pipes/pipeprofilechart.h"
#include "ui/pipes/pipetablemodel.h"
#include "ui/pipes/tformpipes.h"

#include <QChart>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// 打开项目… and 打开管网CSV… replace the worksheet: the question of closing comes first.
class TestFormPipesOpen : public QObject {
    Q_OBJECT

private slots:
    void init();
    void openAsksBeforeReplacingChanges_data();
    void openAsksBeforeReplacingChanges();
    void titleBlockLastsWithTheProject();

    void profilePathLastsWithTheProject();

private:
    void setText(TFormPipes& form, const char* name, const QString& text);
    void openElevatedNetwork(TFormPipes& form, const QString& path);

    FakeFormulaCatalogue m_catalogue;
};

void TestFormPipesOpen::init() {
    m_catalogue = FakeFormulaCatalogue();
    m_catalogue.add("测试省", "测试市", 4369, "2011", "0.811", "8", "0.711", "例题公式");
}

void TestFormPipesOpen::setText(TFormPipes& form, const char* name, const QString& text) {
    auto* edit = form.findChild<QLineEdit*>(QLatin1String(name));
    QVERIFY(edit);
    edit->setText(text);
}

// A network with elevations along the whole path, for the profile the window draws and the 计算书 prints,
// written to `path` and opened on the test formula at P 3; two heads, A and B, join at C.
void TestFormPipesOpen::openElevatedNetwork(TFormPipes& form, const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("id,to,area_ha,psi,length_m,slope,ground_up,ground_down,invert_up,invert_down,n,t1_min\n"
               "A,C,2.0,0.6,120,0.004,12.5,12.2,10.1,9.62,0.013,10\n"
               "B,C,1.5,0.6,90,0.005,12.4,12.2,10.0,9.55,0.013,8\n"
               "C,D,1.0,0.5,150,0.003,12.2,12.0,9.2,8.75,0.013,\n"
               "D,,,,100,0.02,12.0,11.5,8.7,6.7,0.013,\n");
    file.close();
    form.choose("测试省", "测试市", 0);
    setText(form, "EditP", "3");
    setText(form, "EditSeries", "300,400,500,600,800,1000");
    form.openNetwork(path);
}

void TestFormPipesOpen::openAsksBeforeReplacingChanges_data() {
    QTest::addColumn<QString>("command"); // the button that opens a file
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("button"); // the answer; empty: no question expected
    QTest::addColumn<bool>("saveDialogAnswered");
    QTest::addColumn<bool>("opened");

    for (const char* command : {"ButtonOpenProject", "ButtonOpenNetwork"}) {
        const QString name = QString::fromLatin1(command);
        QTest::addRow("%s, not edited", command) << name << false << "" << false << true;
        QTest::addRow("%s, edited, 取消", command) << name << true << "ButtonCancel" << false << false;
        QTest::addRow("%s, edited, 不保存", command) << name << true << "ButtonDiscard" << false << true;
        QTest::addRow("%s, edited, 保存", command) << name << true << "ButtonSave" << true << true;
        QTest::addRow("%s, edited, 保存, file dialog cancelled", command)
            << name << true << "ButtonSave" << false << false;
    }
}

// A file opened in place of the worksheet asks first, as closing does: 取消, or a 保存 not done, keeps the
// worksheet with its changes and opens nothing; 保存 writes them before the file is opened.
void TestFormPipesOpen::openAsksBeforeReplacingChanges() {
    QFETCH(QString, command);
    QFETCH(bool, edited);
    QFETCH(QString, button);
    QFETCH(bool, saveDialogAnswered);
    QFETCH(bool, opened);
    QTemporaryDir folder;
    const auto write = [](const QString& path, const QString& text) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    };
    // Two segments to open, where the worksheet has four.
    const QString shortNetwork = QStringLiteral("id,to,area_ha,psi,surfaces,length_m,slope,n,t1_min\n"
                                                "A,B,2.0,0.6,,120,0.004,0.013,10\n"
                                                "B,,,,,100,0.02,0.013,\n");
    QString file = folder.filePath("other.csv");
    write(file, shortNetwork);
    if (command == u"ButtonOpenProject") {
        TFormPipes other(m_catalogue);
        other.choose("测试省", "测试市", 0);
        other.openNetwork(file);
        setText(other, "EditP", "3");
        file = folder.filePath("other.json");
        other.saveProject(file);
    }
    write(folder.filePath("first.csv"), QString(Network).replace(u'\t', u','));
    TFormPipes form(m_catalogue);
    form.choose("测试省", "测试市", 0);
    setText(form, "EditP", "3");
    form.openNetwork(folder.filePath("first.csv")); // no project file yet: 保存 asks for one
    QVERIFY(!form.isModified());
    if (edited)
        QVERIFY(
            form.model().setData(form.model().index(0, int(PipeInputColumn::LengthM)), "125", Qt::EditRole));
    form.show();
    DialogAnswers answers;
    answers.button = button;
    const QString saved = folder.filePath("saved.json");
    if (button == u"ButtonSave")
        answers.fileNames << (saveDialogAnswered ? saved : QString());
    answers.fileNames << file;
    form.findChild<QPushButton*>(command)->click();
    QCOMPARE(answers.question, button.isEmpty() ? QString() : QStringLiteral("保存对管渠表的修改吗？"));
    QCOMPARE(answers.fileDialogs, int(button == u"ButtonSave") + int(opened));
    QCOMPARE(form.model().rowCount(), opened ? 2 : 4);
    QCOMPARE(form.isModified(), !opened);
    if (!opened)
        QCOMPARE(form.model().rows()[0][int(PipeInputColumn::LengthM)], QStringLiteral("125"));
    QCOMPARE(QFileInfo::exists(saved), saveDialogAnswered);
    if (saveDialogAnswered) {
        TFormPipes reopened(m_catalogue);
        reopened.openProject(saved);
        QCOMPARE(reopened.model().rows()[0][int(PipeInputColumn::LengthM)], QStringLiteral("125"));
    }
}

// 标题栏… is entered once: a change to save, kept in the project, printed on the Word 计算书 of the
// project opened again; a project without one keeps the block last entered.
void TestFormPipesOpen::titleBlockLastsWithTheProject() {
    QTemporaryDir folder;
    const QString network = folder.filePath("first.csv");
    TFormPipes form(m_catalogue);
    openElevatedNetwork(form, network);
    form.show();
    QTimer fill;
    connect(&fill, &QTimer::timeout, this, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != u"DialogTitleBlock")
            return;
        dialog->findChild<QLineEdit*>("EditProject")->setText("滨河路雨水工程");
        dialog->findChild<QLineEdit*>("EditDesigner")->setText("张三");
        static_cast<QDialog*>(dialog)->accept();
    });
    fill.start(10);
    form.findChild<QPushButton*>("ButtonTitleBlock")->click();
    fill.stop();
    QVERIFY(form.isModified());
    const QString project = folder.filePath("project.json");
    form.saveProject(project);

    TFormPipes reopened(m_catalogue);
    reopened.openProject(project);
    reopened.show();
    const QString docx = folder.filePath("report.docx");
    QVERIFY2(reopened.view(), qPrintable(reopened.failure()));
    reopened.exportDocx(docx);
    QProcess unzip;
    unzip.start("unzip", {"-p", docx, "word/document.xml"});
    QVERIFY(unzip.waitForFinished(10000));
    const QString body = QString::fromUtf8(unzip.readAllStandardOutput());
    QVERIFY(body.contains(QStringLiteral("滨河路雨水工程")));
    QVERIFY(body.contains(QStringLiteral("张三")));
    unzip.start("unzip", {"-l", docx});
    QVERIFY(unzip.waitForFinished(10000));
    QVERIFY(
        QString::fromUtf8(unzip.readAllStandardOutput()).contains("word/media/image1.png")); // the profile

    // The PDF prints the same document: the block, every result cell, page numbers.
    const QString pdf = folder.filePath("report.pdf");
    reopened.exportPdf(pdf);
    QProcess pdftotext;
    pdftotext.start("pdftotext", {pdf, "-"});
    QVERIFY(pdftotext.waitForFinished(10000));
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput()).remove(u' ');
    QVERIFY(printed.contains(QStringLiteral("滨河路雨水工程")));
    const PipeSheetView& view = *reopened.view();
    for (const PipeSegmentResult& result : view.sheet.segments) {
        for (const auto column :
             {PipeResultColumn::Flow, PipeResultColumn::Intensity, PipeResultColumn::Velocity}) {
            const QString cell = pipeResultText(result, view.inputs[result.input], column);
            QVERIFY2(printed.contains(cell), qPrintable(cell));
        }
    }

    form.openNetwork(network); // no project: the block stays
    form.exportDocx(docx);
    unzip.start("unzip", {"-p", docx, "word/document.xml"});
    QVERIFY(unzip.waitForFinished(10000));
    QVERIFY(QString::fromUtf8(unzip.readAllStandardOutput()).contains(QStringLiteral("滨河路雨水工程")));
}

// The path picked in the 纵断面 tab is a change to save, kept in the project by segment id and picked again
// when it opens; a segment no longer in the network gives the main path and a note saying so.
void TestFormPipesOpen::profilePathLastsWithTheProject() {
    QTemporaryDir folder;
    const QString network = folder.filePath("first.csv");
    TFormPipes form(m_catalogue);
    openElevatedNetwork(form, network);
    QVERIFY2(form.view(), qPrintable(form.failure()));
    QVERIFY(!form.isModified());
    auto* path = form.findChild<QComboBox*>("ComboProfilePath");
    path->setCurrentIndex(path->findData(QStringLiteral("B")));
    QVERIFY(form.isModified());
    const QString project = folder.filePath("project.json");
    form.saveProject(project);

    const auto titleOf = [](TFormPipes& window) {
        return window.findChild<PipeProfileChart*>("ChartProfile")->chart()->title();
    };
    const auto noteOf = [](TFormPipes& window) { return window.findChild<QLabel*>("LabelProfileNote"); };
    TFormPipes reopened(m_catalogue);
    reopened.openProject(project);
    reopened.show();
    QVERIFY2(reopened.view(), qPrintable(reopened.failure()));
    auto* reopenedPath = reopened.findChild<QComboBox*>("ComboProfilePath");
    QCOMPARE(reopenedPath->currentData().toString(), QStringLiteral("B"));
    QCOMPARE(titleOf(reopened), titleOf(form));
    QVERIFY2(titleOf(reopened).startsWith(QStringLiteral("所选路径纵断面：")), qPrintable(titleOf(reopened)));
    QVERIFY(!noteOf(reopened)->isVisible());
    QVERIFY(reopenedPath->width() <= reopenedPath->sizeHint().width()); // not stretched across the tab
    QVERIFY(reportHtml(reopened.reportDocument()).contains(QStringLiteral("所选路径纵断面")));
    QVERIFY(!reopened.isModified());

    // The file's segment renamed since (by hand, or another program): the main path, said to be.
    QFile file(project);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QCOMPARE(root.value("profile_through").toString(), QStringLiteral("B"));
    root.insert("profile_through", QStringLiteral("Y9"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(root).toJson());
    file.close();
    TFormPipes renamed(m_catalogue);
    renamed.openProject(project);
    renamed.show();
    QVERIFY2(renamed.view(), qPrintable(renamed.failure()));
    QCOMPARE(renamed.findChild<QComboBox*>("ComboProfilePath")->currentIndex(), 0);
    QVERIFY(titleOf(renamed).startsWith(QStringLiteral("主干管纵断面")));
    QVERIFY(noteOf(renamed)->isVisible());
    QCOMPARE(noteOf(renamed)->text(), QStringLiteral("管网中没有管段 Y9：显示主干管"));
    QVERIFY(!reportHtml(renamed.reportDocument()).contains(QStringLiteral("所选路径")));
    renamed.findChild<QComboBox*>("ComboProfilePath")->setCurrentIndex(1); // a pick of the user's ends it
    QVERIFY(!noteOf(renamed)->isVisible());
}

QTEST_MAIN(TestFormPipesOpen)
#include "tst_formpipesopen.moc"
