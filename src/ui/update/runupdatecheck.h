#pragma once

#include "update/updateenvironment.h"

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;
class ProgramStarter;

// The menu command "检查更新...": checks, shows "自动升级" when a newer version exists, and installs on
// request. Returns true when an update has been installed: the caller must then end the program through
// its normal shutdown (close the main window) at once.
bool RunUpdateCheck(QWidget* parent, const UpdateEnvironment& environment, ProgramStarter& starter);

// The same with the build's vendor host and key, this executable, and real process starts.
// An installed copy (packageManaged) is only told what is new and offered the vendor's page through `open`.
bool RunUpdateCheck(QWidget* parent, const QString& ownVersion, bool packageManaged = false,
                    const std::function<void(const QUrl&)>& open = {});
