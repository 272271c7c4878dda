#pragma once

// Builds both documents without bill data into PDFs in memory and drops them.
// Called while the start timer runs: the run's own build then finds the font
// faces, the shaped captions and the PDF writer's fonts of each template
// ready instead of paying for their first use. Reads no file.
void warmUpDocumentOutput();
