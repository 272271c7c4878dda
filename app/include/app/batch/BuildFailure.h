#pragma once

#include <QString>

// Why the build of a document threw, as the document's failed outcome says
// it. Call it inside a catch block: it describes the exception being handled.
QString failureOfCurrentException();
