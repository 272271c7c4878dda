#pragma once

#include "pdf/Writer.h"
#include "pdf/WriterSession.h"

// The PDF writer as a single run makes it, in the documents' faces, shared by
// the cases of a suite as the program shares its own.
const pdf::Writer &documentWriter();
// A session of it for the suite's main thread, kept from case to case as a
// single run keeps its own; a test's own threads make their own.
pdf::WriterSession &documentSession();
