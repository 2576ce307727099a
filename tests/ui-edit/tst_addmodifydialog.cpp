/*
 * Works the add/modify formula dialog through its child controls, found by objectName, and checks
 * its texts, layout, error reports, share area and returned record. Before each test or data row,
 * init builds a new owner and dialog whose error callback appends to m_shown. Tests write the six
 * boxes with fill and read them with typedTexts, both in the order set by editBoxes. Where exec(),
 * a file dialog or a message box would block, onNextModal has to be armed first, because its timer
 * acts inside that nested loop.
 */
#include "dialogparts.h"
#include "modaldriver.h"
#include "ui/edit/tformaddmodifyformula.h"
#include "ui/text/fontsetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStringListModel>
#include <QtTest>

namespace {
// One error report from the dialog: the box it points at and the message. The box belongs to the
// dialog, so the pointer is good only within the same test.
struct Shown {
    QWidget* box = nullptr;
    QString text;
};

// Types the path into Qt's own file dialog and presses Return.
void chooseFile(QWidget* modal, const QString& path) {
    // A failed QVERIFY returns from this helper only, not from the test that armed it; the helper
    // has to return void for the macro to compile.
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    // This is the object name inside Qt's widget file dialog. A native platform dialog has no such
    // child, so the helper depends on Qt's own one being used.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
}

// Stores the title and text joined by a bar, as in 确认|确认删除..., so one comparison covers both. The
// text is taken before the click, because the click ends the message box.
void clickMessageButton(QWidget* modal, QMessageBox::StandardButton which, QString* text) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY(box);
    *text = box->windowTitle() + QLatin1Char('|') + box->text();
    box->button(which)->click();
}
} // namespace

class TestAddModifyDialog : public QObject {
    Q_OBJECT

private slots:
    // Runs once, ahead of the first init, so the substitutions are in place before any dialog is
    // built and measured.
    void initTestCase() { registerFontSubstitutions(); }

    // Runs before every test function and again for every data row, so no typed text, choice or
    // reported error carries over.
    void init() {
        m_owner = std::make_unique<QWidget>();
        m_owner->resize(460, 600);
        m_owner->show();
        m_shown.clear();
        // Reports are collected here instead of being shown, which lets a test count them and
        // compare box and message. The lambda captures this, so it can be used as long as the test
        // object lives.
        m_dialog = new TFormAddModifyFormula(m_owner.get(), [this](QWidget* box, const QString& text) {
            m_shown.append({box, text});
        });
    }
    // Releasing the owner is the whole teardown, as no test deletes m_dialog itself. The pointer
    // is stale from here until the next init.
    void cleanup() { m_owner.reset(); }

    void listsOfferExactlyTheirItems() {
        auto items = [](const QComboBox* box) {
            QStringList texts;
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
            return texts;
        };
        // Order matters as well as wording: setChoices and choices work with these positions, so
        // type 0 is q, 1 is mm/min and 2 is mm/h.
        QCOMPARE(items(part<QComboBox>(m_dialog, "ComboBoxType_DanWei")),
                 (QStringList{"暴雨强度 q (L/s·ha)", "暴雨强度 i (mm/min)", "暴雨强度 i (mm/h)"}));
        QCOMPARE(items(part<QComboBox>(m_dialog, "ComboBoxType_YangShi")), (QStringList{"样式一", "样式二"}));
        // The leading spaces are part of the expected item text.
        QCOMPARE(items(part<QComboBox>(m_dialog, "ComboBoxType_DuiShu")), (QStringList{"   lg", "   ln"}));
        for (const QComboBox* box : {part<QComboBox>(m_dialog, "ComboBoxType_DanWei"),
                                     part<QComboBox>(m_dialog, "ComboBoxType_YangShi"),
                                     part<QComboBox>(m_dialog, "ComboBoxType_DuiShu")}) {
            QVERIFY(!box->isEditable());
            QCOMPARE(box->currentIndex(), 0);
        }
        QCOMPARE(part<QCheckBox>(m_dialog, "CheckBoxShare")->text(), QStringLiteral("分享更健康"));
        QCOMPARE(part<QCheckBox>(m_dialog, "CheckBoxShare")->toolTip(), QStringLiteral("分享帮助更多的网友"));
        QCOMPARE(part<QPushButton>(m_dialog, "ButtonOK")->text(), QStringLiteral("确定"));
        QCOMPARE(part<QPushButton>(m_dialog, "ButtonCancle")->text(), QStringLiteral("取消"));
    }

    // The coefficient boxes stand where their values stand in the formula.
    void previewHasTheFormulasShape() {
        m_dialog->show();
        // Converts each position to dialog coordinates, so that controls with different parents
        // can be compared.
        auto at = [this](const QWidget* widget) { return widget->mapTo(m_dialog, QPoint(0, 0)); };
        auto label = [this](const char* name) {
            return m_dialog->findChild<QLabel*>(QString::fromLatin1(name));
        };
        const QPoint a1 = at(part<QLineEdit>(m_dialog, "Edit_a1_1"));
        const QPoint c = at(part<QLineEdit>(m_dialog, "Edit_c_1"));
        const QPoint b = at(part<QLineEdit>(m_dialog, "Edit_b_1"));
        const QPoint n = at(part<QLineEdit>(m_dialog, "Edit_n_1"));
        QCOMPARE(a1.y(), c.y());                                // one numerator row
        QVERIFY(a1.x() < at(label("Label_LeftBracket_1")).x()); // 167A1 (1+ C lgP )
        QVERIFY(at(label("Label_LeftBracket_1")).x() < c.x());
        QVERIFY(c.x() < at(label("Label_LGLN_1")).x());
        QVERIFY(at(label("Label_LGLN_1")).x() < at(label("Label_RightBracket_1")).x());
        // The top of b has to lie below the bottom edge of the first coefficient, which is its y
        // plus its height; comparing the two y values alone would accept overlapping boxes.
        QVERIFY(b.y() >
                a1.y() + part<QLineEdit>(m_dialog, "Edit_a1_1")->height()); // denominator under the numerator
        QVERIFY(n.x() > b.x() + part<QLineEdit>(m_dialog, "Edit_b_1")->width()); // exponent right of (t+b)
        // Widget y grows downwards, so a raised exponent has the smaller value.
        QVERIFY(n.y() < b.y());                                                  // and raised
        QVERIFY(at(label("Label_qi_1")).x() < a1.x());
        QCOMPARE(part<QLineEdit>(m_dialog, "Edit_a1_1")->width(), 80);
        QCOMPARE(part<QLineEdit>(m_dialog, "Edit_n_1")->width(), 68);
        QCOMPARE(part<QLineEdit>(m_dialog, "Edit_b_1")->alignment(), Qt::AlignCenter);
        QCOMPARE(part<QLineEdit>(m_dialog, "Edit_b_1")->placeholderText(), QStringLiteral("b"));
        QCOMPARE(part<QLineEdit>(m_dialog, "Edit_n_1")->placeholderText(), QStringLiteral("n"));
    }

    // Each row starts from a complete set and spoils one or two boxes. The type and style columns
    // decide the name in the message: the first coefficient is 167A1 for q and A1 for i, and the
    // second is 167A1C only for q in style two, otherwise C.
    void checkReportsTheFirstBlankBox_data() {
        QTest::addColumn<QStringList>("texts"); // province, city, a1, c, b, n
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("message");
        const QStringList full{"广西", "南宁", "2011", "0.811", "8", "0.711"};
        // Works on a copy of full, with indexes counted as in the texts column. For example,
        // without({2, 3}) empties both coefficients and keeps 广西, 南宁, 8 and 0.711; a second
        // argument replaces the empty text.
        auto without = [&](std::initializer_list<int> blanks, const QString& blank = QString()) {
            QStringList texts = full;
            for (int i : blanks)
                texts[i] = blank;
            return texts;
        };
        // Both the first and the last box are empty, so the row fails if checking starts anywhere
        // but at the province.
        QTest::newRow("province first") << without({0, 5}) << 0 << 0 << "EditProvince"
                                        << "出错：[省/直辖市]数值有误，请检查！";
        QTest::newRow("blanks and a tab count as empty")
            << without({1}, QStringLiteral("  \t ")) << 0 << 0 << "EditCity"
            << "出错：[市/地]数值有误，请检查！";
        QTest::newRow("q first coefficient") << without({2, 3}) << 0 << 0 << "Edit_a1_1"
                                             << "出错：[167A1]数值有误，请检查！";
        QTest::newRow("i first coefficient") << without({2}) << 1 << 0 << "Edit_a1_1"
                                             << "出错：[A1]数值有误，请检查！";
        // Boxes 3 and 4 are both empty, which shows that the second coefficient is checked before
        // b.
        QTest::newRow("q style two second coefficient") << without({3, 4}) << 0 << 1 << "Edit_c_1"
                                                        << "出错：[167A1C]数值有误，请检查！";
        QTest::newRow("i style two second coefficient") << without({3}) << 2 << 1 << "Edit_c_1"
                                                        << "出错：[C]数值有误，请检查！";
        QTest::newRow("b") << without({4, 5}) << 0 << 0 << "Edit_b_1"
                           << "出错：[b]数值有误，请检查！";
        QTest::newRow("n") << without({5}) << 0 << 0 << "Edit_n_1"
                           << "出错：[n]数值有误，请检查！";
        QTest::newRow("a bar cannot be saved in the file")
            << without({3}, QStringLiteral("0.8|1")) << 0 << 0 << "Edit_c_1"
            << "出错：[C]数值有误，请检查！";
        QTest::newRow("a bar in the city") << without({1}, QStringLiteral("南|宁")) << 0 << 0 << "EditCity"
                                           << "出错：[市/地]数值有误，请检查！";
        // Coefficients the run could never evaluate are refused too, named as the boxes are.
        QTest::newRow("b that is no number") << without({4}, QStringLiteral("abc")) << 0 << 0 << "Edit_b_1"
                                             << "出错：[b]数值有误，请检查！";
        QTest::newRow("an unbalanced first coefficient")
            << without({2}, QStringLiteral("(2011")) << 1 << 0 << "Edit_a1_1"
            << "出错：[A1]数值有误，请检查！";
        QTest::newRow("style two second coefficient")
            << without({3}, QStringLiteral("1631x")) << 0 << 1 << "Edit_c_1"
            << "出错：[167A1C]数值有误，请检查！";
        // The text consists of digits and points only, so looking at the characters would not be
        // enough to refuse it.
        QTest::newRow("n that is no number, b fine")
            << without({5}, QStringLiteral("0.7.1")) << 0 << 0 << "Edit_n_1"
            << "出错：[n]数值有误，请检查！";
    }

    // Coefficients written in P or t, as the catalogue's interval formulas are, pass when they evaluate for
    // some return period, even if not for every one (LN of a negative number below P 6.185).
    void coefficientsInPAndTAreAccepted_data() {
        QTest::addColumn<QStringList>("texts");
        // At P=5 the logarithm's argument is -1.185 and there is no value, but at P=10 it is 3.815
        // and n comes to about 21.59, so the text has to pass.
        QTest::newRow("n in LN P") << QStringList{"广西",  "南宁", "2011",
                                                  "0.811", "8",    "22.609-0.760LN(P-6.185)"};
        // The variable is written as a capital T here, so the case of the letter must not matter.
        QTest::newRow("b in t") << QStringList{"广西", "南宁", "2011", "0.811", "8+0.1*T", "0.711"};
        // Zero for the second coefficient and a negative b are values, not blanks, and have to be
        // accepted.
        QTest::newRow("c of 0") << QStringList{"广西", "南宁", "2011", "0", "-2", "0.711"};
    }
    void coefficientsInPAndTAreAccepted() {
        QFETCH(QStringList, texts);
        fill(texts);
        onNextModal([](QWidget* modal) {
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("ButtonOK")), Qt::LeftButton);
            // A refused entry leaves the dialog open. Rejecting it then lets exec() return, so the
            // test fails on its result instead of waiting forever.
            if (modal->isVisible())
                qobject_cast<QDialog*>(modal)->reject();
        });
        QCOMPARE(m_dialog->exec(), int(QDialog::Accepted));
        QVERIFY(m_shown.isEmpty());
    }
    void checkReportsTheFirstBlankBox() {
        QFETCH(QStringList, texts);
        QFETCH(int, type);
        QFETCH(int, style);
        QFETCH(QString, failing);
        QFETCH(QString, message);
        fill(texts);
        // The logarithm stays at 0 throughout, as the expected names vary with type and style
        // alone.
        m_dialog->setChoices({type, style, 0});
        m_dialog->show();
        QTest::mouseClick(part<QPushButton>(m_dialog, "ButtonOK"), Qt::LeftButton);
        QVERIFY(m_dialog->isVisible()); // stays open
        QCOMPARE(m_shown.size(), 1);    // only the first failing box is reported
        QCOMPARE(m_shown.first().box->objectName(), failing);
        QCOMPARE(m_shown.first().text, message);
        // The faulty box also receives the focus, so the user can correct it at once.
        QCOMPARE(m_dialog->focusWidget(), m_shown.first().box);
        // Even the box holding only spaces and a tab must keep its text as typed, so a check may
        // trim a copy but not the box.
        QCOMPARE(typedTexts(), texts); // nothing changed
    }

    // The same values as the full set in the error table, here without a spoiled box, so a refusal
    // there comes from the changed box.
    void filledDialogEndsWithOk() {
        fill({"广西", "南宁", "2011", "0.811", "8", "0.711"});
        onNextModal([](QWidget* modal) {
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("ButtonOK")), Qt::LeftButton);
        });
        QCOMPARE(m_dialog->exec(), int(QDialog::Accepted));
        QVERIFY(m_shown.isEmpty());
    }

    void cancelEndsWithCancel() {
        onNextModal([](QWidget* modal) {
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("ButtonCancle")), Qt::LeftButton);
        });
        QCOMPARE(m_dialog->exec(), int(QDialog::Rejected));
        // Runs the same dialog object a second time and closes the window itself, which has to
        // count as a cancel just like the button.
        onNextModal([](QWidget* modal) { modal->close(); });
        QCOMPARE(m_dialog->exec(), int(QDialog::Rejected));
    }

    // Type q → i → q: the name follows; the typed texts stay; the i types leave the tooltips as they were.
    void switchingChoicesRenamesBoxesAndKeepsTexts() {
        // The first coefficient is left empty on purpose: pressing OK then reports that box, and
        // the message shows which name it carries at the time.
        fill({"广西", "南宁", "", "0.811", "8", "0.711"});
        m_dialog->show();
        part<QComboBox>(m_dialog, "ComboBoxType_YangShi")->setCurrentIndex(1);
        // The type is still q here, so style two gives the second coefficient its 167 prefix.
        QCOMPARE(part<QLineEdit>(m_dialog, "Edit_c_1")->toolTip(), QStringLiteral("167A1C"));
        part<QComboBox>(m_dialog, "ComboBoxType_DanWei")->setCurrentIndex(1);
        QCOMPARE(part<QLineEdit>(m_dialog, "Edit_a1_1")->placeholderText(), QStringLiteral("A1"));
        QCOMPARE(part<QLineEdit>(m_dialog, "Edit_c_1")->placeholderText(), QStringLiteral("C"));
        // The tooltips still show the q names although the placeholders above have already changed
        // to A1 and C.
        QCOMPARE(part<QLineEdit>(m_dialog, "Edit_a1_1")->toolTip(), QStringLiteral("167A1"));
        QCOMPARE(part<QLineEdit>(m_dialog, "Edit_c_1")->toolTip(), QStringLiteral("167A1C"));
        QCOMPARE(label("Label_qi_1"), QStringLiteral("i="));
        // In style two the first coefficient is added rather than multiplied: the left label turns
        // into a plus sign and the right one becomes empty.
        QCOMPARE(label("Label_LeftBracket_1"), QStringLiteral(" + "));
        QCOMPARE(label("Label_RightBracket_1"), QString());
        part<QComboBox>(m_dialog, "ComboBoxType_DuiShu")->setCurrentIndex(1);
        QCOMPARE(label("Label_LGLN_1"), QStringLiteral("lnP"));
        QTest::mouseClick(part<QPushButton>(m_dialog, "ButtonOK"), Qt::LeftButton);
        // Each press of OK adds a report to m_shown, so the latest is read with last() rather than
        // first().
        QCOMPARE(m_shown.last().text, QStringLiteral("出错：[A1]数值有误，请检查！"));

        // Both lists go back to their first items, which has to restore the q label, the brackets
        // and the style one tooltip.
        part<QComboBox>(m_dialog, "ComboBoxType_DanWei")->setCurrentIndex(0);
        part<QComboBox>(m_dialog, "ComboBoxType_YangShi")->setCurrentIndex(0);
        QCOMPARE(label("Label_qi_1"), QStringLiteral("q="));
        QCOMPARE(label("Label_LeftBracket_1"), QStringLiteral("(1+"));
        QCOMPARE(label("Label_RightBracket_1"), QStringLiteral(")"));
        QCOMPARE(part<QLineEdit>(m_dialog, "Edit_c_1")->toolTip(), QStringLiteral("C"));
        QTest::mouseClick(part<QPushButton>(m_dialog, "ButtonOK"), Qt::LeftButton);
        QCOMPARE(m_shown.last().text, QStringLiteral("出错：[167A1]数值有误，请检查！"));
        QCOMPARE(typedTexts(), (QStringList{"广西", "南宁", "", "0.811", "8", "0.711"}));
    }

    void shareAreaOpensAndCloses() {
        m_dialog->show();
        // The height constants are compared with the frame, which includes the window's title bar,
        // and not with the inner height().
        QCOMPARE(m_dialog->frameGeometry().height(), TFormAddModifyFormula::ClosedHeight);
        QVERIFY(!part<QGroupBox>(m_dialog, "GroupBox_Share")->isVisible());
        QTest::mouseClick(part<QCheckBox>(m_dialog, "CheckBoxShare"), Qt::LeftButton);
        QCOMPARE(m_dialog->frameGeometry().height(), TFormAddModifyFormula::OpenHeight);
        QVERIFY(part<QGroupBox>(m_dialog, "GroupBox_Share")->isVisible());
        // Docked at the bottom, under the buttons.
        QCOMPARE(part<QGroupBox>(m_dialog, "GroupBox_Share")->geometry().bottom(), m_dialog->height() - 1);
        QVERIFY(part<QGroupBox>(m_dialog, "GroupBox_Share")->y() >=
                part<QPushButton>(m_dialog, "ButtonOK")->geometry().bottom());
        QTest::mouseClick(part<QCheckBox>(m_dialog, "CheckBoxShare"), Qt::LeftButton);
        QCOMPARE(m_dialog->frameGeometry().height(), TFormAddModifyFormula::ClosedHeight);
        QVERIFY(!part<QGroupBox>(m_dialog, "GroupBox_Share")->isVisible());
        // Equal minimum and maximum sizes mean the user cannot resize the window, and this must
        // still hold after the area has opened and closed.
        QCOMPARE(m_dialog->minimumSize(), m_dialog->maximumSize()); // fixed size
    }

    void showingAgainEmptiesTheShareArea() {
        m_dialog->show();
        QTest::mouseClick(part<QCheckBox>(m_dialog, "CheckBoxShare"), Qt::LeftButton);
        part<QLineEdit>(m_dialog, "EditMemo")->setText(QStringLiteral("留个言"));
        part<QLineEdit>(m_dialog, "EditFormulaSourth")->setText(QStringLiteral("某年鉴"));
        part<QLineEdit>(m_dialog, "EditPhone")->setText(QStringLiteral("13800000000"));
        // The path is just a list entry here; no file is created for it.
        m_dialog->addAttachments({QStringLiteral("/x/a.png")});
        m_dialog->hide();
        // The six boxes are filled while the dialog is hidden, to prove that showing it resets the
        // share area but leaves these texts alone.
        fill({"广东", "广州", "1", "2", "3", "4"});
        m_dialog->show();
        QVERIFY(!part<QCheckBox>(m_dialog, "CheckBoxShare")->isChecked());
        QVERIFY(!part<QGroupBox>(m_dialog, "GroupBox_Share")->isVisible());
        QCOMPARE(m_dialog->frameGeometry().height(), TFormAddModifyFormula::ClosedHeight);
        QVERIFY(part<QLineEdit>(m_dialog, "EditMemo")->text().isEmpty());
        QVERIFY(part<QLineEdit>(m_dialog, "EditFormulaSourth")->text().isEmpty());
        QCOMPARE(part<QListWidget>(m_dialog, "ListBoxAboutFiles")->count(), 0);
        QCOMPARE(part<QLineEdit>(m_dialog, "EditPhone")->text(),
                 QStringLiteral("13800000000")); // remembered, not reset
        QCOMPARE(typedTexts(), (QStringList{"广东", "广州", "1", "2", "3", "4"}));
    }

    // Two selections of the same file list it once; a file of the same name from another folder is a new
    // entry.
    void attachmentChosenTwiceIsListedOnce() {
        QTemporaryDir folder;
        QDir(folder.path()).mkpath(QStringLiteral("other"));
        const QString first = folder.filePath(QStringLiteral("图.png"));
        const QString second = folder.filePath(QStringLiteral("other/图.png"));
        // Both files are created empty on disk, so the file dialog can find the typed path; each
        // is closed when file goes out of scope.
        for (const QString& path : {first, second}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        m_dialog->show();
        QTest::mouseClick(part<QCheckBox>(m_dialog, "CheckBoxShare"), Qt::LeftButton);
        // Three choices are made, the first path twice, and two entries are expected. The full
        // path therefore decides what counts as the same file, not the name shown.
        for (const QString& path : {first, first, second}) {
            // Passing m_dialog as the second argument makes the driver skip this dialog and wait
            // for the one opened above it. It is armed before the click, since the click does not
            // return until the file dialog closes.
            onNextModal([path](QWidget* modal) { chooseFile(modal, path); }, m_dialog);
            QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("ButtonAdd")), Qt::LeftButton);
        }
        QCOMPARE(m_dialog->attachmentPaths(), (QStringList{first, second}));
        // Both rows show just the file name, so they read alike although their paths differ.
        QCOMPARE(part<QListWidget>(m_dialog, "ListBoxAboutFiles")->item(0)->text(), QStringLiteral("图.png"));
        QCOMPARE(part<QListWidget>(m_dialog, "ListBoxAboutFiles")->item(1)->text(), QStringLiteral("图.png"));

        // A cancelled choice changes nothing.
        onNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); }, m_dialog);
        QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("ButtonAdd")), Qt::LeftButton);
        QCOMPARE(m_dialog->attachmentPaths().size(), 2);
    }

    void removingAnAttachmentAsksFirst() {
        m_dialog->show();
        QTest::mouseClick(part<QCheckBox>(m_dialog, "CheckBoxShare"), Qt::LeftButton);
        m_dialog->addAttachments({QStringLiteral("/x/a.png"), QStringLiteral("/x/说明.pdf")});
        QPushButton* remove = m_dialog->findChild<QPushButton*>(QStringLiteral("ButtonDel"));
        // No driver is armed for this click, because no message box is expected to open.
        QTest::mouseClick(remove, Qt::LeftButton); // nothing selected: no question
        QCOMPARE(part<QListWidget>(m_dialog, "ListBoxAboutFiles")->count(), 2);

        // Selects 说明.pdf, the second entry; the question has to name this file.
        part<QListWidget>(m_dialog, "ListBoxAboutFiles")->setCurrentRow(1);
        QString asked;
        onNextModal([&asked](QWidget* modal) { clickMessageButton(modal, QMessageBox::Cancel, &asked); },
                    m_dialog);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(asked, QStringLiteral("确认|确认删除\"说明.pdf\"吗？"));
        // Cancel leaves the list as it was, and the row stays selected for the next click.
        QCOMPARE(part<QListWidget>(m_dialog, "ListBoxAboutFiles")->count(), 2);

        onNextModal([&asked](QWidget* modal) { clickMessageButton(modal, QMessageBox::Ok, &asked); },
                    m_dialog);
        QTest::mouseClick(remove, Qt::LeftButton);
        // Only the selected entry is gone; the one above it remains.
        QCOMPARE(m_dialog->attachmentPaths(), QStringList{QStringLiteral("/x/a.png")});
    }

    // A record shown and confirmed unchanged comes back with the same type code, the second coefficient in
    // the field its style names, and the rest of the record as given; its source stands in "出处".
    void formulaRecordComesBackAsShown_data() {
        // In hexadecimal the codes show one digit per choice: 8754 is 0x2232 and stands with the
        // lists 2, 1, 1, where the first digit goes with the logarithm, the second with the style
        // and the third with the type. Each of these digits is one more than its list position.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("a1c");
        QTest::addColumn<QString>("shownC");   // Edit_c_1
        QTest::addColumn<QList<int>>("lists"); // type, style, logarithm
        QTest::addColumn<int>("savedType");
        QTest::addColumn<QString>("savedC");
        QTest::addColumn<QString>("savedA1c");
        QTest::newRow("q, style one, lg") << 4369 << "0.811"
                                          << ""
                                          << "0.811" << QList<int>{0, 0, 0} << 4369 << "0.811"
                                          << "";
        QTest::newRow("i mm/h, style two, ln") << 8754 << ""
                                               << "25"
                                               << "25" << QList<int>{2, 1, 1} << 8754 << ""
                                               << "25";
        QTest::newRow("i mm/min, style one, ln") << 8482 << "0.6"
                                                 << ""
                                                 << "0.6" << QList<int>{1, 0, 1} << 8482 << "0.6"
                                                 << "";
        // This record holds both coefficients. The code 4625 is 0x1211, style two, so 25 is shown
        // and saved, and the 9 in c comes back empty.
        QTest::newRow("style two shows a1c and drops c") << 4625 << "9"
                                                         << "25"
                                                         << "25" << QList<int>{0, 1, 0} << 4625 << ""
                                                         << "25";
        // Code 0 selects nothing, so adding falls back to the first items, and saving writes their
        // code, 4369, instead of 0.
        QTest::newRow("no code: the first items") << 0 << "0.8"
                                                  << ""
                                                  << "0.8" << QList<int>{0, 0, 0} << 4369 << "0.8"
                                                  << "";
    }
    void formulaRecordComesBackAsShown() {
        QFETCH(int, type);
        QFETCH(QString, c);
        QFETCH(QString, a1c);
        QFETCH(QString, shownC);
        QFETCH(QList<int>, lists);
        QFETCH(int, savedType);
        QFETCH(QString, savedC);
        QFETCH(QString, savedA1c);
        TFormulaObject given;
        given.Formula_Type = type;
        given.a1 = QStringLiteral("2011");
        given.c = c;
        given.a1c = a1c;
        given.b = QStringLiteral("8");
        given.n = QStringLiteral("0.711");
        given.A_title = QStringLiteral("拟合公式");
        given.A_condition = QStringLiteral("P<=10");
        given.A_source = QStringLiteral("按南宁1990-2019年资料拟合");
        given.A_显示公式 = QStringLiteral("q=...");
        // Every list is moved off its first item beforehand, so the rows expecting 0, 0, 0 pass
        // only if setFormula resets them.
        m_dialog->setChoices({2, 1, 1}); // adding does not keep the lists as they were
        m_dialog->setFormula(TFormAddModifyFormula::Purpose::Add, QStringLiteral("广西"),
                             QStringLiteral("南宁"), given);
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("添加"));
        QCOMPARE(
            (QList<int>{m_dialog->choices().type, m_dialog->choices().style, m_dialog->choices().logarithm}),
            lists);
        QCOMPARE(typedTexts(), (QStringList{"广西", "南宁", "2011", shownC, "8", "0.711"}));
        QString source;
        // Starts as true, so the check below fails if the driver never ran; source starts empty
        // for the same reason.
        bool shareTicked = true;
        onNextModal([&](QWidget* modal) {
            // Read while the dialog is open, because showing it empties the share area. The
            // record's source has to be in the box after that reset, not just after setFormula.
            source = part<QLineEdit>(modal, "EditFormulaSourth")->text();
            shareTicked = part<QCheckBox>(modal, "CheckBoxShare")->isChecked();
            QTest::mouseClick(part<QPushButton>(modal, "ButtonOK"), Qt::LeftButton);
        });
        QCOMPARE(m_dialog->exec(), int(QDialog::Accepted));
        QCOMPARE(source, given.A_source);
        QVERIFY(!shareTicked); // the share area stays closed until asked for

        // The record is taken after exec() has returned, as a caller would do. Title, condition
        // and source have no box among the six and must still come through.
        const TFormulaObject entered = m_dialog->formula();
        QCOMPARE(entered.Formula_Type, savedType);
        QCOMPARE((QStringList{entered.a1, entered.c, entered.a1c, entered.b, entered.n}),
                 (QStringList{"2011", savedC, savedA1c, "8", "0.711"}));
        QCOMPARE(entered.A_title, given.A_title);
        QCOMPARE(entered.A_condition, given.A_condition);
        QCOMPARE(entered.A_source, given.A_source);
        QVERIFY(entered.A_显示公式.isEmpty()); // made from the old coefficients
        QCOMPARE(m_dialog->province(), QStringLiteral("广西"));
        QCOMPARE(m_dialog->city(), QStringLiteral("南宁"));
        QCOMPARE(m_dialog->shareEntries().source, given.A_source);
    }

    // Modifying fixes the province and city and keeps a list the code names nothing of; adding again starts
    // from empty boxes, the first items and an empty "出处".
    void modifyingThenAddingPreparesTheBoxes() {
        // Lists are set to 2, 1, 1 first, to tell a list that was kept from one that was reset.
        m_dialog->setChoices({2, 1, 1});
        TFormulaObject lgOnly;
        // 4096 is 0x1000: only the logarithm digit is set, and it means lg. The third list must go
        // from 1 to 0 while type 2 and style 1 stay.
        lgOnly.Formula_Type = 4096;
        lgOnly.a1 = QStringLiteral("1");
        lgOnly.A_source = QStringLiteral("某年鉴");
        m_dialog->setFormula(TFormAddModifyFormula::Purpose::Modify, QStringLiteral("北京"),
                             QStringLiteral("北京"), lgOnly);
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("修改"));
        QVERIFY(!part<QLineEdit>(m_dialog, "EditProvince")->isEnabled());
        QVERIFY(!part<QLineEdit>(m_dialog, "EditCity")->isEnabled());
        QCOMPARE(
            (QList<int>{m_dialog->choices().type, m_dialog->choices().style, m_dialog->choices().logarithm}),
            (QList<int>{2, 1, 0}));
        // Fields missing from the record show as empty boxes.
        QCOMPARE(typedTexts(), (QStringList{"北京", "北京", "1", "", "", ""}));

        // An empty record has no code either, but this time the purpose is Add, so all three lists
        // return to 0 and the name boxes can be edited again.
        m_dialog->setFormula(TFormAddModifyFormula::Purpose::Add, QString(), QString(), TFormulaObject());
        m_dialog->show();
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("添加"));
        QVERIFY(part<QLineEdit>(m_dialog, "EditProvince")->isEnabled());
        QVERIFY(part<QLineEdit>(m_dialog, "EditCity")->isEnabled());
        QCOMPARE(
            (QList<int>{m_dialog->choices().type, m_dialog->choices().style, m_dialog->choices().logarithm}),
            (QList<int>{0, 0, 0}));
        // QStringList(6) holds six null strings, which compare equal to the empty texts of the
        // boxes.
        QCOMPARE(typedTexts(), QStringList(6));
        QVERIFY(part<QLineEdit>(m_dialog, "EditFormulaSourth")->text().isEmpty());
    }

private:
    // value(i) gives an empty string past the end of the list, so a shorter list clears the
    // remaining boxes rather than leaving old text in them.
    void fill(const QStringList& texts) {
        const QList<QLineEdit*> boxes = editBoxes();
        for (int i = 0; i < boxes.size(); ++i)
            boxes[i]->setText(texts.value(i));
    }
    QStringList typedTexts() const {
        QStringList texts;
        for (const QLineEdit* box : editBoxes())
            texts << box->text();
        return texts;
    }
    // This order is the contract for fill, typedTexts and the index lists in the error table:
    // province 0, city 1, first coefficient 2, second 3, b 4, n 5. A change here shifts the
    // meaning of every texts row.
    QList<QLineEdit*> editBoxes() const {
        return {part<QLineEdit>(m_dialog, "EditProvince"), part<QLineEdit>(m_dialog, "EditCity"),
                part<QLineEdit>(m_dialog, "Edit_a1_1"),    part<QLineEdit>(m_dialog, "Edit_c_1"),
                part<QLineEdit>(m_dialog, "Edit_b_1"),     part<QLineEdit>(m_dialog, "Edit_n_1")};
    }
    // Returns the label's text, unlike the lambda of the same name in previewHasTheFormulasShape,
    // which returns the widget to measure its position.
    QString label(const char* name) const {
        return m_dialog->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    // Owns the window the dialog is built on; it is replaced in init and released in cleanup.
    std::unique_ptr<QWidget> m_owner;
    TFormAddModifyFormula* m_dialog = nullptr;
    // Reports since the last init, oldest first.
    QList<Shown> m_shown;
};

// Supplies a main() with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestAddModifyDialog)
#include "tst_addmodifydialog.moc"
