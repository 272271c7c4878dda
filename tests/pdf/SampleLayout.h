#pragma once

#include "report/PageLayout.h"

// An A4 page with what the documents draw: fills, outlined cells, and text of
// each face in regular and bold, left-aligned and centred.
report::PageLayout sampleLayout();
// The texts of sampleLayout() in drawing order.
QStringList sampleTexts();

// A text item of the report font at `top`.
report::TextItem reportText(const QString &text, double top, bool bold = false);
