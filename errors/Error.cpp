#include "errors/Error.h"

#include "ErrorTexts.h"

// The text is made when the error is: what() has to hand it out without
// failing.
Error::Error(ErrorKind kind, QStringList arguments)
    : kind_(kind), message_(textOf(kind, arguments)), utf8_(message_.toStdString())
{
}
