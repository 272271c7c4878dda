#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <iosfwd>

struct CommandLine;

// The inspection command for the caller's developers: reads a bill data file
// exactly as a run would and shows what the run would take from it, as one JSON
// object. It prints no document and deletes nothing.
namespace DumpCommand {

struct Description {
    QByteArray json; // UTF-8
    bool complete;   // false when an error stopped the table build
};

// Describes loaded lines: the control lines, the separator and quote mark, the
// line count, the header record and its fields, both detail tables and the
// error that stopped their build, if any.
Description describe(const QStringList &lines, const QString &separator, const QString &quoteMark);

// Loads the file the command line names and writes its description to `out`.
// Returns the exit status: 0 when the tables were built, 1 when their build
// failed or the file cannot be opened (the message then goes to `err`).
int run(const CommandLine &commandLine, std::ostream &out, std::ostream &err);

} // namespace DumpCommand
