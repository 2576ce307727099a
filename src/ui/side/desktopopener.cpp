/*
 * Wraps QDesktopServices::openUrl in a stateless function object, dropping its success result.
 */
#include "ui/side/desktopopener.h"

#include <QDesktopServices>

DesktopOpener systemDesktopOpener() {
    return [](const QUrl& url) { QDesktopServices::openUrl(url); };
}
