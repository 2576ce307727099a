/*
 * Builds the storage tank window: a formula chooser, three pages of inputs, a row with the
 * calculate button and the period choice, and the chart beside the text results. Enter in the
 * fields, the button and choose() lead to calculate(). Two notes travel with the inputs and say
 * where the ratio and the catchment values come from; typing in those fields replaces the notes,
 * while values set by the program do not.
 */
#include "ui/storage/tformstorage.h"

#include "calc/numbertext.h"
#include "ui/common/exportbuttons.h"
#include "ui/common/stormsettingsfields.h"

#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
QLineEdit* lineEdit(const QString& name, const QString& text, QWidget* parent,
                    const QString& placeholder = {}) {
    QLineEdit* edit = inputLineEdit(name, text, parent);
    edit->setPlaceholderText(placeholder);
    return edit;
}

// An old-edition formula's box: unchecked by default, its label on top, one field per variable.
QGroupBox* oldBox(const QString& name, const QString& title, const QString& label,
                  const QList<std::pair<QString, QString>>& fields, QList<QLineEdit*>& edits,
                  QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    // A checkable box disables its children while unchecked, so the fields of an estimate can be
    // typed in only after it is ticked.
    box->setCheckable(true);
    box->setChecked(false);
    auto* layout = new QVBoxLayout(box);
    auto* note = new QLabel(label, box);
    note->setWordWrap(false);
    note->setStyleSheet(QStringLiteral("color: #8a4b00"));
    layout->addWidget(note);
    auto* row = new QHBoxLayout;
    for (const auto& [objectName, caption] : fields) {
        auto* edit = lineEdit(objectName, {}, box);
        edit->setAccessibleName(caption);
        edit->setMaximumWidth(80);
        auto* text = new QLabel(caption, box);
        text->setBuddy(edit);
        row->addWidget(text);
        row->addWidget(edit);
        // Appended in the order of `fields`, so a field's place in the list tells its variable: in
        // m_separateEdits, D is at 0 and β at 1.
        edits << edit;
    }
    row->addStretch();
    layout->addLayout(row);
    return box;
}
} // namespace

// Lays out the window without computing anything: the results stay empty until choose() or the
// user starts a calculation. The three page builders run inside this constructor and set the field
// members that the other methods use.
TFormStorage::TFormStorage(FormulaCatalogue& catalogue, QWidget* parent)
    : QWidget(parent), m_chooser(new FormulaChooser(catalogue, this)) {
    setObjectName(QStringLiteral("FormStorage"));
    setWindowTitle(QStringLiteral("调蓄池计算"));
    auto* layout = new QVBoxLayout(this);
    m_chooser->setObjectName(QStringLiteral("StorageFormulaChooser"));
    layout->addWidget(m_chooser);
    // A tab bar over a stack rather than a QTabWidget: a QTabWidget is as tall as its tallest page (the old
    // estimates), the stack only as tall as the page on show, so the chart keeps the rest.
    auto* tabs = new QTabBar(this);
    tabs->setObjectName(QStringLiteral("TabsInputs"));
    tabs->setExpanding(false);
    auto* pages = new QStackedWidget(this);
    pages->setFrameShape(QFrame::StyledPanel);
    // Tab and page are added in the same pass, so a tab's index is also the index of its page;
    // showPage relies on this.
    for (const auto& [page, title] : {std::pair{stormTab(), QStringLiteral("雨型与汇水")},
                                      std::pair{outflowTab(), QStringLiteral("出流与放空")},
                                      std::pair{oldTab(), QStringLiteral("旧规范估算")}}) {
        tabs->addTab(title);
        pages->addWidget(page);
    }
    // The stack's size hint covers all its pages, except that a page with the Ignored policy
    // counts as nothing. Giving the current page Preferred and the others Ignored makes the stack
    // as tall as the page on show. updateGeometry() then has the outer layout ask for the new
    // height.
    const auto showPage = [pages](int current) {
        for (int i = 0; i < pages->count(); ++i) {
            const QSizePolicy::Policy policy = i == current ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            pages->widget(i)->setSizePolicy(policy, policy);
        }
        pages->setCurrentIndex(current);
        pages->updateGeometry();
    };
    connect(tabs, &QTabBar::currentChanged, this, showPage);
    // Called by hand because the first tab became current while the tabs were being added, before
    // the connection existed. Without it all the pages would still count towards the height.
    showPage(0);
    // Maximum keeps the stack from growing beyond its size hint, so spare height goes to the chart
    // and results below, which have the stretch.
    pages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(tabs);
    layout->addWidget(pages);
    layout->setSpacing(4);

    auto* buttons = new QHBoxLayout;
    auto* calculate = new QPushButton(QStringLiteral("计算"), this);
    calculate->setObjectName(QStringLiteral("ButtonCalculate"));
    calculate->setDefault(true);
    connect(calculate, &QPushButton::clicked, this, &TFormStorage::calculate);
    buttons->addWidget(calculate);
    m_fault = new QLabel(this);
    m_fault->setObjectName(QStringLiteral("LabelFault"));
    m_fault->setStyleSheet(QStringLiteral("color: #b00020"));
    m_fault->setWordWrap(true);
    m_fault->hide();
    buttons->addWidget(m_fault, 1);
    buttons->addStretch(1);
    buttons->addWidget(new QLabel(QStringLiteral("图示重现期"), this));
    m_period = new QComboBox(this);
    m_period->setObjectName(QStringLiteral("ComboPeriod"));
    // Choosing another period leads to showPeriod() and not to a new calculation.
    connect(m_period, &QComboBox::currentIndexChanged, this, &TFormStorage::showPeriod);
    buttons->addWidget(m_period);
    layout->addLayout(buttons);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    m_chart = new QChart();
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    auto* chartView = new QChartView(m_chart, splitter);
    chartView->setObjectName(QStringLiteral("ChartStorage"));
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setMinimumSize(420, 260);
    m_results = new QPlainTextEdit(splitter);
    m_results->setObjectName(QStringLiteral("MemoResults"));
    m_results->setReadOnly(true);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({600, 400});
    layout->addWidget(splitter, 1);

    auto* exports = new QHBoxLayout;
    exports->addStretch();
    m_exports = addExportButtons(
        exports, this,
        {{"ButtonExportCsv", "导出CSV…", ExportKind::Csv},
         {"ButtonExportXlsx", "导出XLSX…", ExportKind::Xlsx}},
        [this](ExportKind kind) { exportWithDialog(kind); }, [this] { exportReport(); });
    m_exports.back()->setToolTip(QStringLiteral("PDF 或 Word（.docx），在保存对话框中选择；首页带标题栏"));
    layout->addLayout(exports);
    // Stands as the ratio's note until the user types in its field; stormTab() connects that edit
    // to the other wording.
    m_rNote = QStringLiteral("假定值，请按工程取用");
    resize(1100, 740);
}

// Makes the first page: the storm settings, the catchment values and, under them, the line that
// tells how the inflow is found.
QWidget* TFormStorage::stormTab() {
    auto* panel = new QWidget(this);
    auto* page = new QVBoxLayout(panel);
    auto* row = new QHBoxLayout;
    page->addLayout(row);
    auto* storm = new QFormLayout;
    auto* second = new QFormLayout;
    // The storm fields come from a shared helper; this window only keeps pointers to them, to read
    // them and to connect their signals.
    const StormSettingsFields fields = addStormSettingsFields(*storm, *second, panel);
    m_periods = fields.periods;
    m_length = fields.length;
    m_step = fields.step;
    m_ratio = fields.ratio;
    m_method = fields.method;
    row->addLayout(storm);
    row->addLayout(second);
    auto* catchment = new QFormLayout;
    m_area = lineEdit(QStringLiteral("EditArea"), {}, panel);
    m_psi = lineEdit(QStringLiteral("EditPsi"), {}, panel);
    m_tc = lineEdit(QStringLiteral("EditTc"), {}, panel);
    catchment->addRow(QStringLiteral("汇水面积F（hm²）"), m_area);
    catchment->addRow(QStringLiteral("径流系数ψ"), m_psi);
    catchment->addRow(QStringLiteral("集水时间tc（分钟）"), m_tc);
    row->addLayout(catchment);
    m_catchmentNote = new QLabel(QStringLiteral("进流按时间–面积法（线性时间–面积曲线）。"), panel);
    m_catchmentNote->setObjectName(QStringLiteral("LabelCatchment"));
    row->addStretch(1);
    // Below the fields, as wide as the window: a segment's note is a long line. Not wrapped: a wrapped label
    // asks its page for the height of its narrowest wrapping.
    m_catchmentNote->setWordWrap(false);
    page->addWidget(m_catchmentNote);
    for (QLineEdit* edit : {m_periods, m_length, m_step, m_ratio, m_area, m_psi, m_tc})
        connect(edit, &QLineEdit::returnPressed, this, &TFormStorage::calculate);
    // textEdited is sent for the user's typing and not for setText, so a value put in by the
    // program keeps the note it came with.
    connect(m_ratio, &QLineEdit::textEdited, this, [this] { m_rNote = QStringLiteral("用户给定"); });
    // Typing in one of the three fields is enough to drop the note: it described the set of values
    // as a whole, and that set no longer holds. setCatchment() fills the same fields with setText
    // and so does not trigger this.
    for (QLineEdit* edit : {m_area, m_psi, m_tc})
        connect(edit, &QLineEdit::textEdited, this, [this] {
            m_catchmentText.clear();
            m_catchmentNote->setText(QStringLiteral("进流按时间–面积法（线性时间–面积曲线）。"));
        });
    return panel;
}

// Makes the second page in three columns: the outflow limit and emptying, the efficiency and
// target time, and the downstream capacity and freeboard. The fields start empty; their
// placeholders tell which values are the user's to give and that a blank emptying flow leaves
// emptying out.
QWidget* TFormStorage::outflowTab() {
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    auto* first = new QFormLayout;
    m_outflow = lineEdit(QStringLiteral("EditOutflow"), {}, panel);
    m_emptyFlow = lineEdit(QStringLiteral("EditEmptyFlow"), {}, panel, QStringLiteral("不算放空留空"));
    m_emptying = new QComboBox(panel);
    m_emptying->setObjectName(QStringLiteral("ComboEmptying"));
    m_emptying->addItems({QStringLiteral("重力放空"), QStringLiteral("水泵排空")});
    first->addRow(QStringLiteral("出流限值Q出（L/s）"), m_outflow);
    first->addRow(QStringLiteral("放空流量（L/s）"), m_emptyFlow);
    first->addRow(QStringLiteral("放空方式"), m_emptying);
    row->addLayout(first);
    auto* second = new QFormLayout;
    m_efficiency = lineEdit(QStringLiteral("EditEfficiency"), {}, panel, QStringLiteral("用户给定"));
    m_efficiency->setToolTip(
        QStringLiteral("旧规范 GB 50014-2006（2016年版）第4.14.7条：排放效率一般可取 0.3～0.9"));
    m_target = lineEdit(QStringLiteral("EditEmptyTarget"), {}, panel, QStringLiteral("用户给定"));
    second->addRow(QStringLiteral("排放效率η"), m_efficiency);
    second->addRow(QStringLiteral("放空时间目标（h）"), m_target);
    row->addLayout(second);
    auto* third = new QFormLayout;
    m_downstream = lineEdit(QStringLiteral("EditDownstream"), {}, panel, QStringLiteral("第5.14.8条第2款"));
    m_freeboard = lineEdit(QStringLiteral("EditFreeboard"), {}, panel, QStringLiteral("敞开式，第5.14.7条"));
    third->addRow(QStringLiteral("下游管渠排水能力（L/s）"), m_downstream);
    third->addRow(QStringLiteral("敞开式调蓄池超高（m）"), m_freeboard);
    row->addLayout(third);
    row->addStretch();
    for (QLineEdit* edit : {m_outflow, m_emptyFlow, m_efficiency, m_target, m_downstream, m_freeboard})
        connect(edit, &QLineEdit::returnPressed, this, &TFormStorage::calculate);
    return panel;
}

// Makes the page of old-edition estimates, one box above the other. Each box fills its own list of
// edits, and the three lists must be complete before they are joined below to connect Enter.
QWidget* TFormStorage::oldTab() {
    auto* panel = new QWidget(this);
    auto* layout = new QGridLayout(panel);
    // Asks only for D and β: F and Ψ are those of the catchment inputs on the first page, as its
    // label tells the user.
    m_oldSeparate = oldBox(QStringLiteral("GroupOldSeparate"), QStringLiteral("分流制 V = 10·D·F·Ψ·β"),
                           oldEditionLabel(QStringLiteral("4.14.4A")) +
                               QStringLiteral("。D 4～8 mm，β 1.1～1.5；F、Ψ 取汇水输入"),
                           {{"EditOldD", "D（mm）"}, {"EditOldSeparateBeta", "β"}}, m_separateEdits, panel);
    m_oldCombined =
        oldBox(QStringLiteral("GroupOldCombined"), QStringLiteral("合流制 V = 3600·tᵢ·(n − n₀)·Q_dr·β"),
               oldEditionLabel(QStringLiteral("4.14.4")) + QStringLiteral("。tᵢ 0.5～1 h，β 1.1～1.5"),
               {{"EditOldTi", "tᵢ（h）"},
                {"EditOldN", "n"},
                {"EditOldN0", "n₀"},
                {"EditOldQdr", "Q_dr（m³/s）"},
                {"EditOldCombinedBeta", "β"}},
               m_combinedEdits, panel);
    // The variable n occurs in this estimate and in the one above with a field for each; the
    // object names EditOldThrottleN and EditOldN keep them apart.
    m_oldThrottle =
        oldBox(QStringLiteral("GroupOldThrottle"), QStringLiteral("脱过系数法"),
               oldEditionLabel(QStringLiteral("4.14.5")) + QStringLiteral("。Qᵢ 以 m³/min 计，t 以 min 计"),
               {{"EditOldAlpha", "α"},
                {"EditOldB", "b"},
                {"EditOldThrottleN", "n"},
                {"EditOldQi", "Qᵢ（m³/min）"},
                {"EditOldT", "t（min）"}},
               m_throttleEdits, panel);
    layout->addWidget(m_oldSeparate, 0, 0);
    layout->addWidget(m_oldCombined, 1, 0);
    layout->addWidget(m_oldThrottle, 2, 0);
    // Enter computes here as on the other pages: an estimate typed in is not left out of the result on show.
    for (QLineEdit* edit : m_separateEdits + m_combinedEdits + m_throttleEdits)
        connect(edit, &QLineEdit::returnPressed, this, &TFormStorage::calculate);
    return panel;
}

// A calculation still running on a worker thread stops after its current P; it holds its own copies.
TFormStorage::~TFormStorage() {
    // The flag is null when no calculation has set one. runStorageWork() reads its flag before
    // each P and holds it by a shared pointer, so the flag outlives this window.
    if (m_cancel)
        m_cancel->store(true);
}

// Takes over the formula first, so the chooser shows it even when the inputs do not yet allow a
// calculation.
void TFormStorage::choose(const QString& province, const QString& city, int entry) {
    m_chooser->choose(province, city, entry);
    // F, ψ, tc and the limit are the user's: until they are given there is nothing to compute, and no fault.
    for (const QLineEdit* edit : {m_area, m_psi, m_tc, m_outflow}) {
        // One missing value among the four is enough to stop, and blanks alone count as missing.
        // The hint then replaces whatever text the results box held, and calculate() is not
        // reached.
        if (edit->text().trimmed().isEmpty()) {
            m_results->setPlainText(
                QStringLiteral("输入汇水面积F、径流系数ψ、集水时间tc（“雨型与汇水”）与出流限值"
                               "（“出流与放空”）后按“计算”。"));
            return;
        }
    }
    calculate();
}

// Fills in a catchment worked out elsewhere, together with the note that tells its origin. It does
// not compute; the values wait for the next calculation.
void TFormStorage::setCatchment(double areaHa, double psi, double tcMin, const QString& note) {
    m_area->setText(shortestText(areaHa));
    m_psi->setText(shortestText(psi));
    m_tc->setText(shortestText(tcMin));
    // The leading digits on show: the worksheet's sums carry all 17.
    for (QLineEdit* edit : {m_area, m_psi, m_tc})
        edit->setCursorPosition(0);
    // The note is kept twice: the label shows it, and m_catchmentText holds it until one of the
    // three fields is edited by hand.
    m_catchmentText = note;
    m_catchmentNote->setText(note);
}
