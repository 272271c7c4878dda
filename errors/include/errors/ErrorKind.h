#pragma once

// What can go wrong in the program, each kind with the arguments its text
// needs, in that order: paths in their readable form (FileNames::readable),
// names as the user gave them, the system's or the server's reason. The
// texts are in ErrorTexts.cpp, each written once.
enum class ErrorKind {
    // Files and folders
    CannotOpenFile,           // file[, the system's reason, when the program ran out of something]
    FileHeldByAnotherRun,     // file
    FileReplacedWhileOpening, // file
    CannotWriteFile,          // file, reason
    CannotWriteIntoFolder,    // folder, reason
    PdfIsTheBillDataFile,     // PDF file

    // The code page of bill data files
    CodePageNotAvailable,     // code page
    CodePageCannotBeLoaded,   // code page, reason

    // Bill data
    FieldNotFound,            // detail table, field

    // The program's own templates and the faces of its documents
    CannotOpenTemplate,       // file
    TemplateProblem,          // file or template, where in it, what is wrong
    FacesNotInstalled,        // the faces missing, as a list

    // Building a document
    NotEnoughMemory,
    CannotBuildPdf,
    FontCannotBeEmbedded,     // face
    UnknownFailure,           // an exception that is not the program's nor the standard library's

    // The print system. Those that lose it take two more arguments when a
    // job had been created, whose fate is then unknown: its id and queue.
    PrintSystemUnreachable,       // server, reason[, job, queue]
    PrintSystemSilent,            // server, reason[, job, queue]
    StoppedWaitingForPrintSystem, // server, reason (not shown)[, job, queue]
    NoDefaultPrinter,
    NoSuchPrinter,            // printer
    JobRefused,               // printer, reason
    PrintQueueFull,           // printer, reason: refused while jobs sent from here wait on the queue
    JobsNotListed,            // printer, reason
    PreviewNeedsDisplay,

    // The settings file
    CannotReadSettings,         // file
    SettingEmpty,               // key, file
    SettingNotUtf8,             // key, file
    SettingHasControlCharacter, // key, file
    SettingNotAWholeNumber,     // key, lowest, highest, file

    // The password of an encrypted PDF file, from a header field of the bill
    // data; never its value
    PdfPasswordFieldMissing,      // bill data file, field
    PdfPasswordFieldEmpty,        // bill data file, field
    PdfPasswordFieldTooShort,     // bill data file, field, count
    PdfPasswordNotPrintableAscii, // bill data file, field

    // A batch before its first document
    CannotReadList,           // list, reason
    StoppedWhileReadingList,  // list
    PdfFolderMissing,         // folder
    PdfFolderNotAFolder,      // folder
    CannotStartWorker,        // worker, workers
    ReportIsSymbolicLink,     // report
    ReportNotRegularFile,     // report
    ReportNotAReport,         // report
    ReportIsTheList,          // report
    ReportIsAnInput,          // report, input
    ReportIsAPdfFile,         // report, the input whose PDF file it is

    // A batch's inputs and report
    InputIsTheList,
    ListLineHoldsNul,         // line number
    PdfWrittenFromEarlierInput, // PDF file
    PdfIsTheList,             // PDF file
    PdfIsAnotherInput,        // PDF file
    CannotWriteReport,        // report, reason
};
