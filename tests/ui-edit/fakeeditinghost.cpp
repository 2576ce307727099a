/*
 * Plays the main window's part by walking three levels of selection, province, city and formula.
 * Each handler refills the next control and then runs the next handler itself, so a single call to
 * OpenCatalogue or choose carries on down to a calculation. Controls are changed under a
 * QSignalBlocker in most places, and the handlers are called by hand in a fixed order that is
 * noted in calls. The pointer current refers to an object owned by formulas, so it lasts only
 * until the next city click.
 */
#include "fakeeditinghost.h"

#include "catalogue/formulaloading.h"
#include "core/error.h"

#include <QSignalBlocker>

namespace {
// One built-in formula as UTF-8 literals. A row fills either c or a1c and leaves the other empty.
struct CatalogueRow {
    const char* id;
    const char* province;
    const char* city;
    int type;
    const char* a1;
    const char* c;
    const char* a1c;
    const char* b;
    const char* n;
    const char* title;
};

const CatalogueRow Catalogue[] = {
    {"1", "北京", "北京", 4369, "2011", "0.811", "", "8", "0.711", "北京公式"},
    {"2", "北京", "北京", 4369, "2001", "0.811", "", "8", "0.711", "第二式"},
    {"10", "上海", "上海", 8754, "30", "", "25", "10", "0.7", "小时式"},
};

// Builds new objects on each call, owned by the returned list; a city without rows gives an empty
// list.
FormulaList catalogueFormulas(const QString& province, const QString& city) {
    FormulaList list;
    for (const CatalogueRow& row : Catalogue) {
        if (province != QString::fromUtf8(row.province) || city != QString::fromUtf8(row.city))
            continue;
        auto formula = std::make_unique<TFormulaObject>();
        formula->id = QString::fromUtf8(row.id);
        formula->Formula_Type = row.type;
        formula->a1 = QString::fromUtf8(row.a1);
        formula->c = QString::fromUtf8(row.c);
        formula->a1c = QString::fromUtf8(row.a1c);
        formula->b = QString::fromUtf8(row.b);
        formula->n = QString::fromUtf8(row.n);
        formula->A_title = QString::fromUtf8(row.title);
        // For id 1 this gives q=2011(1+0.811lgP)/(t+8)^0.711. The four values go in by one arg
        // call, so a percent sign inside a value is not expanded again.
        formula->A_显示公式 =
            QStringLiteral("q=%1(1+%2lgP)/(t+%3)^%4").arg(formula->a1, formula->c, formula->b, formula->n);
        list.push_back(std::move(formula));
    }
    return list;
}

QString selected(const QListWidget* list) {
    return list->currentItem() ? list->currentItem()->text() : QString();
}
} // namespace

// The three controls are children of window, which deletes them; window is declared first, so it
// exists before they are built.
FakeEditingHost::FakeEditingHost(const QString& userFormulaPath)
    : file(userFormulaPath), provinces(new QListWidget(&window)), cities(new QListWidget(&window)),
      chooser(new QComboBox(&window)) {
    window.resize(460, 300);
}

bool FakeEditingHost::OpenCatalogue() {
    calls << QStringLiteral("OpenCatalogue");
    // Loading comes first because the merges below and in the later handlers read file.lines().
    file.load();
    QStringList catalogueProvinces;
    for (const CatalogueRow& row : Catalogue)
        catalogueProvinces << QString::fromUtf8(row.province);
    // Refilling would emit selection signals; blocking them leaves the explicit call below as the
    // one province click.
    const QSignalBlocker blocker(provinces);
    provinces->clear();
    provinces->addItems(mergeProvinceNames(catalogueProvinces, file.lines(), file.path()));
    provinces->setCurrentRow(0);
    ListBoxProvinceClick();
    return true;
}

void FakeEditingHost::ListBoxProvinceClick() {
    const QString province = selected(provinces);
    calls << QStringLiteral("province ") + province;
    // Each row adds a pair, so 北京 passes its city twice, with ids 1 and 2.
    QList<QPair<QString, QString>> cityIds;
    for (const CatalogueRow& row : Catalogue) {
        if (province == QString::fromUtf8(row.province))
            cityIds.append({QString::fromUtf8(row.city), QString::fromUtf8(row.id)});
    }
    {
        const QSignalBlocker blocker(cities);
        cities->clear();
        cities->addItems(mergeCityNames(cityIds, province, file.lines(), file.path()));
        cities->setCurrentRow(0);
    }
    if (cities->count() > 0)
        ListBoxCityClick();
}

void FakeEditingHost::ListBoxCityClick() {
    const QString province = selected(provinces);
    const QString city = selected(cities);
    calls << QStringLiteral("city %1/%2").arg(province, city);
    // Cleared before formulas is replaced, since that destroys the object current points to.
    current = nullptr;
    formulas =
        mergeCityFormulas(catalogueFormulas(province, city), province, city, file.lines(), file.path());
    const QSignalBlocker blocker(chooser);
    chooser->clear();
    // Entries follow the order of formulas, so a chooser index is also an index into that list.
    for (std::size_t i = 0; i < formulas.size(); ++i)
        chooser->addItem(QStringLiteral("公式%1 %2").arg(i + 1).arg(formulas[i]->A_title));
    chooser->setCurrentIndex(0);
    ComboBoxFormulaInCityChange();
}

void FakeEditingHost::ComboBoxFormulaInCityChange() {
    // An empty chooser gives -1, and current then stays null after a city click.
    const int entry = chooser->currentIndex();
    if (entry < 0 || entry >= int(formulas.size()))
        return;
    current = formulas[std::size_t(entry)].get();
    input.Province = selected(provinces);
    input.City = selected(cities);
    calls << QStringLiteral("calculate ") + current->id;
}

// Searches the built-in rows only; another id gives nullopt.
std::optional<CatalogueFormulaPlace> FakeEditingHost::catalogueFormulaPlace(const QString& id) const {
    for (const CatalogueRow& row : Catalogue) {
        if (id == QString::fromUtf8(row.id))
            return CatalogueFormulaPlace{id, QString::fromUtf8(row.province), QString::fromUtf8(row.city),
                                         QString::fromUtf8(row.title)};
    }
    return std::nullopt;
}

QStringList FakeEditingHost::provinceNames() const {
    QStringList names;
    for (int row = 0; row < provinces->count(); ++row)
        names << provinces->item(row)->text();
    return names;
}

QStringList FakeEditingHost::cityNames(const QString& province) const {
    QList<QPair<QString, QString>> cityIds;
    for (const CatalogueRow& row : Catalogue) {
        if (province == QString::fromUtf8(row.province))
            cityIds.append({QString::fromUtf8(row.city), QString::fromUtf8(row.id)});
    }
    return mergeCityNames(cityIds, province, file.lines(), file.path());
}

ShownSelection FakeEditingHost::shownSelection() const {
    return {selected(provinces), selected(cities), chooser->currentText()};
}

// The main window's walk after a save: reopen, then click down to the formula of the id.
void FakeEditingHost::showFormula(const QString& province, const QString& city, const QString& id) {
    // Moves the selection without signals and returns false when the name is absent, which ends
    // the walk.
    auto select = [](QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        if (found.isEmpty())
            return false;
        const QSignalBlocker blocker(list);
        list->setCurrentItem(found.first());
        return true;
    };
    if (!OpenCatalogue() || !select(provinces, province))
        return;
    ListBoxProvinceClick();
    if (!select(cities, city))
        return;
    ListBoxCityClick();
    // When no id matches, the first formula picked by the city click stays current.
    for (int entry = 0; entry < chooser->count() && entry < int(formulas.size()); ++entry) {
        if (formulas[std::size_t(entry)]->id == id) {
            {
                const QSignalBlocker blocker(chooser);
                chooser->setCurrentIndex(entry);
            }
            ComboBoxFormulaInCityChange();
            return;
        }
    }
}

void FakeEditingHost::choose(const QString& province, const QString& city, int entry) {
    {
        const QSignalBlocker blocker(provinces);
        provinces->setCurrentItem(provinces->findItems(province, Qt::MatchExactly).value(0));
    }
    ListBoxProvinceClick();
    {
        const QSignalBlocker blocker(cities);
        cities->setCurrentItem(cities->findItems(city, Qt::MatchExactly).value(0));
    }
    ListBoxCityClick();
    // The city click has already calculated entry 0; this moves on to the requested entry.
    chooser->setCurrentIndex(entry);
    ComboBoxFormulaInCityChange();
    // Drops the clicks made here, so a test sees just those that follow.
    calls.clear();
}
