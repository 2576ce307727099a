#pragma once

#include <QWidget>

// A control of a dialog by its objectName (e.g. "Edit_a1_1"), for tests that type and click as a user
// would; null when there is none of that name and kind.
template <class Part> Part* part(const QWidget* dialog, const char* name) {
    return dialog->findChild<Part*>(QString::fromLatin1(name));
}
