#include "calc/reportwidth.h"
#include "cli/clicommands.h"
#include "cli/clipdf.h"
#include "cli/cliterminal.h"
#include "core/deviceoutput.h"
#include "core/memoryfault.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>

namespace {
// Qt's own notes (e.g. about XDG_RUNTIME_DIR) are not this program's output; only its failures are.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

// In pieces: a text of some hundred megabytes, whose UTF-8 copy in one piece may be the allocation the
// system refuses, after the command itself succeeded.
void write(DeviceOutput& out, const QString& text) {
    constexpr qsizetype piece = 1 << 20;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype length = std::min(piece, text.size() - at);
        if (at + length < text.size() && text[at + length - 1].isHighSurrogate())
            --length; // a character is not split in two
        out.write(QStringView(text).mid(at, length));
        at += length;
    }
}

void write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}
} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(quietQtMessages);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int applicationArgc = 1; // our words are not Qt's options ("-reverse" may be an expression)
    QString moduleFailure;
    const std::unique_ptr<QCoreApplication> application =
        makeCalculatorApplication(applicationArgc, argv, asksForPdf(argc, argv), moduleFailure);
    if (!moduleFailure.isEmpty()) {
        write(stderr, moduleFailure + u'\n');
        return CliExit::Failure;
    }
    // The window's padding, from the report font's advances: no font or display is loaded for it.
    const TextWidthFunction textWidth = reportTextWidth();

    // Unbuffered: DeviceOutput buffers, and a full disk is found at the write that failed.
    QFile standardOutput;
    standardOutput.open(stdoutDescriptor(), QIODevice::WriteOnly | QIODevice::Unbuffered);
    CliProgress progress(stderrIsTerminal());
    CliOutput output{standardOutput, progress};
    CliOutcome outcome;
    try {
        outcome = runCliCommand(parseCliArguments(arguments), textWidth,
                                QCoreApplication::applicationDirPath(), output);
    } catch (const UsageError& usage) {
        outcome = {CliExit::Usage, {}, usage.message + u'\n'};
    } catch (const std::bad_alloc&) {
        // Refused while the arguments were read, before any command could say what it was asked.
        outcome = {CliExit::Failure, {}, outOfMemoryText(QStringLiteral("读取命令行")) + u'\n'};
    }
    progress.clear();
    try {
        DeviceOutput out(standardOutput);
        write(out, outcome.out);
        out.flush();
    } catch (const WriteError& error) {
        outcome.exitCode = CliExit::Failure;
        outcome.err += standardOutputFailure(error) + u'\n';
    }
    write(stderr, outcome.err);
    return outcome.exitCode;
}
