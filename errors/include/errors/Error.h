#pragma once

#include "errors/ErrorKind.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <string>

// What went wrong: a kind and the arguments of its text. The one exception
// type the program throws; what the error box, standard error and the report
// show is its message().
class Error : public std::exception {
public:
    explicit Error(ErrorKind kind, QStringList arguments = {});

    ErrorKind kind() const noexcept { return kind_; }
    const QString &message() const noexcept { return message_; }
    const char *what() const noexcept override { return utf8_.c_str(); }

private:
    ErrorKind kind_;
    QString message_;
    std::string utf8_;
};
