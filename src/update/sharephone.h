#pragma once

#include <QString>

class SettingsFile;

// The contact phone number sent with a share, kept in options.ini under [OPTIONS] "手机".
// It leaves the machine only when the user shares a formula.
QString readSharePhone(const SettingsFile& settings);
void writeSharePhone(SettingsFile& settings, const QString& phone); // throws Error when not writable
