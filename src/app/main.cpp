// The program entry: the program with its main window, the message loop until the window closes.
#include "app/program.h"
#include "app/qttranslations.h"
#include "ui/main/deferredicons.h"
#include "ui/main/tformstormcalc.h"
#include "ui/text/fontsetup.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: the event loop reads the byte and closes the window.
void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

// SIGTERM, SIGINT and SIGHUP (the session ending) close the main window as "退出" does, so the state is
// saved and the catalogue copy deleted.
void closeOnTerminationSignals(QWidget& window) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[1], &byte, 1);
        window.close();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signalNumber, &action, nullptr);
}
} // namespace

int main(int argc, char* argv[]) {
    // The menus stay in the window, as on every desktop the program is made for. A global menu bar would
    // also cost each start a session-bus connection (several milliseconds, more where none is running).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication application(argc, argv);
    QApplication::setApplicationName(TFormStormCalc::ProductName);
    QApplication::setStyle(new DeferredIconStyle);
    registerFontSubstitutions();
    installQtTranslations(application);

    Program program;
    if (program.startupFailed())
        return 1;
    TFormStormCalc& window = program.window();
    closeOnTerminationSignals(window);
    // A session manager that ends the program closes the window the same way.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &window,
                     [&window] { window.close(); });
    window.show();
    return application.exec();
}
