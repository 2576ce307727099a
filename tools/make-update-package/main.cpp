// make-update-package --folder DIR --key SECRET_KEY_FILE --version 1.06 --address URL --output FILE
//                     [--whats-new TEXT_FILE]
// Packs every file of DIR (laid out as beside the program; executables keep their mode) with a generated
// "update.ini" (stating the version, which the program checks) into FILE, signs it into FILE.sig, and prints
// the description line for update.php. Publish FILE and FILE.sig side by side at URL and URL.sig.

#include "core/error.h"
#include "core/textencoding.h"
#include "packagebuilding.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds a signed update package."));
    parser.addHelpOption();
    const QCommandLineOption folder(QStringLiteral("folder"), QStringLiteral("The new version's files."),
                                    QStringLiteral("dir"));
    const QCommandLineOption key(QStringLiteral("key"),
                                 QStringLiteral("Secret key file from make-update-key."),
                                 QStringLiteral("file"));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("New version, e.g. 1.06."),
                                     QStringLiteral("number"));
    const QCommandLineOption address(
        QStringLiteral("address"), QStringLiteral("Where the package is published."), QStringLiteral("url"));
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("Package file to write."),
                                    QStringLiteral("file"));
    const QCommandLineOption whatsNew(
        QStringLiteral("whats-new"), QStringLiteral("Text file, one line per item."), QStringLiteral("file"));
    parser.addOptions({folder, key, version, address, output, whatsNew});
    parser.process(app);
    QTextStream err(stderr);
    for (const QCommandLineOption& required : {folder, key, version, address, output}) {
        if (!parser.isSet(required)) {
            err << "missing --" << required.names().first() << "\n" << parser.helpText();
            return 2;
        }
    }
    try {
        PackageRequest request{
            parser.value(folder), parser.value(key), parser.value(version), parser.value(address), {},
            parser.value(output)};
        if (parser.isSet(whatsNew)) {
            QFile file(parser.value(whatsNew));
            if (!file.open(QIODevice::ReadOnly))
                throw Error(QStringLiteral("cannot read %1").arg(file.fileName()));
            request.whatsNew = splitTextLines(decodeText(file.readAll()).text);
        }
        QTextStream(stdout) << buildUpdatePackage(request) << "\n";
    } catch (const Error& error) {
        err << error.message() << "\n";
        return 1;
    }
    return 0;
}
