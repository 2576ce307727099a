/*
 * Carries out the session's start in order (copy, open, province list) and records how far it got,
 * on the calling thread or on a worker.
 */
#include "catalogue/cataloguepreparation.h"

#include "core/error.h"

PreparedCatalogue prepareCatalogue(const CatalogueSessionSetup& setup) {
    PreparedCatalogue prepared;
    try {
        prepared.session = std::make_unique<CatalogueSession>(setup);
    } catch (const Error& error) {
        prepared.copyError = error.message();
        return prepared;
    }
    prepared.status = prepared.session->open();
    if (prepared.status != CatalogueOpening::Status::Opened)
        return prepared;
    try {
        prepared.provinces = prepared.session->provinces();
    } catch (const Error& error) {
        // The status stays Opened here: the session remains usable although its provinces could
        // not be listed.
        prepared.provincesError = error.message();
    }
    return prepared;
}

std::future<PreparedCatalogue> prepareCatalogueInBackground(const CatalogueSessionSetup& setup) {
    // The setup is captured by copy because the worker may outlive the caller's object.
    return std::async(std::launch::async, [setup] { return prepareCatalogue(setup); });
}
