#pragma once

#include <QUrl>
#include <functional>

// Opens a document or web address with the desktop's default application. Tests pass one that records the
// address instead of starting a program.
using DesktopOpener = std::function<void(const QUrl&)>;

// The real one: QDesktopServices::openUrl. A failure (no associated program) is not reported.
DesktopOpener systemDesktopOpener();
