#pragma once

#include <QString>

#include <exception>
#include <string>

// The one exception type of the program. Its message is what the error box and
// standard error show, so it is kept as text the user can read.
class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : message_(std::move(message)), utf8_(message_.toStdString()) {}

    const QString &message() const noexcept { return message_; }
    const char *what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};
