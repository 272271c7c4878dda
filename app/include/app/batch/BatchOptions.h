#pragma once

#include "app/batch/BatchShard.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

// The command line of a batch:
//
//   BillPrintQZMW --batch ARG2 ARG3 [--pdf-dir DIR [--encrypt] | --printer NAME [--max-queued N]]
//                 [--jobs N] [--report FILE] [--files-from LIST] [--null] [--shard K/N] [PATH...]
//   BillPrintQZMW --batch --help
//
// ARG2 and ARG3 follow the rules of a single run. Paths are kept as the bytes
// given, so that a name that is not valid in the locale still names its file.
struct BatchOptions {
    QString fieldSeparator;
    QString quoteMark;
    QByteArray pdfDirectory; // empty: print
    bool encrypt = false;    // --encrypt: each PDF under its investor's password; only with --pdf-dir
    QString printerName;     // empty: the default printer
    int jobs = 0;            // workers; 0 until parsed: the number of cores
    int maxQueued = 100;     // printing: jobs of the batch on the queue not yet completed, at most
    QByteArray reportPath;   // empty: no report file
    QByteArray filesFrom;    // "-" is standard input
    bool nullSeparated = false; // --null: the list's paths end with NUL bytes, not lines
    BatchShard shard;           // the inputs this run takes of all it is given
    QByteArrayList paths;

    bool showHelp = false; // --batch --help
    QString rejection;     // set when the command line is not a batch's

    static bool isBatch(int argc, const char *const *argv);
    static BatchOptions parse(int argc, const char *const *argv);
};
