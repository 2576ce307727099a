#pragma once

#include <QCoreApplication>
#include <QString>

// Where the window finds its program folder and its built-in catalogue. The program uses the defaults;
// tests point them at temporary folders and at a catalogue file of their own.
struct WindowSetup {
    QString programFolder = QCoreApplication::applicationDirPath();
    QString catalogueResource = QStringLiteral(":/STORM");
};
