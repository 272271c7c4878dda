#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QMessageBox;

namespace ErrorBox {

// The box's text: the message with a full stop appended, unless it already
// ends in "." or in a character of lower code (a blank, "!", ")", "-", ...).
QString textFor(const QString &message);

// The modal box for `message`: the application name as its title, an error
// icon, one OK button and textFor(message), shown exactly as it stands.
std::unique_ptr<QMessageBox> create(const QString &message);

// The line writeLine() writes: the text, line ends made blanks, in the
// locale's encoding, with a line end.
QByteArray lineFor(const QString &message);

// Writes the text to standard error as one line, without a box: for what a
// caller must learn although the run goes on or ends without failing.
void writeLine(const QString &message);

// Writes the text to standard error as one line and, when a display is
// available, shows the box. Returns once the box has been acknowledged.
void show(const QString &message);

} // namespace ErrorBox
