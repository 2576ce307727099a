#pragma once

#include "update/programstarter.h"

#include <QStringList>

// Records what would be started instead of starting it.
class RecordingStarter final : public ProgramStarter {
public:
    void startProgram(const QString& program, const QString&) override { programs << program; }
    void startHiddenScript(const QString& script, const QString&) override { scripts << script; }

    QStringList programs;
    QStringList scripts;
};
