#include "core/error.h"
#include "dialogentries.h"
#include "dialogparts.h"
#include "fakeeditinghost.h"
#include "modaldriver.h"
#include "ui/edit/formulaediting.h"
#include "ui/edit/tformaddmodifyformula.h"
#include "ui/text/fontsetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {
const QString FileName = QStringLiteral("自定义暴雨强度公式.txt");

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray gbk(const QStringList& lines) {
    QStringEncoder encoder("GBK");
    return encoder.encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void confirm(QWidget* modal) {
    auto* dialog = qobject_cast<TFormAddModifyFormula*>(modal);
    QVERIFY(dialog);
    QTest::mouseClick(part<QPushButton>(dialog, "ButtonOK"), Qt::LeftButton);
}

// Answers the next message box with `which`, noting its caption and text.
void answer(QWidget* modal, QMessageBox::StandardButton which, QString* seen) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY(box);
    *seen = box->windowTitle() + QLatin1Char('|') + box->text();
    box->button(which)->click();
}
} // namespace

class TestFormulaEditing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFontSubstitutions(); }

    void init() {
        QVERIFY(m_folder.isValid());
        m_path = m_folder.filePath(FileName);
        QFile::remove(m_path);
        m_host = std::make_unique<FakeEditingHost>(m_path);
        m_shared.clear();
        m_sharedSources.clear();
        m_editing = std::make_unique<FormulaEditing>(
            *m_host, [this](const ShareEntries& entries, const QStringList& lines) {
                m_shared << entries.memo + QLatin1Char('|') + lines.join(QLatin1Char(';'));
                m_sharedSources << entries.source;
            });
    }
    void cleanup() {
        m_editing.reset();
        m_host.reset();
    }

    // A missing file: the first formula gets 50001, the file is created, and the new province and city are
    // selected with the new formula calculated.
    void firstFormulaCreatesTheFile() {
        openCatalogue();
        add({{" 广西 ", "南宁", " 2011", "0.811 ", "8", "0.711"}, {0, 0, 0}});
        QCOMPARE(readBytes(m_path), gbk({"50001|广西|南宁|4369|2011|0.811||8|0.711"}));
        // Reopened, then the clicks of the saved province, city and formula.
        QCOMPARE(m_host->calls,
                 (QStringList{"OpenCatalogue", "province 北京", "city 北京/北京", "calculate 1",
                              "province 广西", "city 广西/南宁", "calculate 50001", "city 广西/南宁",
                              "calculate 50001", "calculate 50001"}));
        QCOMPARE(m_host->current->id, QStringLiteral("50001"));
        QCOMPARE(m_host->provinces->currentItem()->text(), QStringLiteral("广西"));
        QVERIFY(m_host->errors.isEmpty());
        QCOMPARE(m_editing->dialog()->windowTitle(), QStringLiteral("添加"));
    }

    // Title, source and ranges typed in the dialog reach the file's optional fields and the formula shown.
    void titleSourceAndRangesAreSaved() {
        openCatalogue();
        onNextModal([](QWidget* modal) {
            part<QLineEdit>(modal, "EditFormulaTitle")->setText(QStringLiteral("南宁公式"));
            part<QLineEdit>(modal, "EditFormulaSourth")->setText(QStringLiteral("南住建〔2015〕号"));
            part<QLineEdit>(modal, "EditPeriodLow")->setText(QStringLiteral("2"));
            part<QLineEdit>(modal, "EditPeriodHigh")->setText(QStringLiteral("2"));
            enterAndConfirm(modal, {{"广西", "南宁", "2001", "0", "8", "0.711"}, {0, 0, 0}});
        });
        m_editing->buttonAddClick(AddFormulaTag);
        QCOMPARE(splitLines(),
                 QStringList{"50001|广西|南宁|4369|2001|0||8|0.711|南住建〔2015〕号|P=2|南宁公式"});
        QCOMPARE((QStringList{m_host->current->A_title, m_host->current->A_validity}),
                 (QStringList{"南宁公式", "P=2"}));
    }

    void idsAreNotReusedWhileALineCarriesThem() {
        writeBytes(m_path,
                   gbk({"// 注释", "50001|广西|南宁|4369|1|2||3|4", "0|1", "50003|广西|南宁|4369|1|2||3|4"}));
        openCatalogue();
        add({{"广西", "桂林", "9", "8", "7", "6"}, {0, 0, 0}});
        QCOMPARE(splitLines().last(), QStringLiteral("50002|广西|桂林|4369|9|8||7|6"));
        QCOMPARE(m_host->current->id, QStringLiteral("50002"));
    }

    // Style two stores the second coefficient in the a1c field; the add dialog starts from empty boxes.
    void addInStyleTwoFillsTheOtherField() {
        openCatalogue();
        add({{"广西", "南宁", "1", "2", "3", "4"}, {1, 1, 1}});
        onNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TFormAddModifyFormula*>(modal);
            QVERIFY(part<QLineEdit>(dialog, "Edit_a1_1")->text().isEmpty());
            QCOMPARE(part<QComboBox>(dialog, "ComboBoxType_YangShi")->currentIndex(), 0);
            dialog->reject();
        });
        m_editing->buttonAddClick(AddFormulaTag);
        QCOMPARE(splitLines(), QStringList{"50001|广西|南宁|8738|1||2|3|4"});
    }

    // A catalogue formula modified: the user line carries its id and title and shows last, marked as the
    // user's change.
    void modifyingACatalogueFormula() {
        openCatalogue();
        m_host->choose(QStringLiteral("北京"), QStringLiteral("北京"), 0);
        onNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TFormAddModifyFormula*>(modal);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("修改"));
            QVERIFY(!part<QLineEdit>(dialog, "EditProvince")->isEnabled());
            QCOMPARE(part<QLineEdit>(dialog, "EditCity")->text(), QStringLiteral("北京"));
            QCOMPARE(part<QLineEdit>(dialog, "Edit_a1_1")->text(), QStringLiteral("2011"));
            part<QLineEdit>(dialog, "Edit_a1_1")->setText(QStringLiteral("2100"));
            confirm(modal);
        });
        m_editing->buttonAddClick(ModifyFormulaTag);
        QCOMPARE(splitLines(), QStringList{"1|北京|北京|4369|2100|0.811||8|0.711|||北京公式"});
        QCOMPARE(m_host->chooser->count(), 2);
        QCOMPARE(m_host->chooser->currentIndex(), 1);
        QCOMPARE(m_host->current->A_title, QStringLiteral("北京公式"));
        QVERIFY(m_host->current->userModified);
        QCOMPARE(m_host->current->a1, QStringLiteral("2100"));
    }

    // An i formula in mm/h, style two, ln opens with those choices and is written back with the same code.
    void modifyingAnMmPerHourFormulaUnchanged() {
        openCatalogue();
        m_host->choose(QStringLiteral("上海"), QStringLiteral("上海"), 0);
        onNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TFormAddModifyFormula*>(modal);
            QCOMPARE(part<QComboBox>(dialog, "ComboBoxType_DanWei")->currentText(),
                     QStringLiteral("暴雨强度 i (mm/h)"));
            QCOMPARE(part<QComboBox>(dialog, "ComboBoxType_YangShi")->currentText(),
                     QStringLiteral("样式二"));
            QCOMPARE(part<QComboBox>(dialog, "ComboBoxType_DuiShu")->currentText(), QStringLiteral("   ln"));
            QCOMPARE(part<QLineEdit>(dialog, "Edit_c_1")->text(), QStringLiteral("25")); // a1c in style two
            confirm(modal);
        });
        m_editing->buttonAddClick(ModifyFormulaTag);
        QCOMPARE(splitLines(), QStringList{"10|上海|上海|8754|30||25|10|0.7|||小时式"});
    }

    void modifyingTwiceThenDeletingRemovesAllThreeLines() {
        writeBytes(m_path, gbk({"// 我的公式", "50001|广西|南宁|4369|1|2||3|4"}));
        openCatalogue();
        m_host->choose(QStringLiteral("广西"), QStringLiteral("南宁"), 0);
        for (const QString& a1 : {QStringLiteral("5"), QStringLiteral("6")}) {
            add({{"", "", a1, "2", "3", "4"}, {0, 0, 0}}, ModifyFormulaTag);
            QCOMPARE(m_host->current->a1, a1); // the last line of the id is in force
        }
        QCOMPARE(splitLines().size(), 4);
        QString asked;
        onNextModal([&asked](QWidget* modal) { answer(modal, QMessageBox::Ok, &asked); });
        m_editing->Menu_DelCurrentFormulaClick();
        QVERIFY(asked.startsWith(QStringLiteral("确认|即将删除\"广西-南宁 公式1 自定义\"\n")));
        QCOMPARE(splitLines(), QStringList{"// 我的公式"});
        QCOMPARE(m_host->calls.last(), QStringLiteral("province 广西"));
        QCOMPARE(m_host->cities->count(), 0); // the city had no other formula
    }

    void deletingTwoCatalogueFormulasListsBothIds() {
        writeBytes(m_path, gbk({"50001|广西|南宁|4369|1|2||3|4"}));
        openCatalogue();
        for (int round = 0; round < 2; ++round) {
            m_host->choose(QStringLiteral("北京"), QStringLiteral("北京"), 0);
            onNextModal([](QWidget* modal) {
                QString seen;
                answer(modal, QMessageBox::Ok, &seen);
            });
            m_editing->Menu_DelCurrentFormulaClick();
        }
        QCOMPARE(splitLines(), (QStringList{"50001|广西|南宁|4369|1|2||3|4", "0|1|2"}));
        QCOMPARE(m_host->cities->count(), 0);
    }

    void cancelChangesNothing() {
        writeBytes(m_path, gbk({"50001|广西|南宁|4369|1|2||3|4"}));
        const QByteArray before = readBytes(m_path);
        openCatalogue();
        m_host->choose(QStringLiteral("北京"), QStringLiteral("北京"), 0);
        onNextModal([](QWidget* modal) {
            QString seen;
            answer(modal, QMessageBox::Cancel, &seen);
        });
        m_editing->Menu_DelCurrentFormulaClick();
        onNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        m_editing->buttonAddClick(AddFormulaTag);
        QCOMPARE(readBytes(m_path), before);
        QVERIFY(m_host->calls.isEmpty());
    }

    // The scratch record of an automatic city has no id: nothing is deleted and the user is told why.
    void deletingAScratchFormulaExplains() {
        openCatalogue();
        m_host->current = &m_host->scratch;
        QString seen;
        onNextModal([&seen](QWidget* modal) { answer(modal, QMessageBox::Ok, &seen); });
        m_editing->Menu_DelCurrentFormulaClick();
        QVERIFY(seen.startsWith(QStringLiteral("信息|当前公式是按P-t自动计算得到的临时公式")));
        QVERIFY(!QFile::exists(m_path));
        QVERIFY(m_host->file.lines().isEmpty());
        // Modifying it does nothing either.
        m_editing->buttonAddClick(ModifyFormulaTag);
        QVERIFY(!m_editing->dialog());
    }

    // The file cannot be written (a plain file stands where its folder would be made): the error is shown,
    // the line stays in memory and goes out with the next write; the lists are not refreshed in between.
    void unwritableFileKeepsTheLine() {
        QTemporaryDir gone;
        const QString path = gone.filePath(QStringLiteral("sub/") + FileName);
        QFile blocker(gone.filePath(QStringLiteral("sub")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        m_host = std::make_unique<FakeEditingHost>(path);
        m_editing = std::make_unique<FormulaEditing>(*m_host);
        openCatalogue();
        add({{"广西", "南宁", "1", "2", "3", "4"}, {0, 0, 0}, true});
        QCOMPARE(m_host->errors.size(), 1);
        QVERIFY(m_host->errors.first().contains(path));
        QVERIFY(m_host->calls.isEmpty());
        QCOMPARE(m_host->file.lines(), QStringList{"50001|广西|南宁|4369|1|2||3|4"});
        QVERIFY(!QFile::exists(path));

        QVERIFY(blocker.remove());
        QVERIFY(QDir().mkpath(gone.filePath(QStringLiteral("sub"))));
        add({{"广西", "桂林", "5", "6", "7", "8"}, {0, 0, 0}});
        QCOMPARE(readBytes(path), gbk({"50001|广西|南宁|4369|1|2||3|4", "50002|广西|桂林|4369|5|6||7|8"}));
        QCOMPARE(m_host->current->id, QStringLiteral("50002"));
    }

    // A line whose id is not a number stops the addition before anything is appended.
    void malformedIdStopsTheAddition() {
        writeBytes(m_path, gbk({"x1|广西|南宁|4369|1|2||3|4"}));
        const QByteArray before = readBytes(m_path);
        m_host->file.load();
        add({{"广西", "南宁", "1", "2", "3", "4"}, {0, 0, 0}});
        QCOMPARE(m_host->errors.size(), 1);
        QVERIFY(m_host->errors.first().contains(QStringLiteral("x1")));
        QCOMPARE(m_host->file.lines().size(), 1);
        QCOMPARE(readBytes(m_path), before);
    }

    // The share runs after the save with the dialog's entries, before the refresh.
    void shareRunsAfterTheSave() {
        openCatalogue();
        onNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TFormAddModifyFormula*>(modal);
            part<QCheckBox>(dialog, "CheckBoxShare")->setChecked(true);
            part<QLineEdit>(dialog, "EditMemo")->setText(QStringLiteral("留言一"));
            enterAndConfirm(modal, {{"广西", "南宁", "1", "2", "3", "4"}, {0, 0, 0}, true});
        });
        m_editing->buttonAddClick(AddFormulaTag);
        QCOMPARE(m_shared, QStringList{QStringLiteral("留言一|50001|广西|南宁|4369|1|2||3|4")});
        add({{"广西", "南宁", "1", "2", "3", "4"}, {0, 0, 0}, false});
        QCOMPARE(m_shared.size(), 1);
    }

    // The dialog's balloon is the window's, shown for 1500 ms.
    void dialogBalloonIsTheWindows() {
        openCatalogue();
        onNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TFormAddModifyFormula*>(modal);
            part<QLineEdit>(dialog, "EditProvince")->setText(QStringLiteral("广西"));
            QTest::mouseClick(part<QPushButton>(dialog, "ButtonOK"), Qt::LeftButton);
            dialog->reject();
        });
        m_editing->buttonAddClick(AddFormulaTag);
        QCOMPARE(m_host->balloons, QStringList{QStringLiteral("出错：[市/地]数值有误，请检查！ (1500 ms)")});
    }

    // A character GBK lacks is named on its box and the dialog stays open: saved, the line could never be
    // written, and every later save would fail with it.
    void characterTheFileCannotHoldIsRefusedInTheDialog() {
        openCatalogue();
        onNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TFormAddModifyFormula*>(modal);
            enterAndConfirm(modal,
                            {{"广西", QStringLiteral("\U00020BB7野市"), "1", "2", "3", "4"}, {0, 0, 0}});
            QVERIFY(dialog->isVisible());
            dialog->reject();
        });
        m_editing->buttonAddClick(AddFormulaTag);
        QCOMPARE(m_host->balloons,
                 QStringList{QStringLiteral(
                     "出错：[市/地]中的字符“\U00020BB7”无法按GBK编码保存，请换用其他字符！ (1500 ms)")});
        QVERIFY(!QFile::exists(m_path));
        add({{"广西", "南宁", "1", "2", "3", "4"}, {0, 0, 0}});
        QCOMPARE(readBytes(m_path), gbk({"50001|广西|南宁|4369|1|2||3|4"}));
    }

    // A prefilled source the file cannot hold ("表😀.csv" as the table's name) is refused in the dialog, named
    // at its box: corrected there, the formula saves with the source as corrected.
    void unsavableSourceIsRefusedAndNotKept() {
        openCatalogue();
        TFormulaObject fitted;
        fitted.Formula_Type = 4369;
        fitted.a1 = QStringLiteral("30");
        fitted.c = QStringLiteral("0.5");
        fitted.b = QStringLiteral("10");
        fitted.n = QStringLiteral("0.7");
        fitted.A_source = QStringLiteral("由表\U0001F600.csv按最小二乘拟合");
        onNextModal([](QWidget* modal) {
            enterAndConfirm(modal, {{"广西", "柳州"}, {0, 0, 0}});
            QVERIFY(modal->isVisible());
            part<QLineEdit>(modal, "EditFormulaSourth")->setText(QStringLiteral("由表.csv按最小二乘拟合"));
            QTest::mouseClick(part<QPushButton>(modal, "ButtonOK"), Qt::LeftButton);
        });
        m_editing->addFormula(fitted);
        QCOMPARE(m_host->balloons,
                 QStringList{QStringLiteral(
                     "出错：[出处]中的字符“\U0001F600”无法按GBK编码保存，请换用其他字符！ (1500 ms)")});
        QVERIFY(m_host->errors.isEmpty());
        QCOMPARE(readBytes(m_path), gbk({"50001|广西|柳州|4369|30|0.5||10|0.7|由表.csv按最小二乘拟合"}));
    }

    // Another copy of the program saved a formula after this one read the file: adding here keeps its line
    // and takes the next id, and deleting here keeps it too.
    void anotherCopysSavedLinesAreKept() {
        writeBytes(m_path, gbk({"50001|广西|南宁|4369|1|2||3|4"}));
        openCatalogue();
        writeBytes(m_path, gbk({"50001|广西|南宁|4369|1|2||3|4", "50002|广西|桂林|4369|5|6||7|8"}));
        add({{"广西", "柳州", "9", "8", "7", "6"}, {0, 0, 0}});
        QCOMPARE(splitLines(), (QStringList{"50001|广西|南宁|4369|1|2||3|4", "50002|广西|桂林|4369|5|6||7|8",
                                            "50003|广西|柳州|4369|9|8||7|6"}));

        writeBytes(m_path, gbk({"50001|广西|南宁|4369|1|2||3|4", "50002|广西|桂林|4369|5|6||7|8",
                                "50003|广西|柳州|4369|9|8||7|6", "50004|广西|梧州|4369|1|1||1|1"}));
        m_host->choose(QStringLiteral("广西"), QStringLiteral("柳州"), 0);
        QString asked;
        onNextModal([&asked](QWidget* modal) { answer(modal, QMessageBox::Ok, &asked); });
        m_editing->Menu_DelCurrentFormulaClick();
        QCOMPARE(splitLines(), (QStringList{"50001|广西|南宁|4369|1|2||3|4", "50002|广西|桂林|4369|5|6||7|8",
                                            "50004|广西|梧州|4369|1|1||1|1"}));
        QVERIFY(m_host->errors.isEmpty());
    }

    // A hand edit left a byte GBK cannot decode and the file failed to read: the addition is refused and the
    // file left alone; once it is repaired, the next formula typed goes into it.
    void aRepairedFileTakesTheNextFormula() {
        writeBytes(m_path, gbk({"50001|广西|南宁|4369|1|2||3|4"}));
        openCatalogue();
        const QByteArray damaged = gbk({"50001|广西|南宁|4369|1|2||3|4"}) + QByteArray("\x81");
        writeBytes(m_path, damaged);
        QVERIFY_THROWS_EXCEPTION(Error, m_host->file.load());
        add({{"广西", "桂林", "5", "6", "7", "8"}, {0, 0, 0}});
        QCOMPARE(m_host->errors.size(), 1);
        QCOMPARE(readBytes(m_path), damaged);

        writeBytes(m_path, gbk({"50001|广西|南宁|4369|1|2||3|4"}));
        add({{"广西", "桂林", "5", "6", "7", "8"}, {0, 0, 0}});
        QCOMPARE(m_host->errors.size(), 1);
        QCOMPARE(splitLines(),
                 (QStringList{"50001|广西|南宁|4369|1|2||3|4", "50002|广西|桂林|4369|5|6||7|8"}));
        QCOMPARE(m_host->current->id, QStringLiteral("50002"));
    }

    // A formula worked out elsewhere opens the add dialog filled in; the user names the place, and it is
    // saved under a new id, shared with its source when asked, and shown selected and calculated.
    void prefilledFormulaIsSavedAsAnAddition() {
        writeBytes(m_path, gbk({"50001|广西|南宁|4369|1|2||3|4"}));
        openCatalogue();
        m_host->choose(QStringLiteral("北京"), QStringLiteral("北京"), 0);
        TFormulaObject fitted;
        fitted.id = QStringLiteral("1"); // not kept: an addition takes a new id
        fitted.Formula_Type = 8754;
        fitted.a1 = QStringLiteral("30");
        fitted.a1c = QStringLiteral("25");
        fitted.b = QStringLiteral("10");
        fitted.n = QStringLiteral("0.7");
        fitted.A_title = QStringLiteral("拟合公式");
        fitted.A_source = QStringLiteral("按表拟合，平均绝对均方差0.02");
        QStringList shown;
        onNextModal([&shown](QWidget* modal) {
            shown << modal->windowTitle() << part<QComboBox>(modal, "ComboBoxType_DanWei")->currentText()
                  << part<QLineEdit>(modal, "Edit_c_1")->text()
                  << part<QLineEdit>(modal, "EditFormulaSourth")->text();
            enterAndConfirm(modal,
                            {{"广西", "柳州"}, qobject_cast<TFormAddModifyFormula*>(modal)->choices(), true});
        });
        m_editing->addFormula(fitted);
        QCOMPARE(shown, (QStringList{"添加", "暴雨强度 i (mm/h)", "25", fitted.A_source}));
        QCOMPARE(splitLines(),
                 (QStringList{"50001|广西|南宁|4369|1|2||3|4",
                              "50002|广西|柳州|8754|30||25|10|0.7|按表拟合，平均绝对均方差0.02"}));
        QCOMPARE(m_sharedSources, QStringList{fitted.A_source});
        QCOMPARE(m_host->current->id, QStringLiteral("50002"));
        QCOMPARE(m_host->calls.last(), QStringLiteral("calculate 50002"));
        QVERIFY(m_host->errors.isEmpty());
    }

    // Province and city can come with the formula; a cancelled prefilled dialog writes nothing, and the next
    // plain addition shows none of the prefill.
    void cancelledPrefillLeavesNothingBehind() {
        openCatalogue();
        TFormulaObject fitted;
        fitted.Formula_Type = 4369;
        fitted.a1 = QStringLiteral("2011");
        fitted.A_source = QStringLiteral("拟合");
        QStringList shown;
        onNextModal([&shown](QWidget* modal) {
            shown << part<QLineEdit>(modal, "EditProvince")->text()
                  << part<QLineEdit>(modal, "EditCity")->text()
                  << part<QLineEdit>(modal, "Edit_a1_1")->text();
            qobject_cast<QDialog*>(modal)->reject();
        });
        m_editing->addFormula(fitted, QStringLiteral("广西"), QStringLiteral("南宁"));
        QCOMPARE(shown, (QStringList{"广西", "南宁", "2011"}));
        QVERIFY(!QFile::exists(m_path));
        QVERIFY(m_host->calls.isEmpty());

        shown.clear();
        onNextModal([&shown](QWidget* modal) {
            for (const char* name : {"EditProvince", "Edit_a1_1", "EditFormulaSourth"})
                shown << part<QLineEdit>(modal, name)->text();
            qobject_cast<QDialog*>(modal)->reject();
        });
        m_editing->buttonAddClick(AddFormulaTag);
        QCOMPARE(shown, QStringList(3));
    }

private:
    void openCatalogue() {
        m_host->OpenCatalogue();
        m_host->calls.clear();
    }
    void add(const Entries& entries, int tag = AddFormulaTag) {
        onNextModal([entries](QWidget* modal) { enterAndConfirm(modal, entries); });
        m_editing->buttonAddClick(tag);
    }
    QStringList splitLines() const {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QString text = QStringDecoder("GBK").decode(file.readAll());
        QStringList lines = text.split(QStringLiteral("\r\n"));
        if (lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    QTemporaryDir m_folder;
    QString m_path;
    std::unique_ptr<FakeEditingHost> m_host;
    std::unique_ptr<FormulaEditing> m_editing;
    QStringList m_shared;
    QStringList m_sharedSources;
};

QTEST_MAIN(TestFormulaEditing)
#include "tst_formulaediting.moc"
