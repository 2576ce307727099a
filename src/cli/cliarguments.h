#pragma once

#include "calc/intensityconversion.h"

#include <QMap>
#include <QStringList>

// A command line: the command word, its "--name value" options and its other words in order.
// Values are taken as they are, so "--b -2" and "eval -5" work.
struct CliArguments {
    QString command;
    QMap<QString, QString> options;      // a repeatable option holds its first value here
    QMap<QString, QStringList> repeated; // every value of a repeatable option, in order
    QStringList words;
    IntensityConversion conversion =
        IntensityConversion(); // "--conversion 167|0.006", an option of every command

    bool has(const QString& name) const { return options.contains(name); }
    QString value(const QString& name, const QString& fallback = {}) const {
        return options.value(name, fallback);
    }
    QStringList values(const QString& name) const { return repeated.value(name); }
};

// Options that may be given more than once: "--compare 广东/深圳（东部流域和水系） --compare …".
inline const QStringList RepeatableCliOptions{QStringLiteral("compare")};

// Throws UsageError for an option without a value, or given twice unless it is repeatable; --check is a flag
// without a value. "--help" anywhere makes the command "help". "--conversion" may stand before the command
// word too; a value other than 167 or 0.006 is refused.
CliArguments parseCliArguments(const QStringList& arguments);

// Throws UsageError naming the first option that is not among `allowed`.
void checkOptions(const CliArguments& arguments, const QStringList& allowed);

// The number of option `name`, or `fallback` when it is not given; throws UsageError naming a value that is
// not a number.
double numberOption(const CliArguments& arguments, const QString& name, double fallback);
