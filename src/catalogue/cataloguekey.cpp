/*
 * Copies the build's raw key constant into a byte array.
 */
#include "catalogue/cataloguekey.h"

#include "cataloguekeys.h"

QByteArray builtinCatalogueKey() {
    return QByteArray(CatalogueKeys::RawKey);
}
