#include "tformstormcalc.h"

#include "textwidth.h"

#include "browsingtexts.h"
#include "cataloguekey.h"
#include "catalogueopening.h"
#include "error.h"
#include "errorballoon.h"
#include "fontsetup.h"
#include "formulaediting.h"
#include "formulaentrytext.h"
#include "formulaloading.h"
#include "formulapanel.h"
#include "formulasharing.h"
#include "parameterkeys.h"
#include "resourcefolder.h"
#include "rowdelegates.h"
#include "textutil.h"
#include "textwidth.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
const QString ProductTitle = QStringLiteral("Pluvane");
const QString LastData = QStringLiteral("LASTDATA");
const QString Options = QStringLiteral("OPTIONS");
const QString ShowAreaKey = QStringLiteral("显示适用范围图示");

const QSize ClientSize(459, 591);
const int WindowMargin = 4;
const int UpperGroupHeight = 270;
// Controls anchored left, top and right keep this distance to the group box's right edge (451 - 438).
const int RightAnchorMargin = 13;
const int RightColumnX = 210;
const int EditX = 333;
const int HintReevaluationMs = 100;

struct ParameterRow {
    const char* buttonName;
    QString caption;
    const char* editName;
    QString initialText;
    QString placeholder;
};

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

bool present(const QString& value) {
    return !trimText(value).isEmpty();
}

QLabel* addCaption(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

// Selects a row without running the list's click handler (the handlers are called explicitly).
void selectRow(QListWidget* list, int row) {
    const QSignalBlocker blocker(list);
    list->setCurrentRow(row);
    if (row < 0)
        list->clearSelection();
}

void selectEntry(QComboBox* box, int index) {
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(index);
}
} // namespace

TFormStormCalc::TFormStormCalc(const WindowSetup& setup, QWidget* parent)
    : QMainWindow(parent), m_reportTextWidth(fontTextWidth(mainWindowFont())) {
    m_formulaEditing = std::make_unique<FormulaEditing>(*this);
    buildWindow();
    buildMenus();
    placeOnDesktop();
    connectHandlers();
    m_startupFailed = !createFromSetup(setup);
}

TFormStormCalc::~TFormStormCalc() {
    shutdown();
}

// ---- Building the window -------------------------------------------------------------------------------

void TFormStormCalc::buildWindow() {
    setObjectName(QStringLiteral("FormStormCalc"));
    setWindowTitle(ProductTitle);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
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
    m_memoResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memoResult->setFont(memoFont());
    layout->addWidget(m_memoResult, 1);
    setCentralWidget(client);

    buildUpperGroup();
    buildParameterRows();
    m_balloon = new ErrorBalloon(this);
    m_hintTimer.setSingleShot(true);
    m_hintTimer.setInterval(HintReevaluationMs);
}

// The client area below the menu bar is 459 × 591; the window is centred on the desktop.
void TFormStormCalc::placeOnDesktop() {
    resize(ClientSize.width(), ClientSize.height() + menuBar()->sizeHint().height());
    if (const QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
}

void TFormStormCalc::buildUpperGroup() {
    QWidget* group = m_groupBox1;
    const int rowHeight = NameRowDelegate::rowHeightFor(font());
    auto makeList = [&](const QString& name, const QRect& geometry) {
        auto* list = new QListWidget(group);
        list->setObjectName(name);
        list->setGeometry(geometry);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);
        list->setItemDelegate(new NameRowDelegate(rowHeight, list));
        list->setMouseTracking(true);
        list->viewport()->setMouseTracking(true);
        list->viewport()->installEventFilter(this);
        return list;
    };
    addCaption(group, QStringLiteral("省/直辖市："), QRect(8, 12, 90, 16));
    m_listBoxProvince = makeList(QStringLiteral("ListBoxProvince"), QRect(8, 28, 90, 235));
    addCaption(group, QStringLiteral("市/地："), QRect(104, 12, 90, 16));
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
    m_comboBoxFormulaInCity->setGeometry(270, 26, 168, 22);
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
    int y = 122;
    int tag = 1;
    for (const ParameterRow& row : ParameterRows) {
        auto* button = new QPushButton(row.caption, m_groupBox1);
        button->setObjectName(QString::fromLatin1(row.buttonName));
        button->setFlat(true);
        button->setGeometry(RightColumnX, y, 116, 22);
        button->setProperty("Tag", tag++);
        m_speedButtons << button;

        auto* edit = new QLineEdit(row.initialText, m_groupBox1);
        edit->setObjectName(QString::fromLatin1(row.editName));
        edit->setGeometry(EditX, y + 1, 105, 20);
        edit->setAlignment(Qt::AlignCenter);
        edit->setPlaceholderText(row.placeholder);
        // Digits go in directly: no input method while a parameter is typed.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
        edit->installEventFilter(this);
        edits << edit;
        y += 27;
    }
    m_editRepeatYear = edits[0];
    m_editStormTime = edits[1];
    m_editFlowK = edits[2];
    m_editFlowArea = edits[3];
    m_editRunoffCoefficient = edits[4];

    m_comboBoxRepeatYear = new QComboBox(m_groupBox1);
    m_comboBoxRepeatYear->setObjectName(QStringLiteral("ComboBoxRepeatYear"));
    m_comboBoxRepeatYear->setItemDelegate(new RepeatYearDelegate(m_comboBoxRepeatYear));
    m_comboBoxRepeatYear->setMaxVisibleItems(10);
    m_comboBoxRepeatYear->setGeometry(m_editRepeatYear->geometry());
    m_comboBoxRepeatYear->hide();
}

void TFormStormCalc::buildMenus() {
    m_fileMenu = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    m_fileMenu->setObjectName(QStringLiteral("menu_File"));
    m_menuShowAreaDefine = m_fileMenu->addAction(QStringLiteral("显示适用范围图示"));
    m_menuShowAreaDefine->setObjectName(QStringLiteral("menu_ShowAreaDefine"));
    m_menuShowAreaDefine->setCheckable(true);
    m_menuShowAreaDefine->setChecked(true);
    m_fileMenu->addSeparator();
    m_menuExit = m_fileMenu->addAction(QStringLiteral("退出"));
    m_menuExit->setObjectName(QStringLiteral("Menu_Exit"));

    m_editMenu = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
    m_editMenu->setObjectName(QStringLiteral("menu_Edit"));
    m_helpMenu = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    m_helpMenu->setObjectName(QStringLiteral("menu_Help"));
    // A menu shows in the bar once the windows that own its commands have added them.
    for (QMenu* menu : {m_editMenu, m_helpMenu}) {
        menu->menuAction()->setVisible(false);
        menu->installEventFilter(this);
    }
    // The picture commands go above these, before the first separator (hidden while it leads the menu).
    m_editMenu->addSeparator();
    m_menuAddNew = m_editMenu->addAction(QStringLiteral("添加新公式"));
    m_menuAddNew->setObjectName(QStringLiteral("Menu_AddNew"));
    m_menuAddNew->setProperty("Tag", AddFormulaTag);
    m_menuModify = m_editMenu->addAction(QStringLiteral("修改公式"));
    m_menuModify->setObjectName(QStringLiteral("menu_modify"));
    m_menuModify->setProperty("Tag", ModifyFormulaTag);
    m_editMenu->addSeparator();
    m_menuDel = m_editMenu->addAction(QStringLiteral("删除公式"));
    m_menuDel->setObjectName(QStringLiteral("menu_Del"));
}

// Every handler is wired here, and only here.
void TFormStormCalc::connectHandlers() {
    connect(m_listBoxProvince, &QListWidget::currentRowChanged, this, &TFormStormCalc::ListBoxProvinceClick);
    connect(m_listBoxCity, &QListWidget::currentRowChanged, this, &TFormStormCalc::ListBoxCityClick);
    connect(m_comboBoxFormulaInCity, &QComboBox::currentIndexChanged, this,
            &TFormStormCalc::ComboBoxFormulaInCityChange);
    connect(m_comboBoxRepeatYear, &QComboBox::currentIndexChanged, this,
            &TFormStormCalc::ComboBoxRepeatYearChange);
    connect(&m_hintTimer, &QTimer::timeout, this, &TFormStormCalc::ApplicationEvents1ShowHint);
    connect(m_menuExit, &QAction::triggered, this, &TFormStormCalc::Menu_ExitClick);
    for (QPushButton* command : {m_buttonAdd, m_buttonModify})
        connect(command, &QPushButton::clicked, this, [this, command] { buttonAddClick(command); });
    for (QAction* command : {m_menuAddNew, m_menuModify})
        connect(command, &QAction::triggered, this, [this, command] { buttonAddClick(command); });
    for (QAction* command : {m_menuDel, m_menuDelCurrentFormula})
        connect(command, &QAction::triggered, this, &TFormStormCalc::Menu_DelCurrentFormulaClick);
    // menu_modify and menu_Del follow ButtonModify; the pop-up delete and adding stay available.
    for (QAction* command : {m_menuModify, m_menuDel})
        connect(this, &TFormStormCalc::editingCommandsEnabledChanged, command, &QAction::setEnabled);
    for (QPushButton* button : m_speedButtons)
        connect(button, &QPushButton::clicked, this,
                [this, button] { emit helpPictureRequested(button->property("Tag").toInt()); });
}

// PanelFormula, the five edits and the period list over EditRepeatYear widen with the window.
void TFormStormCalc::anchorToGroupWidth() {
    const int right = m_groupBox1->width() - RightAnchorMargin;
    QRect panel = m_panelFormula->geometry();
    panel.setRight(right - 1);
    m_panelFormula->setGeometry(panel);
    for (QLineEdit* edit :
         {m_editRepeatYear, m_editStormTime, m_editFlowK, m_editFlowArea, m_editRunoffCoefficient})
        edit->resize(right - EditX, edit->height());
    m_comboBoxRepeatYear->setGeometry(m_editRepeatYear->geometry());
}

// ---- Start-up and shutdown -----------------------------------------------------------------------------

bool TFormStormCalc::createFromSetup(const WindowSetup& setup) {
    m_folders = resolveProgramFolders(setup.programFolder);
    m_settingsFile = std::make_unique<SettingsFile>(m_folders.settingsFile);
    installFormulaSharing(*m_formulaEditing, m_folders.settingsFile);
    prepareResourceFolder(m_folders.programFolder);
    m_userFormulaFile = UserFormulaFile(m_folders.userFormulaFile);
    try {
        m_catalogueCopy = std::make_unique<CatalogueCopy>(setup.catalogueResource);
    } catch (const Error& error) {
        failStartup(error.message(), ProductTitle);
        return false;
    }
    return OpenCatalogue();
}

bool TFormStormCalc::OpenCatalogue() {
    m_catalogue.reset(); // closes an open connection first
    CatalogueOpening opening = openCatalogue(m_catalogueCopy ? m_catalogueCopy->path() : QString(),
                                             builtinCatalogueKey(), ProgramVersion);
    switch (opening.status) {
    case CatalogueOpening::Status::CopyMissing:
        failStartup(QStringLiteral("程序文件损坏，请重新下载新程序文件！"), QStringLiteral("信息"));
        return false;
    case CatalogueOpening::Status::OpenFailed:
        failStartup(QStringLiteral("出错：") + opening.message, QStringLiteral("错误"));
        return false;
    case CatalogueOpening::Status::VersionMismatch:
        failStartup(QString(), QString());
        return false;
    case CatalogueOpening::Status::Opened:
        break;
    }
    m_catalogue = std::move(opening.database);
    m_catalogueFormulaCount = opening.formulaCount;
    m_catalogueUpdateDate = opening.updateDate;

    LoadUserFormulaFile();
    LoadProvinceNames();
    if (m_listBoxProvince->count() > 0) {
        if (m_listBoxProvince->currentRow() < 0)
            selectRow(m_listBoxProvince, 0);
        ListBoxProvinceClick();
    }
    return true;
}

// The program ends: after the message when there is one (a version mismatch ends silently).
void TFormStormCalc::failStartup(const QString& message, const QString& caption) {
    if (!message.isEmpty()) {
        QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok, this);
        box.exec();
    }
    m_startupFailed = true;
    m_catalogue.reset();
    if (isVisible())
        close();
}

void TFormStormCalc::LoadUserFormulaFile() {
    try {
        m_userFormulaFile.load();
    } catch (const Error& error) {
        // The file stays unread and is never written over; the catalogue alone is browsed.
        showErrorBox(error.message());
    }
}

void TFormStormCalc::LoadProvinceNames() {
    QStringList names;
    try {
        names = loadProvinceNames(*m_catalogue, m_userFormulaFile.lines(), m_userFormulaFile.fileName());
    } catch (const Error& error) {
        showErrorBox(error.message());
        // A malformed user line must not hide the catalogue: list its provinces alone.
        try {
            names = loadProvinceNames(*m_catalogue, {}, m_userFormulaFile.fileName());
        } catch (const Error& catalogueError) {
            showErrorBox(catalogueError.message());
        }
    }
    const QSignalBlocker blocker(m_listBoxProvince);
    m_listBoxProvince->clear();
    m_listBoxProvince->addItems(names);
}

void TFormStormCalc::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_firstIdleDone && !m_startupFailed)
        QTimer::singleShot(0, this, &TFormStormCalc::FirstIdle);
}

void TFormStormCalc::FirstIdle() {
    if (m_firstIdleDone || m_startupFailed)
        return;
    m_firstIdleDone = true;
    RestoreLastState();
    setWindowTitle(QStringLiteral("Pluvane(Ver%1)").arg(ProgramVersion));
}

void TFormStormCalc::RestoreLastState() {
    SettingsFile& settings = *m_settingsFile;
    m_menuShowAreaDefine->setChecked(settings.readBool(Options, ShowAreaKey, true));

    const QString repeatYear = settings.readString(LastData, QStringLiteral("重现期"));
    if (present(repeatYear)) {
        m_editRepeatYear->setText(repeatYear);
        selectEntry(m_comboBoxRepeatYear, m_comboBoxRepeatYear->findText(repeatYear, Qt::MatchExactly));
    }
    const std::pair<QString, QLineEdit*> others[] = {
        {QStringLiteral("降雨历时"), m_editStormTime},
        {QStringLiteral("流量校正系数"), m_editFlowK},
        {QStringLiteral("汇水面积"), m_editFlowArea},
        {QStringLiteral("综合径流系数"), m_editRunoffCoefficient}};
    for (const auto& [key, edit] : others) {
        const QString value = settings.readString(LastData, key);
        if (present(value))
            edit->setText(value);
    }
    RunCalculation();

    const QString province = settings.readString(LastData, QStringLiteral("省"));
    if (present(province)) {
        const QList<QListWidgetItem*> found = m_listBoxProvince->findItems(province, Qt::MatchExactly);
        selectRow(m_listBoxProvince, found.isEmpty() ? -1 : m_listBoxProvince->row(found.first()));
    }
    if (m_listBoxProvince->currentRow() < 0) {
        if (m_listBoxProvince->count() > 0) {
            selectRow(m_listBoxProvince, 0);
            ListBoxProvinceClick();
        }
        return;
    }
    ListBoxProvinceClick();

    const QString city = settings.readString(LastData, QStringLiteral("市"));
    if (present(city)) {
        const QList<QListWidgetItem*> found = m_listBoxCity->findItems(city, Qt::MatchExactly);
        selectRow(m_listBoxCity, found.isEmpty() ? -1 : m_listBoxCity->row(found.first()));
    }
    if (m_listBoxCity->currentRow() < 0) {
        if (m_listBoxCity->count() > 0) {
            selectRow(m_listBoxCity, 0);
            ListBoxCityClick();
        }
        return;
    }
    ListBoxCityClick();

    int entry = settings.readInteger(LastData, QStringLiteral("公式编号"), 0);
    // A saved number the city no longer has falls back to its first formula, so the run has an entry.
    if (entry < 0 || entry >= m_comboBoxFormulaInCity->count())
        entry = 0;
    selectEntry(m_comboBoxFormulaInCity, entry);
    RunCalculation();
}

void TFormStormCalc::SaveLastState() {
    SettingsFile& settings = *m_settingsFile;
    try {
        settings.writeString(LastData, QStringLiteral("省"), selectedProvince());
        settings.writeString(LastData, QStringLiteral("市"), selectedCity());
        settings.writeInteger(LastData, QStringLiteral("公式编号"), m_comboBoxFormulaInCity->currentIndex());
        settings.writeString(LastData, QStringLiteral("重现期"), m_editRepeatYear->text());
        settings.writeString(LastData, QStringLiteral("降雨历时"), m_editStormTime->text());
        settings.writeString(LastData, QStringLiteral("流量校正系数"), m_editFlowK->text());
        settings.writeString(LastData, QStringLiteral("汇水面积"), m_editFlowArea->text());
        settings.writeString(LastData, QStringLiteral("综合径流系数"), m_editRunoffCoefficient->text());
        settings.writeBool(Options, ShowAreaKey, m_menuShowAreaDefine->isChecked());
    } catch (const Error& error) {
        // The program is ending (possibly with the desktop session): no dialog can be waited for.
        qWarning("%s", error.what());
    }
}

void TFormStormCalc::closeEvent(QCloseEvent* event) {
    shutdown();
    event->accept();
}

void TFormStormCalc::shutdown() {
    if (m_shutDown)
        return;
    m_shutDown = true;
    m_balloon->hide();
    m_catalogue.reset();
    // Only a state that was restored is saved: a start-up that failed leaves the last saved state alone.
    if (m_firstIdleDone)
        SaveLastState();
    m_catalogueCopy.reset(); // deletes the temporary copy
    m_currentFormula = nullptr;
    m_cityFormulas.clear();
}

// ---- Browsing ------------------------------------------------------------------------------------------

// The current row is the selection of these single-selection lists; a click reports the new current row
// before the view has marked it selected.
QString TFormStormCalc::selectedProvince() const {
    const QListWidgetItem* item = m_listBoxProvince->currentItem();
    return item ? item->text() : QString();
}

QString TFormStormCalc::selectedCity() const {
    const QListWidgetItem* item = m_listBoxCity->currentItem();
    return item ? item->text() : QString();
}

bool TFormStormCalc::editingCommandsEnabled() const {
    return m_buttonModify->isEnabled();
}

void TFormStormCalc::setEditingCommandsEnabled(bool enabled) {
    m_buttonModify->setEnabled(enabled);
    emit editingCommandsEnabledChanged(enabled);
}

void TFormStormCalc::showErrorBox(const QString& message) {
    QMessageBox::critical(this, ProductTitle, message);
}

void TFormStormCalc::showBalloon(QWidget* box, const QString& text, int hideAfterMs) {
    m_balloon->showFor(box, text, hideAfterMs);
}

void TFormStormCalc::ListBoxProvinceClick() {
    if (m_listBoxProvince->count() == 0 || !m_catalogue)
        return;
    if (m_listBoxProvince->currentRow() < 0)
        selectRow(m_listBoxProvince, 0);
    const QString province = selectedProvince();
    QStringList cities;
    try {
        cities =
            loadCityNames(*m_catalogue, province, m_userFormulaFile.lines(), m_userFormulaFile.fileName());
    } catch (const Error& error) {
        showErrorBox(error.message());
        return;
    }
    {
        const QSignalBlocker blocker(m_listBoxCity);
        m_listBoxCity->clear();
        m_listBoxCity->addItems(cities);
    }
    if (m_listBoxCity->count() > 0) {
        selectRow(m_listBoxCity, 0);
        ListBoxCityClick();
    }
    if (m_menuShowAreaDefine->isChecked())
        emit areaPictureRequested(m_folders.programFolder + QStringLiteral("res/") + province);
}

void TFormStormCalc::ListBoxCityClick() {
    if (m_listBoxCity->count() == 0 || !m_catalogue)
        return;
    if (m_listBoxCity->currentRow() < 0)
        selectRow(m_listBoxCity, 0);
    const QString province = selectedProvince();
    const QString city = selectedCity();
    try {
        FormulaList formulas = loadCityFormulas(*m_catalogue, province, city, m_userFormulaFile.lines(),
                                                m_userFormulaFile.fileName());
        m_currentFormula = nullptr;
        m_cityFormulas = std::move(formulas);
    } catch (const Error& error) {
        showErrorBox(error.message());
        return;
    }
    {
        const QSignalBlocker blocker(m_comboBoxFormulaInCity);
        m_comboBoxFormulaInCity->clear();
        for (size_t i = 0; i < m_cityFormulas.size(); ++i)
            m_comboBoxFormulaInCity->addItem(
                formulaEntryText(static_cast<int>(i) + 1, m_cityFormulas[i]->A_title));
    }
    m_comboBoxRepeatYear->hide();
    m_editRepeatYear->show();
    m_comboBoxFormulaInCity->setEnabled(true);
    setEditingCommandsEnabled(true);
    const int formulaCount = static_cast<int>(m_cityFormulas.size());
    m_labelNotice->setText(formulaCountNote(formulaCount, false));

    std::optional<AutoCityRow> autoCity;
    try {
        autoCity = m_catalogue->autoCity(province, city);
    } catch (const Error& error) {
        showErrorBox(error.message());
        return;
    }
    if (autoCity) {
        m_labelNotice->setText(formulaCountNote(formulaCount, true));
        const QSignalBlocker blocker(m_comboBoxFormulaInCity);
        m_comboBoxFormulaInCity->addItem(QStringLiteral("临时"));
        m_comboBoxFormulaInCity->setEnabled(false);
        setEditingCommandsEnabled(false);
    }
    if (autoCity && autoCity->calc_type == 4) {
        try {
            showRepeatYearList(repeatYearPeriods(m_cityFormulas));
        } catch (const Error& error) {
            showErrorBox(error.message());
            return;
        }
    }
    if (m_comboBoxFormulaInCity->count() > 0)
        selectEntry(m_comboBoxFormulaInCity, 0);
    ComboBoxFormulaInCityChange();
}

// The period list of a calc_type 4 city takes the place of EditRepeatYear, which stays the run's source of P.
void TFormStormCalc::showRepeatYearList(const QStringList& periods) {
    {
        const QSignalBlocker blocker(m_comboBoxRepeatYear);
        m_comboBoxRepeatYear->clear();
        m_comboBoxRepeatYear->addItems(periods);
        if (!periods.isEmpty()) {
            m_comboBoxRepeatYear->setCurrentIndex(0);
            m_editRepeatYear->setText(periods.first());
        }
    }
    m_comboBoxRepeatYear->setGeometry(m_editRepeatYear->geometry());
    m_comboBoxRepeatYear->show();
    m_editRepeatYear->hide();
}

void TFormStormCalc::ComboBoxFormulaInCityChange() {
    if (m_comboBoxFormulaInCity->count() > 0)
        RunCalculation();
}

void TFormStormCalc::ListBoxProvinceMouseMove(QListWidget* list, const QPoint& position) {
    const QListWidgetItem* item = list->itemAt(position);
    list->setToolTip(item ? item->text() : QString());
    m_hintList = list;
    if (QToolTip::isVisible())
        m_hintTimer.start();
}

// While the pointer stays on a list its hint is re-evaluated after 100 ms, so it follows the item under it.
void TFormStormCalc::ApplicationEvents1ShowHint() {
    if (!m_hintList || !QToolTip::isVisible())
        return;
    const QString hint = m_hintList->toolTip();
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), hint, m_hintList);
}

// ---- Formula editing ----------------------------------------------------------------------------------

void TFormStormCalc::buttonAddClick(QObject* command) {
    m_formulaEditing->buttonAddClick(command->property("Tag").toInt());
}

void TFormStormCalc::Menu_DelCurrentFormulaClick() {
    m_formulaEditing->Menu_DelCurrentFormulaClick();
}

// ---- Parameter inputs ----------------------------------------------------------------------------------

bool TFormStormCalc::EditFlowKKeyPress(QKeyEvent* event) {
    return !parameterKeyPasses(*event);
}

void TFormStormCalc::EditRepeatYearKeyUp() {
    RunCalculation();
}

void TFormStormCalc::ComboBoxRepeatYearChange() {
    m_editRepeatYear->setText(m_comboBoxRepeatYear->currentText());
    RunCalculation();
}

bool TFormStormCalc::eventFilter(QObject* watched, QEvent* event) {
    const bool parameterEdit = watched == m_editRepeatYear || watched == m_editStormTime ||
                               watched == m_editFlowK || watched == m_editFlowArea ||
                               watched == m_editRunoffCoefficient;
    if (parameterEdit && event->type() == QEvent::KeyPress)
        return EditFlowKKeyPress(static_cast<QKeyEvent*>(event));
    if (parameterEdit && event->type() == QEvent::KeyRelease) {
        EditRepeatYearKeyUp();
        return false;
    }
    for (QListWidget* list : {m_listBoxProvince, m_listBoxCity}) {
        if (watched != list->viewport())
            continue;
        if (event->type() == QEvent::MouseMove)
            ListBoxProvinceMouseMove(list, static_cast<QMouseEvent*>(event)->position().toPoint());
        if (event->type() == QEvent::ToolTip) {
            if (list->toolTip().isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(QCursor::pos(), list->toolTip(), list);
            return true;
        }
    }
    if (watched == m_groupBox1 && event->type() == QEvent::Resize)
        anchorToGroupWidth();
    if ((watched == m_editMenu || watched == m_helpMenu) &&
        (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved)) {
        auto* menu = static_cast<QMenu*>(watched);
        // ActionRemoved arrives before the action has left the list.
        const int remaining = menu->actions().size() - (event->type() == QEvent::ActionRemoved ? 1 : 0);
        menu->menuAction()->setVisible(remaining > 0);
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- The run -------------------------------------------------------------------------------------------

void TFormStormCalc::RunCalculation() {
    if (!m_catalogue)
        return;
    m_memoResult->clear();
    m_panelFormula->showLabels();

    RunInputs inputs;
    inputs.repeatYear = m_editRepeatYear->text();
    inputs.stormTime = m_editStormTime->text();
    inputs.flowK = m_editFlowK->text();
    inputs.flowArea = m_editFlowArea->text();
    inputs.runoffCoefficient = m_editRunoffCoefficient->text();
    inputs.province = selectedProvince();
    inputs.city = selectedCity();
    inputs.cityFormulas = &m_cityFormulas;
    inputs.chosenEntry = m_comboBoxFormulaInCity->currentIndex();
    inputs.catalogue = m_catalogue.get();
    inputs.textWidth = m_reportTextWidth;
    inputs.workFormula = &m_workFormula;
    showResult(runCalculation(inputs));
}

void TFormStormCalc::showResult(const RunResult& result) {
    m_currentInput = result.input;
    m_currentFormula = result.currentFormula;
    if (result.panel)
        m_panelFormula->setTexts(*result.panel);
    if (!result.panelLabelsVisible)
        m_panelFormula->showCaption(result.panelCaption);
    const int entries = m_comboBoxFormulaInCity->count();
    if (result.lastEntryText && entries > 0)
        m_comboBoxFormulaInCity->setItemText(entries - 1, *result.lastEntryText);
    if (result.selectEntry)
        selectEntry(m_comboBoxFormulaInCity, *result.selectEntry);

    switch (result.status) {
    case RunStatus::Completed: {
        QString report = result.report;
        report.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (report.endsWith(QLatin1Char('\n')))
            report.chop(1);
        m_memoResult->setPlainText(report);
        break;
    }
    case RunStatus::ParameterRejected: {
        QLineEdit* edit = editFor(result.rejectedParameter);
        edit->setFocus();
        showBalloon(edit, result.message);
        break;
    }
    case RunStatus::Failed:
        showErrorBox(result.message);
        break;
    case RunStatus::NoReport:
        break;
    }
}

QLineEdit* TFormStormCalc::editFor(Parameter parameter) const {
    switch (parameter) {
    case Parameter::RepeatYear:
        return m_editRepeatYear;
    case Parameter::StormTime:
        return m_editStormTime;
    case Parameter::FlowK:
        return m_editFlowK;
    case Parameter::FlowArea:
        return m_editFlowArea;
    case Parameter::RunoffCoefficient:
        return m_editRunoffCoefficient;
    }
    return m_editRepeatYear;
}
