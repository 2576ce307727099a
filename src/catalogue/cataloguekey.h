#pragma once

#include <QByteArray>

// The built-in catalogue's key in SQLCipher's raw form "x'<64 hex>'", for openCatalogue in place of a
// password. The build derived it from its catalogue password, so opening runs no key stretching; AES-256 as
// before.
QByteArray builtinCatalogueKey();
