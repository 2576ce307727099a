// Opens "雨水管渠计算表" on the built-in catalogue, as the program will, for driving it by hand or with
// xdotool under Xvfb: show-pipes-window [省 市 [K]]. Not a test; the catalogue is read as pluvane-calc reads
// it.
#include "clicatalogue.h"
#include "fontsetup.h"
#include "tformpipes.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    registerFontSubstitutions();
    application.setFont(mainWindowFont());
    CliCatalogue catalogue(QCoreApplication::applicationDirPath());
    TFormPipes form(catalogue);
    const QStringList arguments = application.arguments();
    if (arguments.size() >= 3)
        form.choose(arguments[1], arguments[2], arguments.value(3, "1").toInt() - 1);
    form.show();
    return application.exec();
}
