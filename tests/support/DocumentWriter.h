#pragma once

#include "pdf/Writer.h"

// The PDF writer as the program makes it, in the documents' faces, shared by
// the cases of a suite as the program shares its own.
const pdf::Writer &documentWriter();
