#pragma once

#include "catalogue/cataloguesession.h"

#include <QString>
#include <QStringList>
#include <future>
#include <memory>

// What the main window needs of the catalogue before its first paint: the temporary copy written, the
// connection open and checked, the user-formula file read and the province list merged. It is about a fifth
// of the window's start, and needs no widget, so it runs on a worker thread while the widgets are built.
struct PreparedCatalogue {
    std::unique_ptr<CatalogueSession> session; // null when the copy could not be written (`copyError`)
    QString copyError;
    CatalogueOpening::Status status = CatalogueOpening::Status::OpenFailed;
    QStringList provinces;  // when opened
    QString provincesError; // when opened and the province list could not be read
};

// Copies, opens and reads as the session would on the calling thread. Messages the session reports (a
// user-formula file that cannot be read) are collected in its reported(); it has no message sink yet.
PreparedCatalogue prepareCatalogue(const CatalogueSessionSetup& setup);

// The same on a worker thread; the result is taken with get().
std::future<PreparedCatalogue> prepareCatalogueInBackground(const CatalogueSessionSetup& setup);
