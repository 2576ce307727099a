#include "ui/windows/calculationwindows.h"

#include "ui/common/formulachooser.h"
#include "ui/fit/tformfit.h"
#include "ui/pipes/tformpipes.h"
#include "ui/storms/tformdesignstorm.h"
#include "ui/tables/tformintensitytable.h"

#include <algorithm>
#include <cstring>

namespace {
// A window of its own over the main window, opened on the main window's selection and deleted when closed.
template <typename Window, typename... Services>
Window* openWindow(const CalculationWindowRequest& request, Services&... services) {
    auto* window = new Window(*request.catalogue, services..., request.mainWindow);
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Each window takes its selections from its one chooser, which asks the main window how i becomes q.
    if (auto* chooser = window->template findChild<FormulaChooser*>(); chooser && request.conversion)
        chooser->setConversion(request.conversion);
    const MainSelection& selection = request.selection;
    // The extra last entry of an automatic city ("临时") stands for the city as a whole.
    const int entry = selection.chosenEntry < int(selection.formulas->size()) ? selection.chosenEntry : 0;
    window->choose(selection.province, selection.city, std::max(entry, 0));
    window->show();
    return window;
}
} // namespace

extern "C" Q_DECL_EXPORT QWidget*
pluvane_open_calculation_window_v1(const char* command, const CalculationWindowRequest* request) {
    if (!command || !request || !request->catalogue)
        return nullptr;
    if (std::strcmp(command, "Menu_Tables") == 0)
        return openWindow<TFormIntensityTable>(*request);
    if (std::strcmp(command, "Menu_Storms") == 0)
        return openWindow<TFormDesignStorm>(*request);
    if (std::strcmp(command, "Menu_Pipes") == 0) {
        auto* pipes = openWindow<TFormPipes>(*request);
        pipes->setCatalogueVersion(request->catalogueVersion);
        return pipes;
    }
    if (std::strcmp(command, "Menu_Fit") == 0) {
        if (!request->fitSolver || !request->sheetReader)
            return nullptr;
        auto* fit = openWindow<TFormFit>(*request, *request->fitSolver, *request->sheetReader);
        // "保存为自定义公式" goes through the add dialog and the user-formula file like any added formula.
        if (const auto save = request->saveFormula)
            QObject::connect(fit, &TFormFit::saveRequested, fit, save);
        return fit;
    }
    return nullptr;
}
