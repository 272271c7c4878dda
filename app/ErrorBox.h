#pragma once

#include <QString>

namespace ErrorBox {

// The box's text: the message with a full stop appended, unless it already
// ends in "." or in a character of lower code (a blank, "!", ")", "-", ...).
QString textFor(const QString &message);

// Writes the text to standard error as one line and, when a display is
// available, shows it in a modal box with the application name as its title, an error
// icon and one OK button. Returns once the box has been acknowledged.
void show(const QString &message);

} // namespace ErrorBox
