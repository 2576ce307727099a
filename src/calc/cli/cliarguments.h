#pragma once

#include <QMap>
#include <QStringList>

// A command line: the command word, its "--name value" options and its other words in order.
// Values are taken as they are, so "--b -2" and "eval -5" work.
struct CliArguments {
    QString command;
    QMap<QString, QString> options;
    QStringList words;

    bool has(const QString& name) const { return options.contains(name); }
    QString value(const QString& name, const QString& fallback = {}) const {
        return options.value(name, fallback);
    }
};

// Throws UsageError for an option without a value or given twice; --check is a flag without a value. "--help"
// anywhere makes the command "help".
CliArguments parseCliArguments(const QStringList& arguments);

// Throws UsageError naming the first option that is not among `allowed`.
void checkOptions(const CliArguments& arguments, const QStringList& allowed);
