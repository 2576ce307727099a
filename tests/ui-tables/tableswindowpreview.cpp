// The window "强度表与曲线" on the built-in catalogue, opened as the main window would open it.
#include "catalogue/cataloguesession.h"
#include "ui/tables/tformintensitytable.h"
#include "ui/text/fontsetup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    registerFontSubstitutions();
    const std::unique_ptr<CatalogueSession> catalogue = CatalogueSession::opened(CatalogueSessionSetup());
    TFormIntensityTable window(*catalogue);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 3)
        window.choose(arguments[1], arguments[2], arguments.size() >= 4 ? arguments[3].toInt() - 1 : 0);
    window.show();
    return QApplication::exec();
}
