#pragma once

#include <QByteArray>

// How a blocking HTTP client talks to the vendor's server.
struct HttpSettings {
    QByteArray userAgent;  // empty: none set
    QByteArray accept;     // empty: none set
    int readTimeoutMs = 0; // a transfer with no data for this long fails; 0: no limit
    // Deadlines for a whole transfer: a server sending a byte now and then never trips the read time-out.
    int replyDeadlineMs = 0;     // get() and postFile(); 0: none
    int downloadDeadlineMs = 0;  // download(); 0: none
    bool handleUserInput = true; // false: clicks and keys wait until the transfer ends
};

// The update dialog's client: "PluvaneUpdate", browser-like Accept, 30 s read time-out; the description and
// the signature must have come within 60 s, the package within 30 minutes.
HttpSettings updateHttpSettings();
// The share upload blocks the window; a generous time-out keeps a dead server from freezing it for good.
HttpSettings shareHttpSettings();
