// userformulawriter FILE NAME COUNT
// Adds COUNT lines "NAME|<n>" to FILE, one change at a time, as a copy of the program adds formulas.
#include "catalogue/userformulafile.h"
#include "core/error.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4)
        return 2;
    UserFormulaFile file(arguments.at(1));
    const int count = arguments.at(3).toInt();
    try {
        file.load();
        for (int n = 0; n < count; ++n) {
            file.change([&](QStringList& lines) {
                lines << QStringLiteral("%1|%2").arg(arguments.at(2)).arg(n);
                return true;
            });
        }
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
