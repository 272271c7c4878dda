#pragma once

#include <QByteArray>
#include <QString>

// The program's command line: three positional arguments, then options.
//
//   BillPrintQZMW FILE ARG2 ARG3 [--pdf PATH [--encrypt]] [--printer NAME] [--dump]
//   BillPrintQZMW --help | --version
//
// (The batch mode has a command line of its own: BatchOptions.)
//
// Arguments 1 to 3 are taken as they stand, even when they begin with "--";
// options are recognised only after them. Positions inside arguments count
// bytes.
struct CommandLine {
    enum class Action {
        Run,         // build the document and print, preview or write it
        Dump,        // describe what the bill data file holds; print and delete nothing
        ShowHelp,
        ShowVersion,
        Reject,      // a bad option; `rejection` says which
    };

    Action action = Action::Run;
    QString rejection;

    // Argument 1 without leading and trailing bytes of code 32 or less: the
    // file that is loaded, and the one that is deleted. Kept as bytes: a name
    // need not be valid in the locale's encoding.
    QByteArray dataFilePath;
    // Byte 16 of argument 2; "," when it is missing, a blank or a control byte.
    QString fieldSeparator;
    // Byte 15 of argument 3; the double quote when it is missing, a blank, a
    // control byte or "@".
    QString quoteMark;

    // --pdf PATH: write the document there instead of printing or previewing.
    // Bytes, as the file path.
    QByteArray pdfPath;
    // --printer NAME: the print queue to use instead of the default printer.
    QString printerName;
    // --encrypt: the PDF file under the investor's password; only with --pdf,
    // as a print job is never encrypted.
    bool encrypt = false;

    // The field separator and the quote mark that arguments 2 and 3 give.
    static QString fieldSeparatorFrom(const QByteArray &argument);
    static QString quoteMarkFrom(const QByteArray &argument);

    static CommandLine parse(int argc, const char *const *argv);
    static QString version();
};
