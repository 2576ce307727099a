#include "ui/common/formulachooser.h"

#include "calc/formulaentrytext.h"
#include "core/error.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QSignalBlocker>
#include <optional>

namespace {
const QString AutomaticEntry = QStringLiteral("按P、t自动选择");

// Room for a formula's number and the most of its title; a longer title is in the list and the tooltip.
constexpr int FormulaContentsLength = 36;

// Every entry's full text as its tooltip, and the closed box's, so no name is lost to a narrow box.
void hintFullTexts(QComboBox* box) {
    for (int i = 0; i < box->count(); ++i)
        box->setItemData(i, box->itemText(i), Qt::ToolTipRole);
    box->setToolTip(box->currentText());
}

// A box sized to its entries is not squeezed below them by a narrow window (Qt keeps the minimum it
// measured first, before the entries came).
void keepWholeEntries(QComboBox* box) {
    box->setMinimumWidth(box->sizeHint().width());
}

void selectText(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    if (index >= 0)
        box->setCurrentIndex(index);
}

// Set while the lists are refilled, so their own change signals are not taken for the user's; cleared when
// a catalogue Error ends the refill too.
class FillingScope {
public:
    explicit FillingScope(bool& filling) : m_filling(filling) { m_filling = true; }
    ~FillingScope() { m_filling = false; }
    FillingScope(const FillingScope&) = delete;
    FillingScope& operator=(const FillingScope&) = delete;

private:
    bool& m_filling;
};
} // namespace

FormulaChooser::FormulaChooser(FormulaCatalogue& catalogue, QWidget* parent)
    : QWidget(parent), m_catalogue(catalogue), m_provinces(new QComboBox(this)),
      m_cities(new QComboBox(this)), m_formulas(new QComboBox(this)) {
    m_provinces->setObjectName(QStringLiteral("ComboProvince"));
    m_cities->setObjectName(QStringLiteral("ComboCity"));
    m_formulas->setObjectName(QStringLiteral("ComboFormula"));
    // City names run to "广州（番禺区、南沙区 总公式）": the box is as wide as the longest of the province's.
    // A formula's title can be longer than a window is wide; its box gets what room the window has.
    m_provinces->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_cities->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_formulas->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_formulas->setMinimumContentsLength(FormulaContentsLength);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_provinces);
    layout->addWidget(m_cities);
    layout->addWidget(m_formulas, 1);

    m_provinces->addItems(m_catalogue.provinces());
    hintFullTexts(m_provinces);
    keepWholeEntries(m_provinces);
    fillCities();
    for (QComboBox* box : {m_provinces, m_cities, m_formulas})
        connect(box, &QComboBox::currentTextChanged, box, &QComboBox::setToolTip);
    connect(m_provinces, &QComboBox::currentIndexChanged, this,
            [this] { refill(&FormulaChooser::fillCities); });
    connect(m_cities, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            refill(&FormulaChooser::fillFormulas);
    });
    connect(m_formulas, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            emit selectionChanged();
    });
}

void FormulaChooser::refill(void (FormulaChooser::*fill)()) {
    std::optional<QString> failure;
    try {
        (this->*fill)();
    } catch (const Error& error) {
        // No formula of a half-filled list stays chosen: the window shows none, as for a city without any.
        const QSignalBlocker blockFormulas(m_formulas);
        m_formulas->clear();
        failure = error.message();
    }
    emit selectionChanged();
    if (failure)
        QMessageBox::warning(window(), window()->windowTitle(), *failure);
}

void FormulaChooser::fillCities() {
    {
        const FillingScope filling(m_filling);
        m_cities->clear();
        if (!m_provinces->currentText().isEmpty())
            m_cities->addItems(m_catalogue.cities(m_provinces->currentText()));
        hintFullTexts(m_cities);
        keepWholeEntries(m_cities);
    }
    fillFormulas();
}

void FormulaChooser::fillFormulas() {
    const FillingScope filling(m_filling);
    m_formulas->clear();
    const QString province = m_provinces->currentText();
    const QString city = m_cities->currentText();
    if (!province.isEmpty() && !city.isEmpty()) {
        const IntensitySource source(selectionOfCity(m_catalogue, province, city, 0));
        if (source.isAutomatic()) {
            m_formulas->addItem(AutomaticEntry);
        } else {
            const FormulaList& formulas = *source.selection().formulas;
            for (std::size_t i = 0; i < formulas.size(); ++i)
                m_formulas->addItem(formulaEntryText(int(i) + 1, formulas[i]->A_title));
        }
    }
    hintFullTexts(m_formulas);
}

void FormulaChooser::choose(const QString& province, const QString& city, int entry) {
    {
        const QSignalBlocker blockProvinces(m_provinces);
        const QSignalBlocker blockCities(m_cities);
        const QSignalBlocker blockFormulas(m_formulas);
        selectText(m_provinces, province);
        fillCities();
        selectText(m_cities, city);
        fillFormulas();
        if (entry >= 0 && entry < m_formulas->count())
            m_formulas->setCurrentIndex(entry);
    }
    for (QComboBox* box : {m_provinces, m_cities, m_formulas})
        box->setToolTip(box->currentText()); // chosen with the boxes' signals blocked
    emit selectionChanged();
}

bool FormulaChooser::hasFormula() const {
    return m_formulas->currentIndex() >= 0;
}

IntensitySelection FormulaChooser::selection() const {
    if (!hasFormula())
        return {};
    const int entry = m_formulas->currentText() == AutomaticEntry ? 0 : m_formulas->currentIndex();
    IntensitySelection chosen =
        selectionOfCity(m_catalogue, m_provinces->currentText(), m_cities->currentText(), entry);
    chosen.conversion = conversion();
    return chosen;
}
