#include "update/httpsettings.h"

HttpSettings updateHttpSettings() {
    HttpSettings settings;
    settings.userAgent = "PluvaneUpdate";
    settings.accept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
    settings.readTimeoutMs = 30000;
    settings.replyDeadlineMs = 60 * 1000;
    // 256 MiB, the most a package may hold, still arrives at 150 KB/s.
    settings.downloadDeadlineMs = 30 * 60 * 1000;
    return settings;
}

HttpSettings shareHttpSettings() {
    HttpSettings settings;
    settings.readTimeoutMs = 120000;
    settings.handleUserInput = false;
    return settings;
}
