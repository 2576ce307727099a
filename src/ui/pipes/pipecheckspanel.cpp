/*
 * Takes the user's choices for the checks made after pipe sizing and shows the outcome as a table
 * beside a text of notes. Edits leave as the changed signal; design() then parses the inputs
 * afresh and can throw, while showDesign() writes a project's choices in with signals blocked.
 * Both combo boxes have an extra first row for no choice, so a row is the enumeration value plus
 * one in either direction. Results arrive through showChecks() or showNothing(), which leave the
 * inputs alone.
 */
#include "ui/pipes/pipecheckspanel.h"

#include "calc/decimaltext.h"
#include "calc/numbertext.h"
#include "calc/pipes/pipecheckoutput.h"
#include "core/error.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Blank text, spaces included, means not given and is no error. Other text must parse as a
// decimal, or the Error names the field and quotes the text; no range is tested here.
std::optional<double> optionalField(const QLineEdit* edit, const QString& what) {
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<double> value = parseDecimal(text);
    if (!value)
        throw Error(QStringLiteral("%1不是数值：%2").arg(what, text));
    return value;
}
} // namespace

PipeChecksPanel::PipeChecksPanel(QWidget* parent) : QWidget(parent) {
    const QString none = QStringLiteral("（未选择）");
    m_city = new QComboBox(this);
    m_city->setObjectName(QStringLiteral("ComboCityClass"));
    // Row 0 shifts the names by one: the second name sits in row 2 and reads back as enumeration
    // value 1. The name lists must therefore keep the enumerations' order.
    m_city->addItem(none);
    m_city->addItems(cityClassNames());
    m_area = new QComboBox(this);
    m_area->setObjectName(QStringLiteral("ComboAreaType"));
    m_area->addItem(none);
    m_area->addItems(areaTypeNames());
    const auto edit = [this](const QString& name, const QString& placeholder) {
        auto* line = new QLineEdit(this);
        line->setObjectName(name);
        line->setMaximumWidth(90);
        line->setPlaceholderText(placeholder);
        return line;
    };
    m_floodP = edit(QStringLiteral("EditFloodP"), QStringLiteral("不校核"));
    m_raise = edit(QStringLiteral("EditFloodPsiRaise"), QStringLiteral("用户选择"));
    m_psiBefore = edit(QStringLiteral("EditPsiBefore"), QStringLiteral("或 psi_before 列"));
    m_help = new QLabel(this);
    m_help->setObjectName(QStringLiteral("LabelCityClassHelp"));
    m_help->setWordWrap(true);

    auto* inputs = new QHBoxLayout;
    inputs->addWidget(new QLabel(QStringLiteral("城镇类型"), this));
    inputs->addWidget(m_city);
    inputs->addWidget(new QLabel(QStringLiteral("城区类型"), this));
    inputs->addWidget(m_area);
    inputs->addWidget(new QLabel(QStringLiteral("内涝防治重现期P（年）"), this));
    inputs->addWidget(m_floodP);
    inputs->addWidget(new QLabel(QStringLiteral("径流系数提高（%）"), this));
    inputs->addWidget(m_raise);
    inputs->addWidget(new QLabel(QStringLiteral("改建前ψ"), this));
    inputs->addWidget(m_psiBefore);
    inputs->addStretch(1);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("TableChecks"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->setDefaultSectionSize(24);
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("TextCheckNotes"));
    m_notes->setReadOnly(true);
    auto* results = new QSplitter(Qt::Horizontal, this);
    results->addWidget(m_table);
    results->addWidget(m_notes);
    results->setStretchFactor(0, 3);
    results->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(inputs);
    layout->addWidget(m_help);
    layout->addWidget(results, 1);

    // Connected ahead of changed: Qt calls slots in the order of connection, so the help text is
    // up to date before a receiver of changed runs.
    for (QComboBox* combo : {m_city, m_area})
        connect(combo, &QComboBox::currentIndexChanged, this, &PipeChecksPanel::showCityHelp);
    for (QComboBox* combo : {m_city, m_area})
        connect(combo, &QComboBox::currentIndexChanged, this, &PipeChecksPanel::changed);
    // Fires at each keystroke, so a receiver that calls design() can meet a half-typed number and
    // has to expect the Error.
    for (QLineEdit* line : {m_floodP, m_raise, m_psiBefore})
        connect(line, &QLineEdit::textChanged, this, &PipeChecksPanel::changed);
    // The combo boxes were filled before they were connected, so the first help text has to be
    // asked for.
    showCityHelp();
}

void PipeChecksPanel::showCityHelp() {
    const int index = m_city->currentIndex();
    // Also catches -1, a combo box's index without a current row, which the cast below would turn
    // into a value outside the enumeration.
    if (index <= 0) {
        m_help->setText(QStringLiteral("城镇类型、城区类型、内涝防治重现期与径流系数提高幅度均为用户选择"
                                       "（GB 50014-2021 第4.1.3条、第4.1.4条、第4.1.8条第3款）。"));
        return;
    }
    const CityClass city = CityClass(index - 1);
    QString pipe;
    // The pipe period depends on both choices. Without an area type the fragment stays empty and
    // drops out of the sentence.
    if (m_area->currentIndex() > 0) {
        const AreaType area = AreaType(m_area->currentIndex() - 1);
        pipe = QStringLiteral("；%1雨水管渠设计重现期 %2（%3）")
                   .arg(areaTypeName(area), pipePeriodRange(city, area).text(),
                        pipePeriodRange(city, area).clause);
    }
    // One arg() call with all four texts substitutes in a single pass, so a percent sign and digit
    // inside an inserted text is not taken for a placeholder.
    m_help->setText(QStringLiteral("%1：%2（GB 50014-2021 表4.1.3 注3）%3；内涝防治设计重现期 %4（表4.1.4）。"
                                   "P 与内涝 P 均为用户输入。")
                        .arg(cityClassName(city), cityClassHelp(city), pipe, floodPeriodRange(city).text()));
}

PipeCheckDesign PipeChecksPanel::design() const {
    PipeCheckDesign design;
    if (m_city->currentIndex() > 0)
        design.city = CityClass(m_city->currentIndex() - 1);
    if (m_area->currentIndex() > 0)
        design.area = AreaType(m_area->currentIndex() - 1);
    // The three fields are read in turn and the first bad one throws, so one field is named even
    // when several are wrong.
    design.floodP = optionalField(m_floodP, QStringLiteral("内涝防治设计重现期"));
    design.psiRaisePercent = optionalField(m_raise, QStringLiteral("径流系数提高百分数"));
    design.psiBefore = optionalField(m_psiBefore, QStringLiteral("改建前径流系数"));
    return design;
}

void PipeChecksPanel::showDesign(const PipeCheckDesign& design) {
    // Loading a project must not look like a series of edits. The blocking also cuts the combo
    // boxes off from the help text, hence the direct showCityHelp() call at the end.
    const QSignalBlocker blockCity(m_city), blockArea(m_area), blockFlood(m_floodP), blockRaise(m_raise),
        blockBefore(m_psiBefore);
    m_city->setCurrentIndex(design.city ? int(*design.city) + 1 : 0);
    m_area->setCurrentIndex(design.area ? int(*design.area) + 1 : 0);
    const auto text = [](const std::optional<double>& value) {
        // design() reads this text back, so digits beyond the twelfth do not survive a pass
        // through the panel.
        return value ? significantText(*value, 12) : QString();
    };
    m_floodP->setText(text(design.floodP));
    m_raise->setText(text(design.psiRaisePercent));
    m_psiBefore->setText(text(design.psiBefore));
    showCityHelp();
}

// Table row r stands for sheet.segments[r] and for row r of the checks, so the checks must belong
// to this sheet. Each segment finds its id through its index into inputs, which must be the list
// the sheet was computed from.
void PipeChecksPanel::showChecks(const PipeChecks& checks, const QList<PipeSegmentInput>& inputs,
                                 const PipeWorksheet& sheet) {
    const QStringList titles = pipeCheckTitles(checks);
    // Drops the cells and headings but keeps the table's dimensions, so both counts are set anew
    // below.
    m_table->clear();
    m_table->setColumnCount(int(titles.size()) + 1);
    // Without check titles there is nothing to list: zero rows skip the loop instead of showing
    // bare ids.
    m_table->setRowCount(titles.isEmpty() ? 0 : int(sheet.segments.size()));
    m_table->setHorizontalHeaderLabels(QStringList{QStringLiteral("管段")} + titles);
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const QStringList row = QStringList{inputs[sheet.segments[r].input].id} + pipeCheckRow(checks, r);
        for (int c = 0; c < row.size(); ++c) {
            auto* item = new QTableWidgetItem(row[c]);
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The verdict is recognised by its exact wording; a changed text in the check output
            // would lose its red colour here.
            if (row[c] == u"不满足" || row[c] == u"超满流")
                item->setForeground(QColor(0xb0, 0x00, 0x20));
            m_table->setItem(r, c, item);
        }
    }
    m_table->resizeColumnsToContents();
    QStringList lines = checks.notes;
    // The empty string becomes a blank line between the notes and the warnings.
    if (!checks.warnings.isEmpty())
        lines << QString() << QStringLiteral("校核警告：") << checks.warnings;
    m_notes->setPlainText(lines.join(u'\n'));
}

void PipeChecksPanel::showNothing(const QString& message) {
    // clear() alone would leave an empty grid of the old size, so the counts go to zero as well.
    m_table->clear();
    m_table->setRowCount(0);
    m_table->setColumnCount(0);
    m_notes->setPlainText(message);
}
