/*
 * Builds the English message for each error kind from positional arguments. A missing argument
 * reads as an empty string, so a short list gives blanks in the text rather than a failure. A few
 * kinds add an optional reason. The three kinds about losing the print system add a warning when a
 * job id and a queue are given. Each text fills in all its arguments in one arg() call, so
 * placeholders inside argument values are never substituted again.
 */
#include "ErrorTexts.h"

namespace {

// "TEXT: REASON" when the reason at `index` was given, else TEXT.
QString withReason(const QString &text, const QStringList &arguments, qsizetype index)
{
    // For example, {"a.txt", "denied"} gives "Cannot open file a.txt: denied"; {"a.txt"} alone
    // gives "Cannot open file a.txt".
    return arguments.size() > index ? QStringLiteral("%1: %2").arg(text, arguments.at(index)) : text;
}

// The print system was lost after the job at arguments 2 and 3 (id, queue) had
// been created: the server may still print it once it answers again.
QString withJobThatMayStillPrint(const QString &text, const QStringList &arguments)
{
    // All four arguments are needed: with a job id but no queue, the warning is left out.
    if (arguments.size() < 4)
        return text;
    // For example, arguments 2 and 3 as "42" and "lp" add "; print job 42 on lp may still print:
    // check it before printing this file again".
    return QStringLiteral("%1; print job %2 on %3 may still print: check it before printing this file again")
        .arg(text, arguments.at(2), arguments.at(3));
}

} // namespace

QString textOf(ErrorKind kind, const QStringList &arguments)
{
    // All arguments in one pass, so that a "%1" in a path stays as it is.
    const auto at = [&arguments](qsizetype index) { return arguments.value(index); };
    switch (kind) {
    case ErrorKind::CannotOpenFile:
        // The path is put in first. withReason then places the finished text into a new pattern,
        // which is not scanned for placeholders again.
        return withReason(QStringLiteral("Cannot open file %1").arg(at(0)), arguments, 1);
    case ErrorKind::FileHeldByAnotherRun:
        return QStringLiteral("The file %1 is being printed by another run").arg(at(0));
    case ErrorKind::FileReplacedWhileOpening:
        return QStringLiteral("The file %1 was deleted or replaced while it was being opened").arg(at(0));
    case ErrorKind::CannotWriteFile:
        // Unlike CannotOpenFile, the reason here is always printed, so a missing one leaves a bare
        // ": " at the end.
        return QStringLiteral("Cannot write file %1: %2").arg(at(0), at(1));
    case ErrorKind::CannotWriteIntoFolder:
        return QStringLiteral("Cannot write into the folder %1: %2").arg(at(0), at(1));
    case ErrorKind::PdfIsTheBillDataFile:
        return QStringLiteral("The PDF file %1 is the bill data file itself").arg(at(0));

    case ErrorKind::CodePageNotAvailable:
        return QStringLiteral("The code page %1 is not available").arg(at(0));
    case ErrorKind::CodePageCannotBeLoaded:
        return QStringLiteral("The code page %1 cannot be loaded: %2").arg(at(0), at(1));

    case ErrorKind::FieldNotFound:
        // Argument 0 leads the message, giving "context: Field 'name' not found".
        return QStringLiteral("%1: Field '%2' not found").arg(at(0), at(1));

    case ErrorKind::CannotOpenTemplate:
        return QStringLiteral("Cannot open report template %1").arg(at(0));
    case ErrorKind::TemplateProblem:
        // Matches bindingError in BillDocument.cpp: template name, place, problem.
        return QStringLiteral("%1: %2: %3").arg(at(0), at(1), at(2));
    case ErrorKind::FacesNotInstalled:
        return QStringLiteral("The report fonts are not installed: %1").arg(at(0));

    case ErrorKind::NotEnoughMemory:
        // Takes no arguments, so messageOfCurrentException can report a failed allocation with
        // fixed text.
        return QStringLiteral("Not enough memory to build the document.");
    case ErrorKind::CannotBuildPdf:
        return QStringLiteral("Cannot build the PDF document");
    case ErrorKind::FontCannotBeEmbedded:
        return QStringLiteral("Cannot build the PDF document: the font %1 cannot be embedded").arg(at(0));
    case ErrorKind::UnknownFailure:
        return QStringLiteral("The document could not be built: an unknown error.");

    case ErrorKind::PrintSystemUnreachable:
        // Arguments 0 and 1 fill the message; arguments 2 and 3, if present, name the job.
        return withJobThatMayStillPrint(
            QStringLiteral("The print system cannot be reached (%1): %2").arg(at(0), at(1)), arguments);
    case ErrorKind::PrintSystemSilent:
        return withJobThatMayStillPrint(
            QStringLiteral("The print system stopped answering (%1): %2").arg(at(0), at(1)), arguments);
    case ErrorKind::StoppedWaitingForPrintSystem:
        return withJobThatMayStillPrint(
            QStringLiteral("The run was stopped while waiting for the print system (%1)").arg(at(0)), arguments);
    case ErrorKind::NoDefaultPrinter:
        return QStringLiteral("No default printer is set up");
    case ErrorKind::NoSuchPrinter:
        return QStringLiteral("No printer named %1 is set up").arg(at(0));
    // Both kinds share one text; the difference is kept only in the kind.
    case ErrorKind::JobRefused:
    case ErrorKind::PrintQueueFull:
        return QStringLiteral("The printer %1 did not accept the print job: %2").arg(at(0), at(1));
    case ErrorKind::JobsNotListed:
        return QStringLiteral("The print system did not list the jobs on %1: %2").arg(at(0), at(1));
    case ErrorKind::PreviewNeedsDisplay:
        return QStringLiteral("The print preview needs a display");

    case ErrorKind::CannotReadSettings:
        return QStringLiteral("Cannot read the settings file %1").arg(at(0));
    case ErrorKind::SettingEmpty:
        return QStringLiteral("%1 is empty in the settings file %2").arg(at(0), at(1));
    case ErrorKind::SettingNotUtf8:
        return QStringLiteral("%1 is not UTF-8 text in the settings file %2").arg(at(0), at(1));
    case ErrorKind::SettingHasControlCharacter:
        return QStringLiteral("%1 contains a control character in the settings file %2").arg(at(0), at(1));
    case ErrorKind::SettingNotAWholeNumber:
        // The four arguments are the setting name, its lower bound, its upper bound and the file.
        return QStringLiteral("%1 is not a whole number from %2 to %3 in the settings file %4")
            .arg(at(0), at(1), at(2), at(3));

    case ErrorKind::PdfPasswordFieldMissing:
        return QStringLiteral("Cannot make the PDF password of %1: header field %2 is missing").arg(at(0), at(1));
    case ErrorKind::PdfPasswordFieldEmpty:
        return QStringLiteral("Cannot make the PDF password of %1: header field %2 is empty").arg(at(0), at(1));
    case ErrorKind::PdfPasswordFieldTooShort:
        return QStringLiteral("Cannot make the PDF password of %1: header field %2 has fewer than %3 characters")
            .arg(at(0), at(1), at(2));
    case ErrorKind::PdfPasswordNotPrintableAscii:
        return QStringLiteral("Cannot make the PDF password of %1: header field %2 has a character that is not "
                              "printable ASCII")
            .arg(at(0), at(1));

    case ErrorKind::CannotReadList:
        return QStringLiteral("Cannot read the list %1: %2").arg(at(0), at(1));
    case ErrorKind::StoppedWhileReadingList:
        return QStringLiteral("The run was stopped while the list %1 was being read; no file was started.")
            .arg(at(0));
    case ErrorKind::PdfFolderMissing:
        return QStringLiteral("The PDF folder %1 does not exist").arg(at(0));
    case ErrorKind::PdfFolderNotAFolder:
        return QStringLiteral("The PDF folder %1 is not a folder").arg(at(0));
    case ErrorKind::CannotStartWorker:
        // Argument 0 is the number of the thread and argument 1 is the number of threads, both
        // passed as text.
        return QStringLiteral("Cannot start worker thread %1 of %2: the system did not start it").arg(at(0), at(1));
    case ErrorKind::ReportIsSymbolicLink:
        return QStringLiteral("The report %1 is a symbolic link").arg(at(0));
    case ErrorKind::ReportNotRegularFile:
        return QStringLiteral("The report %1 is not a regular file").arg(at(0));
    case ErrorKind::ReportNotAReport:
        return QStringLiteral("The report %1 is not a report of this program").arg(at(0));
    case ErrorKind::ReportIsTheList:
        return QStringLiteral("The report %1 is the list of inputs").arg(at(0));
    case ErrorKind::ReportIsAnInput:
        return QStringLiteral("The report %1 is the input %2").arg(at(0), at(1));
    case ErrorKind::ReportIsAPdfFile:
        return QStringLiteral("The report %1 is the PDF file of %2").arg(at(0), at(1));

    // Takes no arguments, starts in lower case and names no file, unlike the other texts.
    case ErrorKind::InputIsTheList:
        return QStringLiteral("it is the list of inputs of this batch");
    case ErrorKind::ListLineHoldsNul:
        // Argument 0 is the line number, already turned into text by the caller.
        return QStringLiteral("line %1 of the list holds a NUL byte (--null reads lists that NUL bytes separate)")
            .arg(at(0));
    case ErrorKind::PdfWrittenFromEarlierInput:
        return QStringLiteral("%1 is written from an earlier input of this batch").arg(at(0));
    case ErrorKind::PdfIsTheList:
        return QStringLiteral("The PDF file %1 is the list of inputs of this batch").arg(at(0));
    case ErrorKind::PdfIsAnotherInput:
        return QStringLiteral("The PDF file %1 is another input of this batch").arg(at(0));
    case ErrorKind::CannotWriteReport:
        return QStringLiteral("Cannot write the report %1: %2").arg(at(0), at(1));
    }
    // Reached only for a value outside the listed kinds; it gives an empty message.
    return {};
}
