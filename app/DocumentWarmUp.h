#pragma once

// Builds a statement without bill data into a PDF in memory and drops it.
// Called while the start timer runs: the run's own build then finds the font
// faces, the PDF engine and the report code ready instead of paying for their
// first use. Reads no file.
void warmUpDocumentOutput();
