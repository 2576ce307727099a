/*
 * Holds parameter texts to digits and points, key by key, as whole texts and when a stored text is
 * reused. The key test and the pattern must admit the same printable characters, or a typed one
 * could pass the first and fail the second.
 */
#include "ui/main/parameterkeys.h"

#include "calc/decimaltext.h"
#include "core/textutil.h"

#include <QKeyEvent>
#include <QRegularExpression>

bool parameterKeyPasses(const QKeyEvent& event) {
    // Delete and Tab can carry a control character as their text, so they pass by key code before
    // the text test would drop them.
    switch (event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        break;
    }
    for (const QKeySequence::StandardKey shortcut :
         {QKeySequence::Paste, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::SelectAll,
          QKeySequence::Undo, QKeySequence::Redo}) {
        if (event.matches(shortcut))
            return true;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return true;
    const QChar character = text.at(0);
    return character == QLatin1Char('\b') || character == QLatin1Char('.') ||
           (character >= QLatin1Char('0') && character <= QLatin1Char('9'));
}

const QRegularExpression& parameterTextPattern() {
    static const QRegularExpression pattern(QStringLiteral("\\A[0-9.]*\\z"));
    return pattern;
}

QValidator::State ParameterTextValidator::validate(QString& input, int& position) const {
    const QString trimmed = trimText(input);
    if (trimmed.size() != input.size()) {
        // Searching for an empty text would give 0, so blank input counts wholly as leading. For "
        // 12\n" with the cursor at 4, leading is 1 and the resulting 3 is capped to 2.
        const qsizetype leading = trimmed.isEmpty() ? input.size() : input.indexOf(trimmed);
        position = int(qBound<qsizetype>(0, position - leading, trimmed.size()));
        input = trimmed;
    }
    return parameterTextPattern().match(input).hasMatch() ? Acceptable : Invalid;
}

bool parameterTextUsable(const QString& text, bool positive) {
    if (!parameterTextPattern().match(text).hasMatch())
        return false;
    // The pattern also matches "" and "1.2.3", so parseDecimal decides whether the text is a
    // number.
    const std::optional<double> value = parseDecimal(text);
    return value && (!positive || *value > 0);
}
