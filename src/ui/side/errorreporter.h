#pragma once

#include <QString>
#include <functional>

class QWidget;

// Shows a failure's message to the user, as the application's standard error box does. Tests pass one that
// records the text instead of opening a modal box.
using ErrorReporter = std::function<void(const QString&)>;

// The real one: an error box over the given window, captioned with the application's name.
ErrorReporter standardErrorBox(QWidget* parent);
