#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>

// What the operator is shown of a batch as it goes.
struct ProgressFigures {
    std::size_t finished = 0;
    std::size_t total = 0;
    std::size_t failed = 0;
    double rate = 0; // documents a second
    std::size_t queuedJobs = 0; // while waiting for room on the print queue, the batch's jobs there
};

// The figures as one line of text, in the interface language:
//   "312/1000 documents  305.2/s  0:02 left  1 failed"
// While the batch waits for room on the print queue, the wait takes the place
// of the rate and the time left:
//   "312/1000 documents  waiting for the printer: 100 jobs queued  1 failed"
QString progressText(const ProgressFigures &figures);

// The figures with a bar, fitted to a terminal line `columns` wide without
// touching its last column:
//   "[=======>          ] 312/1000  305.2/s  0:02 left  1 failed"
// As the line narrows the bar shrinks; then the rate goes, then the bar, then
// the time left; the count and the failures stay as long as they fit.
QString progressLine(const ProgressFigures &figures, int columns);

// The columns `text` takes on a terminal: two for a wide character (Chinese,
// full-width forms), none for a combining mark, one for the rest.
int displayColumns(QStringView text);
