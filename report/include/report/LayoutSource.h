#pragma once

#include "report/Elements.h"

#include <QString>

#include <optional>

namespace report {

// What a data text prints in one place: its text and, for a fitted cell, the
// width it prints at. Without a width the element prints at the width it had
// in the row before (the template's in the first), so that an empty fitted
// cell looks as the previous row left the cell.
struct PrintedText {
    QString text;
    std::optional<double> width;
};

// The data a layout reads: the rows of the tables and what each data text
// prints. A layout only reads it.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;

    // The rows of the table that `band` prints.
    virtual int rowCount(const Band &band) const = 0;
    // What `element` prints in row `row` of the table of `rows`, its band; or,
    // outside sub-detail bands, with no `rows` and `row` -1.
    virtual PrintedText text(const DataText &element, const Band *rows, int row) const = 0;
    // The caption of a label whose caption is filled in.
    virtual QString filledIn(const Label &label) const = 0;
};

} // namespace report
