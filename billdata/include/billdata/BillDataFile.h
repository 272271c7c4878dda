#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class OpenedBillDataFile;

// A bill data file: one investor's data, text in the ANSI code page.
// Lines 0 to 3 are control lines, record lines start at line 4.
namespace BillDataFile {

constexpr int DocumentKindLine = 0;
constexpr int OutputModeLine = 1;
constexpr int PeriodBeginLine = 2;
constexpr int PeriodEndLine = 3;
constexpr int FirstRecordLine = 4;

// Reads the file to its end, or to its first NUL byte, and splits it into
// decoded lines as splitLines does. A file that cannot be read raises
// CannotOpenFile.
QStringList load(OpenedBillDataFile &file);
// The same for a file opened here (see OpenedBillDataFile), by the path's bytes.
QStringList load(const QByteArray &path);
// The same without taking the file's lock: a look ahead of a run, which
// loads the file again, that leaves the file to whichever run holds it.
QStringList lookAt(const QByteArray &path);

// Line rules: a NUL byte ends the text; CR LF, a lone LF and a lone CR end a
// line (LF CR is two line ends); an empty rest after the final line end is not
// a line. Each line is decoded whole from the ANSI code page.
QStringList splitLines(const QByteArray &bytes);

} // namespace BillDataFile
