#pragma once

#include "core/textutil.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

// Selects a row without running the list's click handler (the handlers are called explicitly).
inline void selectRow(QListWidget* list, int row) {
    const QSignalBlocker blocker(list);
    list->setCurrentRow(row);
    if (row < 0)
        list->clearSelection();
}

inline void selectEntry(QComboBox* box, int index) {
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(index);
}

// A saved or typed value that is more than spaces.
inline bool present(const QString& value) {
    return !trimText(value).isEmpty();
}
