#pragma once

#include "billdata/BillData.h"
#include "reports/DocumentKind.h"
#include "reports/ServiceContact.h"

// Builds the document of these values into a PDF in memory and drops it.
// Called while the start timer runs: the run's own build of the same document
// then finds the font faces, the shapes of its texts and the PDF writer's
// fonts of its template ready instead of paying for their first use. What
// fails here (no report fonts, no memory) is an Exception: the run meets it
// again and says so in its own words.
void warmUpDocumentOutput(DocumentKind kind, BillData data, ServiceContact contact);
