#pragma once

#include <QString>

// Starts programs outside this process; tests put a recorder in its place.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // The newly installed program, shown normally.
    virtual void startProgram(const QString& program, const QString& workingFolder) = 0;
    // The replacement script, without a window, run by /bin/sh.
    virtual void startHiddenScript(const QString& script, const QString& workingFolder) = 0;
};

class SystemProgramStarter final : public ProgramStarter {
public:
    void startProgram(const QString& program, const QString& workingFolder) override;
    void startHiddenScript(const QString& script, const QString& workingFolder) override;
};
