// The main window's controls, their places and their menus; the handlers are wired here too.
#include "ui/main/tformstormcalc.h"

#include "ui/common/screenfit.h"
#include "ui/edit/formulaediting.h"
#include "ui/main/citysearch.h"
#include "ui/main/errorballoon.h"
#include "ui/main/formulapanel.h"
#include "ui/main/parameterkeys.h"
#include "ui/main/rowdelegates.h"
#include "ui/text/fontsetup.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// This is the client area without the menu bar. placeOnDesktop adds the bar's own height when it
// sizes the window.
const QSize ClientSize(459, 591);
const int WindowMargin = 4;
// The group box keeps this height whatever the window's, and the report takes the rest: 591 - 2 ×
// 4 - 270 = 313 at the default size.
const int UpperGroupHeight = 270;
// Controls anchored left, top and right keep this distance to the group box's right edge (451 - 438).
const int RightAnchorMargin = 13;
// The controls of this column end at 438 in the default width: the panel is 210 + 228, an edit is
// 333 + 105. anchorToGroupWidth recomputes both from these left edges.
const int RightColumnX = 210;
const int EditX = 333;
const int HintReevaluationMs = 100;

// One line of the parameter block: the button with its caption on the left, the edit with its
// starting value on the right. The two names become object names.
struct ParameterRow {
    const char* buttonName;
    QString caption;
    const char* editName;
    QString initialText;
    QString placeholder;
};

// The order is binding. buildParameterRows numbers the buttons 1 to 5 and hands the edits to their
// members by position, so a row moved here would put, say, the storm time into m_editRepeatYear.
const ParameterRow ParameterRows[] = {
    {"SpeedButton1", QStringLiteral("重现期P(年)："), "EditRepeatYear", QStringLiteral("2"),
     QStringLiteral("重现期P")},
    {"SpeedButton2", QStringLiteral("降雨历时t(分钟)："), "EditStormTime", QStringLiteral("10"),
     QStringLiteral("输入暴雨历时t")},
    {"SpeedButton3", QStringLiteral("流量校正系数k："), "EditFlowK", QStringLiteral("1"),
     QStringLiteral("流量矫正系数k")},
    {"SpeedButton4", QStringLiteral("汇水面积F(m2)："), "EditFlowArea", QStringLiteral("500"),
     QStringLiteral("汇水面积F")},
    {"SpeedButton5", QStringLiteral("综合径流系数ψ："), "EditRunoffCoefficient", QStringLiteral("0.65"),
     QStringLiteral("综合径流系数ψ")},
};

// The parent owns the label, so a caller may drop the returned pointer.
QLabel* addCaption(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}
} // namespace

// ---- Building the window -------------------------------------------------------------------------------

void TFormStormCalc::buildWindow() {
    setObjectName(QStringLiteral("FormStormCalc"));
    setWindowTitle(ProductName);
    // CustomizeWindowHint switches off the default title bar hints, so each wanted one has to be
    // named. Leaving out the maximise hint is what removes that button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Set before any control exists: the children inherit this font, and buildUpperGroup derives
    // the list rows' height from it.
    setFont(mainWindowFont());

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(WindowMargin, WindowMargin, WindowMargin, WindowMargin);
    layout->setSpacing(0);
    m_groupBox1 = new QGroupBox(client);
    m_groupBox1->setObjectName(QStringLiteral("GroupBox1"));
    m_groupBox1->setFixedHeight(UpperGroupHeight);
    layout->addWidget(m_groupBox1);
    m_memoResult = new QPlainTextEdit(client);
    m_memoResult->setObjectName(QStringLiteral("Memo_Result"));
    m_memoResult->setReadOnly(true);
    // A bar that is always there keeps the width for text the same for short and long reports, so
    // lines do not wrap differently when the report grows.
    m_memoResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memoResult->setFont(memoFont());
    layout->addWidget(m_memoResult, 1);
    setCentralWidget(client);

    // Both builders place their controls in m_groupBox1, which must exist by now.
    buildUpperGroup();
    buildParameterRows();
    m_balloon = new ErrorBalloon(this);
    m_hintTimer.setSingleShot(true);
    m_hintTimer.setInterval(HintReevaluationMs);
}

// The window has no maximise button; a window manager that offers maximising anyway (by a title bar
// double click, say) is undone, so the window keeps its size.
void TFormStormCalc::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The flag is cleared from the event loop, after this change has been dealt with. The masking
    // leaves the other state bits alone, and the state change that follows no longer carries the
    // maximised bit, so this does not repeat itself.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        QTimer::singleShot(0, this, [this] { setWindowState(windowState() & ~Qt::WindowMaximized); });
}

// The client area below the menu bar is 459 × 591; the window is centred on the desktop. A desktop too
// low for it (1366 × 768 at 150 %) takes a shorter report, with the title bar and the menus on screen.
void TFormStormCalc::placeOnDesktop() {
    // The menus must already be in the bar, as its height hint depends on them. With a hint of 22
    // the window becomes 459 × 613, and the client area keeps its 591.
    resize(ClientSize.width(), ClientSize.height() + menuBar()->sizeHint().height());
    fitToScreen(*this);
}

// Controls here have fixed coordinates inside the group box and no layout, which is why
// anchorToGroupWidth has to widen some of them by hand.
void TFormStormCalc::buildUpperGroup() {
    QWidget* group = m_groupBox1;
    const int rowHeight = NameRowDelegate::rowHeightFor(font());
    auto makeList = [&](const QString& name, const QRect& geometry) {
        auto* list = new QListWidget(group);
        list->setObjectName(name);
        list->setGeometry(geometry);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // The view may then measure one row for all. This holds as long as the delegate gives each
        // row the same height.
        list->setUniformItemSizes(true);
        // A view does not take ownership of its delegate; the list as parent is what deletes it.
        list->setItemDelegate(new NameRowDelegate(rowHeight, list));
        // Without tracking, moves arrive only while a button is held down. They go to the viewport
        // rather than the list, so the event filter has to sit on the viewport.
        list->setMouseTracking(true);
        list->viewport()->setMouseTracking(true);
        list->viewport()->installEventFilter(this);
        return list;
    };
    addCaption(group, QStringLiteral("省/直辖市："), QRect(8, 12, 90, 16));
    m_listBoxProvince = makeList(QStringLiteral("ListBoxProvince"), QRect(8, 28, 90, 235));
    addCaption(group, QStringLiteral("市/地："), QRect(104, 12, 90, 16));
    // The city list is shorter to leave room for the two buttons: they end at 241 + 22 = 263,
    // level with the province list at 28 + 235.
    m_listBoxCity = makeList(QStringLiteral("ListBoxCity"), QRect(104, 28, 90, 209));

    m_buttonAdd = new QPushButton(QStringLiteral("添加"), group);
    m_buttonAdd->setObjectName(QStringLiteral("buttonAdd"));
    m_buttonAdd->setGeometry(104, 241, 44, 22);
    m_buttonModify = new QPushButton(QStringLiteral("修改"), group);
    m_buttonModify->setObjectName(QStringLiteral("ButtonModify"));
    m_buttonModify->setGeometry(150, 241, 44, 22);
    // The editing commands tell adding (1) from modifying (2) by their tag.
    m_buttonAdd->setProperty("Tag", 1);
    m_buttonModify->setProperty("Tag", 2);

    addCaption(group, QStringLiteral("暴雨强度："), QRect(RightColumnX, 29, 60, 16));
    m_comboBoxFormulaInCity = new QComboBox(group);
    m_comboBoxFormulaInCity->setObjectName(QStringLiteral("ComboBoxFormulaInCity"));
    m_comboBoxFormulaInCity->installEventFilter(this);
    m_comboBoxFormulaInCity->setGeometry(270, 26, 168, 22);
    // The first entry of an empty box becomes current and emits currentIndexChanged. No handler is
    // connected yet, so no calculation starts from it.
    m_comboBoxFormulaInCity->addItem(QStringLiteral("公式一"));

    m_panelFormula = new FormulaPanel(group);
    m_panelFormula->setGeometry(RightColumnX, 56, 228, 42);
    m_formulaContextMenu = new QMenu(this);
    m_formulaContextMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_panelFormula->setContextMenu(m_formulaContextMenu);
    m_menuDelCurrentFormula = m_formulaContextMenu->addAction(QStringLiteral("删除公式"));
    m_menuDelCurrentFormula->setObjectName(QStringLiteral("Menu_DelCurrentFormula"));

    m_labelNotice = new QLabel(QStringLiteral("出处："), group);
    m_labelNotice->setObjectName(QStringLiteral("Label_Notice"));
    m_labelNotice->setGeometry(RightColumnX, 100, 228, 20);
    m_labelNotice->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_groupBox1->installEventFilter(this);
}

void TFormStormCalc::buildParameterRows() {
    QList<QLineEdit*> edits;
    // Rows are 27 apart: 122, 149, 176, 203 and 230. The last button ends at 252, inside the
    // group's 270.
    int y = 122;
    int tag = 1;
    for (const ParameterRow& row : ParameterRows) {
        auto* button = new QPushButton(row.caption, m_groupBox1);
        button->setObjectName(QString::fromLatin1(row.buttonName));
        button->setFlat(true);
        button->setGeometry(RightColumnX, y, 116, 22);
        button->setProperty("Tag", tag++);
        // A click opens the help picture; Tab goes from input to input past it.
        button->setFocusPolicy(Qt::NoFocus);
        m_speedButtons << button;

        // The starting text goes in before the validator and the textChanged connection, so
        // filling the edits runs nothing.
        auto* edit = new QLineEdit(row.initialText, m_groupBox1);
        edit->setObjectName(QString::fromLatin1(row.editName));
        edit->setGeometry(EditX, y + 1, 105, 20);
        edit->setAlignment(Qt::AlignCenter);
        edit->setPlaceholderText(row.placeholder);
        // Digits go in directly: no input method while a parameter is typed.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        // This is a hint to input methods and rejects nothing by itself; values such as 0.65 need
        // more than digits.
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
        // The key filter's rule for every change that is not a key: paste, drop, undo.
        edit->setValidator(new ParameterTextValidator(edit));
        edit->installEventFilter(this);
        edits << edit;
        y += 27;
    }
    // The positions follow the rows of ParameterRows.
    m_editRepeatYear = edits[0];
    m_editStormTime = edits[1];
    m_editFlowK = edits[2];
    m_editFlowArea = edits[3];
    m_editRunoffCoefficient = edits[4];
    for (int i = 1; i < edits.size(); ++i)
        setTabOrder(edits[i - 1], edits[i]);

    // The period list lies exactly over EditRepeatYear. Being created after the edits, it is
    // stacked above them and covers the edit when visible.
    m_comboBoxRepeatYear = new QComboBox(m_groupBox1);
    m_comboBoxRepeatYear->setObjectName(QStringLiteral("ComboBoxRepeatYear"));
    m_comboBoxRepeatYear->setItemDelegate(new RepeatYearDelegate(m_comboBoxRepeatYear));
    m_comboBoxRepeatYear->setMaxVisibleItems(10);
    m_comboBoxRepeatYear->setGeometry(m_editRepeatYear->geometry());
    // A child hidden explicitly stays hidden when the window is shown, so the plain edit is what
    // appears first.
    m_comboBoxRepeatYear->hide();
}

// Has to run before connectHandlers, which connects the actions made here, and before
// placeOnDesktop, which measures the finished menu bar.
void TFormStormCalc::buildMenus() {
    m_fileMenu = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    m_fileMenu->setObjectName(QStringLiteral("menu_File"));
    m_menuShowAreaDefine = m_fileMenu->addAction(QStringLiteral("显示适用范围图示"));
    m_menuShowAreaDefine->setObjectName(QStringLiteral("menu_ShowAreaDefine"));
    m_menuShowAreaDefine->setCheckable(true);
    m_menuShowAreaDefine->setChecked(true);
    QMenu* conversion = m_fileMenu->addMenu(QStringLiteral("i 与 q 的换算"));
    conversion->setObjectName(QStringLiteral("menu_Conversion"));
    // An action group is exclusive by default: checking one conversion unchecks the other, so one
    // of the two is in force once the first has been checked below.
    auto* conversionGroup = new QActionGroup(conversion);
    m_menuConversion167 = conversion->addAction(QStringLiteral("q = 167·i（GB 50014-2021）"));
    m_menuConversion167->setObjectName(QStringLiteral("menu_Conversion167"));
    // The two differ slightly: i = 2 gives q = 334 with the factor 167 and about 333.33 here.
    m_menuConversion0006 =
        conversion->addAction(QStringLiteral("q = i ÷ 0.006（1 mm/min = 166.67 L/(s·ha)）"));
    m_menuConversion0006->setObjectName(QStringLiteral("menu_Conversion0006"));
    for (QAction* choice : {m_menuConversion167, m_menuConversion0006}) {
        choice->setCheckable(true);
        conversionGroup->addAction(choice);
    }
    // setChecked does not emit triggered, so setting the default does not start a run.
    m_menuConversion167->setChecked(true);
    m_fileMenu->addSeparator();
    QAction* report = m_fileMenu->addAction(QStringLiteral("导出计算书..."));
    report->setObjectName(QStringLiteral("menu_ExportReport"));
    // Connected on the spot, as the action is a local that no member keeps.
    connect(report, &QAction::triggered, this, &TFormStormCalc::exportReport);
    m_fileMenu->addSeparator();
    m_menuExit = m_fileMenu->addAction(QStringLiteral("退出"));
    m_menuExit->setObjectName(QStringLiteral("Menu_Exit"));

    m_editMenu = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
    m_editMenu->setObjectName(QStringLiteral("menu_Edit"));
    m_helpMenu = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    m_helpMenu->setObjectName(QStringLiteral("menu_Help"));
    // The picture commands go above these, before the first separator (hidden while it leads the menu).
    m_editMenu->addSeparator();
    m_menuAddNew = m_editMenu->addAction(QStringLiteral("添加新公式"));
    m_menuAddNew->setObjectName(QStringLiteral("Menu_AddNew"));
    // buttonAddClick receives a button or a menu action alike and tells them apart by this
    // property, so the constants must agree with the 1 and 2 set on the two buttons.
    m_menuAddNew->setProperty("Tag", AddFormulaTag);
    m_menuModify = m_editMenu->addAction(QStringLiteral("修改公式"));
    m_menuModify->setObjectName(QStringLiteral("menu_modify"));
    m_menuModify->setProperty("Tag", ModifyFormulaTag);
    m_editMenu->addSeparator();
    m_menuDel = m_editMenu->addAction(QStringLiteral("删除公式"));
    m_menuDel->setObjectName(QStringLiteral("menu_Del"));
    // Catalogue formulas are only hidden by a delete: this lists them and shows the ones picked again.
    m_menuRestoreHidden = m_editMenu->addAction(QStringLiteral("恢复隐藏的公式..."));
    m_menuRestoreHidden->setObjectName(QStringLiteral("Menu_RestoreHiddenFormulas"));

    // In the menu bar's corner, so the lists and the inputs keep their places.
    m_citySearch = new CitySearch([this] { return listedCities(); }, menuBar());
    m_citySearch->setFixedHeight(menuBar()->sizeHint().height() - 2);
    menuBar()->setCornerWidget(m_citySearch, Qt::TopRightCorner);
}

// Every handler is wired here, and only here.
void TFormStormCalc::connectHandlers() {
    // currentRowChanged also fires for keyboard moves and for rows set by code. Code that selects
    // a row and then calls the click itself must block the list's signals, as selectListed does,
    // or the handler runs twice.
    connect(m_listBoxProvince, &QListWidget::currentRowChanged, this, &TFormStormCalc::ListBoxProvinceClick);
    connect(m_listBoxCity, &QListWidget::currentRowChanged, this, &TFormStormCalc::ListBoxCityClick);
    connect(m_comboBoxFormulaInCity, &QComboBox::currentIndexChanged, this,
            &TFormStormCalc::ComboBoxFormulaInCityChange);
    connect(m_comboBoxRepeatYear, &QComboBox::currentIndexChanged, this,
            &TFormStormCalc::ComboBoxRepeatYearChange);
    // The five edits share one handler. textChanged also fires when code sets a text, not just on
    // typing.
    for (QLineEdit* edit : parameterEdits()) {
        connect(edit, &QLineEdit::textChanged, this, &TFormStormCalc::EditRepeatYearKeyUp);
        connect(edit, &QLineEdit::inputRejected, this, [this, edit] { parameterPasteRejected(edit); });
    }
    connect(&m_hintTimer, &QTimer::timeout, this, &TFormStormCalc::ApplicationEvents1ShowHint);
    connect(m_citySearch, &CitySearch::citySelected, this, &TFormStormCalc::selectCity);
    connect(m_menuExit, &QAction::triggered, this, &TFormStormCalc::Menu_ExitClick);
    // The report shows the new conversion at once; open calculation windows use it when they next compute.
    for (QAction* choice : {m_menuConversion167, m_menuConversion0006})
        connect(choice, &QAction::triggered, this, &TFormStormCalc::RunCalculation);
    // The command is captured by value, since the loop variable is gone by the time of the click.
    for (QPushButton* command : {m_buttonAdd, m_buttonModify})
        connect(command, &QPushButton::clicked, this, [this, command] { buttonAddClick(command); });
    for (QAction* command : {m_menuAddNew, m_menuModify})
        connect(command, &QAction::triggered, this, [this, command] { buttonAddClick(command); });
    for (QAction* command : {m_menuDel, m_menuDelCurrentFormula})
        connect(command, &QAction::triggered, this, &TFormStormCalc::Menu_DelCurrentFormulaClick);
    connect(m_menuRestoreHidden, &QAction::triggered, this, &TFormStormCalc::Menu_RestoreHiddenFormulasClick);
    // menu_modify and menu_Del follow ButtonModify; the pop-up delete and adding stay available.
    for (QAction* command : {m_menuModify, m_menuDel})
        connect(this, &TFormStormCalc::editingCommandsEnabledChanged, command, &QAction::setEnabled);
    for (QPushButton* button : m_speedButtons)
        connect(button, &QPushButton::clicked, this,
                [this, button] { emit helpPictureRequested(button->property("Tag").toInt()); });
}

// PanelFormula, the five edits and the period list over EditRepeatYear widen with the window.
void TFormStormCalc::anchorToGroupWidth() {
    // The right edge as an exclusive bound: 451 - 13 = 438 at the default width.
    const int right = m_groupBox1->width() - RightAnchorMargin;
    QRect panel = m_panelFormula->geometry();
    // QRect's right is the last pixel inside, hence the 1: from 210 to 437 is a width of 228.
    panel.setRight(right - 1);
    m_panelFormula->setGeometry(panel);
    // The left edge stays and the width follows: 438 - 333 = 105 by default, 205 in a group 100
    // wider.
    for (QLineEdit* edit :
         {m_editRepeatYear, m_editStormTime, m_editFlowK, m_editFlowArea, m_editRunoffCoefficient})
        edit->resize(right - EditX, edit->height());
    // Copied after the edits are resized; earlier, the list would take the old width and no longer
    // match the edit beneath it.
    m_comboBoxRepeatYear->setGeometry(m_editRepeatYear->geometry());
}
