#include "clicommands.h"
#include "fontsetup.h"
#include "textwidth.h"

#include <QFont>
#include <QGuiApplication>
#include <cstdio>

namespace {
// Qt's own notes (e.g. about XDG_RUNTIME_DIR) are not this program's output; only its failures are.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

void write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}
} // namespace

int main(int argc, char* argv[]) {
    // PadToWidth measures in the window's font, which needs a GUI application; no display is needed for that.
    qInstallMessageHandler(quietQtMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int applicationArgc = 1; // our words are not Qt's options ("-reverse" may be an expression)
    QGuiApplication application(applicationArgc, argv);
    registerFontSubstitutions();
    const TextWidthFunction textWidth = fontTextWidth(mainWindowFont());

    CliOutcome outcome;
    try {
        outcome =
            runCliCommand(parseCliArguments(arguments), textWidth, QCoreApplication::applicationDirPath());
    } catch (const UsageError& usage) {
        outcome = {CliExit::Usage, {}, usage.message + u'\n'};
    }
    write(stdout, outcome.out);
    write(stderr, outcome.err);
    return outcome.exitCode;
}
