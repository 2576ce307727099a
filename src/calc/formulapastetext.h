#pragma once

#include <QString>
#include <QStringList>

// The clean-up of a pasted formula text before it is read: superscript runs become "^(…)", full-width forms
// their ASCII, the multiplication signs "*", the dashes "-", units and every kind of space go, and the text
// is cut into clauses at commas, semicolons and line breaks ("q=167A/(t+b)^n，A=…" -> two clauses).
struct PastedText {
    QStringList clauses;
    // The unit the text names: 0 none, else the quantity code 17, 34 or 50.
    int unitCode = 0;
};

PastedText cleanPastedText(const QString& text);
