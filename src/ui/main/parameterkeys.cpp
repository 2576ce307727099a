#include "parameterkeys.h"

#include "decimaltext.h"

#include <QKeyEvent>
#include <QRegularExpression>

bool parameterKeyPasses(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        break;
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

bool parameterTextUsable(const QString& text, bool positive) {
    if (!parameterTextPattern().match(text).hasMatch())
        return false;
    const std::optional<double> value = parseDecimal(text);
    return value && (!positive || *value > 0);
}
