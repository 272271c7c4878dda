#pragma once

#include <QString>

// The text of the exception being handled, whatever it is: an Error's
// message, a want of memory as "Not enough memory to build the document.",
// the explanation of any other standard exception. Only inside a catch
// block.
QString messageOfCurrentException();
