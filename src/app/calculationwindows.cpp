#include "app/calculationwindows.h"

#include "app/fitmodules.h"
#include "app/program.h"
#include "catalogue/cataloguesession.h"
#include "ui/common/formulachooser.h"
#include "ui/common/screenfit.h"
#include "ui/edit/formulaediting.h"
#include "ui/fit/tformfit.h"
#include "ui/pipes/tformpipes.h"
#include "ui/sponge/tformsponge.h"
#include "ui/storage/tformstorage.h"
#include "ui/storms/tformdesignstorm.h"
#include "ui/tables/tformintensitytable.h"

#include <algorithm>

namespace {
// What a window needs beyond its selection, set before it shows.
template <typename Window> using WindowSetUp = void (*)(Window& window, const WindowCommandContext& context);

enum class Menus { Calculation, AlsoFormula };

// Most windows need only the catalogue; a window that needs more of the program is made by its own overload.
template <typename Window> Window* made(const WindowCommandContext& context) {
    return new Window(*context.catalogue, context.mainWindow);
}

template <> TFormFit* made<TFormFit>(const WindowCommandContext& context) {
    return new TFormFit(*context.catalogue, context.fit->solver, context.fit->sheetReader,
                        context.mainWindow);
}

template <> TFormSponge* made<TFormSponge>(const WindowCommandContext& context) {
    return new TFormSponge(context.fit->sheetReader, context.mainWindow);
}

// A window of its own over the main window, opened on the main window's selection and deleted when closed.
template <typename Window>
CalculationWindow registered(const char* command, const char* caption, WindowSetUp<Window> setUp = nullptr,
                             Menus menus = Menus::Calculation) {
    CalculationWindow entry;
    entry.command = QString::fromLatin1(command);
    entry.caption = QString::fromUtf8(caption);
    entry.type = &Window::staticMetaObject;
    entry.inFormulaMenu = menus == Menus::AlsoFormula;
    entry.open = [setUp](const WindowCommandContext& context) -> QWidget* {
        auto* window = made<Window>(context);
        window->setWindowFlag(Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Each window takes its selections from its one chooser, which asks the main window how i becomes q.
        if (auto* chooser = window->template findChild<FormulaChooser*>(); chooser && context.conversion)
            chooser->setConversion(context.conversion);
        const MainSelection& selection = context.selection;
        // The extra last entry of an automatic city ("临时") stands for the city as a whole.
        const int chosen =
            selection.chosenEntry < int(selection.formulas->size()) ? selection.chosenEntry : 0;
        window->choose(selection.province, selection.city, std::max(chosen, 0));
        if (setUp)
            setUp(*window, context);
        // Over the main window, and no larger than the screen: the buttons at the bottom stay reachable.
        fitToScreen(*window);
        window->show();
        return window;
    };
    return entry;
}

// The catalogue's update date is printed on the worksheet; the user's pipe series is kept between runs.
void setUpPipes(TFormPipes& pipes, const WindowCommandContext& context) {
    pipes.setCatalogueVersion(context.catalogue->updateDate());
    // A segment's context menu opens the storage window on the segment's outlet and the sheet's formula.
    QObject::connect(&pipes, &TFormPipes::segmentStorageRequested, &pipes,
                     [context](const QString& province, const QString& city, int entry, double areaHa,
                               double psi, double tcMin, const QString& note) {
                         auto* storage = qobject_cast<TFormStorage*>(
                             registered<TFormStorage>("Menu_Storage", "调蓄池计算...").open(context));
                         storage->choose(province, city, entry);
                         storage->setCatchment(areaHa, psi, tcMin, note);
                     });
    if (!context.settingsFile.isEmpty())
        pipes.rememberSeriesIn(context.settingsFile);
}

// "保存为自定义公式" goes through the add dialog and the user-formula file like any added formula.
void setUpFit(TFormFit& fit, const WindowCommandContext& context) {
    if (FormulaEditing* editing = context.editing)
        QObject::connect(&fit, &TFormFit::saveRequested, &fit,
                         [editing](const TFormulaObject& formula, const QString& province,
                                   const QString& city) { editing->addFormula(formula, province, city); });
}
} // namespace

// A new calculation window: one line here, in menu order.
QList<CalculationWindow> calculationWindows() {
    return {
        registered<TFormIntensityTable>("Menu_Tables", "强度表与曲线...", nullptr, Menus::AlsoFormula),
        registered<TFormDesignStorm>("Menu_Storms", "设计暴雨雨型..."),
        registered<TFormPipes>("Menu_Pipes", "雨水管渠计算表...", setUpPipes),
        registered<TFormStorage>("Menu_Storage", "调蓄池计算..."),
        registered<TFormFit>("Menu_Fit", "公式拟合与校核...", setUpFit),
        registered<TFormSponge>("Menu_Sponge", "海绵城市源头控制..."),
    };
}
