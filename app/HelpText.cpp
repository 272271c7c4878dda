/*
 * Builds the help texts from fixed blocks held as raw string literals and joined at call time.
 * full() puts the single-run and batch blocks together section by section, batch() uses only the
 * batch blocks and adds their headings itself, and batchUsage() gives the batch synopsis with a
 * pointer to the batch help. full() and batch() also read the settings on each call to state the
 * password rule in force, so their text depends on the settings files found where they run;
 * batchUsage() reads nothing.
 */
#include "app/HelpText.h"

#include "app/PdfPasswordSettings.h"
#include "errors/Error.h"

namespace {

// help2man takes the "Usage:" and "or:" lines for the synopsis.
const char *const Usage = "Usage: BillPrintQZMW FILE ARG2 ARG3 [--pdf PATH [--encrypt]] [--printer NAME] [--dump]\n"
                          "  or:  BillPrintQZMW --batch ARG2 ARG3 [BATCH OPTION]... [PATH]...\n"
                          "  or:  BillPrintQZMW --help | --batch --help | --version\n";
// Heads batch() and batchUsage() but is not part of full(), whose Usage already shows the --batch
// form on its second line. Its two indented continuation lines carry on the same synopsis.
const char *const BatchUsage = "Usage: BillPrintQZMW --batch ARG2 ARG3 [--pdf-dir DIR [--encrypt] | --printer NAME\n"
                               "         [--max-queued N]] [--jobs N] [--report FILE] [--files-from LIST [--null]]\n"
                               "         [--shard K/N] [PATH]...\n";

// Used only by full(). The raw string begins with the newline after its opening parenthesis, so
// after Usage, which ends in a newline, it starts with a blank line; it also ends in a newline,
// which lets the next block open with its own blank line. The help delimiter lets the text hold
// quotes and parentheses without escapes.
const char *const SingleRun = R"help(
Prints the document of one fund investor from the bill data file FILE (text
in code page 936), then deletes FILE. Line 0 of FILE chooses the document
("0" the account-opening confirmation, "1" the transaction statement; anything
else makes no document, deletes FILE and ends normally), line 1 the output
("1" the print preview, anything else the default printer). A run that fails
says why in an error box (without a display: on standard error) and keeps
FILE. With --batch, many bill data files in one run (see Batch mode).

Options:
  FILE                  the bill data file; leading and trailing blanks and
                        control characters are ignored
  ARG2                  only its 16th byte counts: the field separator (a
                        blank, a control character or nothing there gives ",")
  ARG3                  only its 15th byte counts: the quote mark ("@", a
                        blank, a control character or nothing there gives the
                        double quote)
  --pdf PATH            write the document to the PDF file PATH instead of
                        printing or previewing; the file is written whole or
                        not at all, and a PATH that is FILE itself is refused
  --encrypt             with --pdf: encrypt the PDF file (AES-256) so that it
                        opens only with the investor's password, which the
                        settings' rule makes from FILE (see Files)
  --printer NAME        print on the CUPS queue NAME instead of the default
                        printer
  --dump                print, as one JSON object, what the program reads from
                        FILE (control lines, separator and quote mark, the
                        header record's fields, the rows of both detail
                        tables); print and delete nothing
  --help                print this help (after --batch: the batch mode's)
  --version             print the version

Caller's arguments:
  A caller passes, for example, "field separator," and "quote mark is:@".
  ARG2 and ARG3 are taken as they stand even when they begin with "--", except
  when one is exactly an option name: then the caller has left them out, and
  the run is a usage error (status 2) that reads and deletes nothing. Options
  come only after the three arguments; other extra arguments are ignored.

Bill data file:
  Line 0 is the document kind, line 1 the output, lines 2 and 3 the statement
  period (YYYYMMDD), then come the records: "1" the header record (investor,
  address, account), "2" the holdings rows, "3" the transaction rows. Fields
  are written as quote mark, value, quote mark, separated by the separator; a
  record has at most 40 fields.

  FILE must be a regular file or a symbolic link to one; anything else (a
  device node, a FIFO, a folder) is "Cannot open file PATH." without reading
  from it. The name is used as the bytes given, so a name that is not valid in
  the locale's encoding still works. A run holds a lock (flock) on FILE from
  reading to deleting: a second run on the same file fails at once with "The
  file PATH is being printed by another run." and keeps it. FILE is deleted
  only if it is still the file the run read, unchanged (device, inode, size,
  modification time); a file replaced or appended to meanwhile is kept, and
  one line says so.

Printing and display:
  Before printing, the program asks the CUPS server for its default queue and
  gives it 10 seconds to answer: a server that is not there or does not answer
  ends the run with "The print system cannot be reached (CUPS at ...)" and
  status 1; "No default printer is set up" means the server answered and has
  none. Without a display, or with a DISPLAY whose X server is not there, the
  program still prints and writes PDF files; the preview then fails with "The
  print preview needs a display". A run whose report fonts ("AR PL SungtiL GB",
  "Noto Serif CJK SC") are not installed fails with a message naming them.
)help";

// The only batch block with its own heading line, since both full() and batch() show it as a
// section of its own; the other batch blocks start without a heading and rely on the text placed
// before them.
const char *const BatchMode = R"help(
Batch mode:
  Many bill data files in one run, with the guarantees of a single run for
  each file: its document is built on one of N worker threads and finished in
  input order. A file whose document was produced, or that names no document,
  is deleted; a file that fails is kept, and one bad file does not stop the
  others. On a terminal, standard error shows a progress bar fitted to its
  width (with TERM=dumb a plain line every few seconds or tenth of the batch;
  nothing when it is not a terminal); with a display, the printing-progress
  window shows the progress instead. At the end standard error gets the
  summary ("N documents: D done, F failed, S skipped, E without a document",
  and ", U duplicates" when there are any) and one "PATH: message" line per
  failed, skipped or duplicate file; with --encrypt, a line after the summary
  names the password rule ("PDF files encrypted: the password is the last 6
  characters of header field 14"), never a password. A file named again (also
  by another link) is a duplicate of its first entry; a file another run holds
  is skipped ("being printed by another run") and kept.

Batch options:
  ARG2, ARG3            the field separator and the quote mark, as in a single
                        run
  PATH                  a bill data file, or a folder whose regular, non-hidden
                        files are taken in name order (not recursive)
  --files-from LIST     one path a line from LIST ("-": standard input), taken
                        after the PATHs
  --null                the --files-from list is NUL-separated, as find -print0
                        writes it; without --null a line holding a NUL byte is
                        a failed entry
  --pdf-dir DIR         write each document as DIR/<base name without
                        extension>.pdf (a file marked for the preview too); a
                        second input with the same base name fails and is kept
  --encrypt             with --pdf-dir: encrypt each PDF file under its own
                        investor's password, as in a single run
  --printer NAME        print each document as its own CUPS job on NAME, a
                        queue or a class (default: the default printer); jobs
                        are sent in input order; a file marked for the preview
                        is skipped and kept
  --max-queued N        printing: at most N jobs of the batch on the queue not
                        yet completed, 1 to 10000 (default: 100); the batch
                        waits for room, and a job the queue refuses as full
                        waits for one of them to finish, as long as the queue
                        holds jobs of the batch
  --jobs N              worker threads, 1 to 64 (default: the number of cores)
  --shard K/N           take only the inputs whose base name without extension,
                        as bytes, hashes to K modulo N by FNV-1a 64
                        (0 <= K < N <= 10000), so that N runs share one folder
                        or list without doing a file twice
  --report FILE         write the report (see Report lines) to FILE: a new
                        file, an empty one or a report of this program, never
                        through a symbolic link
  --help                print this help

  The options --pdf-dir and --printer exclude each other. PDF files never
  follow symbolic links: an existing link or other non-regular file at an
  output path fails that input, which is kept. A report or list lying inside
  an input folder is not taken as input, nor is any report of this program (a
  line on standard error names it); a report that names an input or an
  output, or a file that is not empty and not a report, is a usage error. An
  option given with an empty value is a usage error.

Report lines:
  JSON Lines: one object per input, in input order, written as the run goes.

  file                  the input's path; a name that is not valid UTF-8 is
                        decoded as CP936, else written with \xNN escapes
  file_bytes            base64 of the name's bytes, only when the name is not
                        valid UTF-8
  status                done, failed, skipped, no-document or duplicate
  pages                 the document's page count
  encrypted             true for a PDF file under its investor's password
                        (--encrypt)
  output                the PDF path (readable as file is) or the CUPS job id
  output_bytes          base64 of the PDF path's bytes, only when the path is
                        not valid UTF-8
  message               why the input failed, was skipped or was kept; for a
                        duplicate, the entry it repeats
)help";

// Only in full(). It carries the "Exit status:" heading, and BatchExitStatus follows it directly,
// so the single-run and batch statuses form one section.
const char *const SingleExitStatus = R"help(
Exit status:
  0                     the document was printed, previewed or written (or
                        FILE named no document); FILE is deleted, or one line
                        on standard error says why not (it changed after it
                        was read, or it cannot be deleted)
  1                     the run failed; the error box (or, without a display,
                        standard error) says why; FILE is kept. Also a close
                        request before the run started
  2                     an unknown option, --encrypt without --pdf, or an
                        option name where ARG2 or ARG3 belongs; nothing was
                        read or deleted
)help";

// Has no heading: in full() it continues SingleExitStatus, and in batch() it follows the "Exit
// status:" line that batch() adds. There, its leading newline ends that heading line instead of
// leaving a blank one.
const char *const BatchExitStatus = R"help(
  In a batch: 0 when every input is done, names no document, is a duplicate or
  is held by another run, 1 otherwise (a failed input, one marked for the
  preview while printing, a stopped batch), 2 for a bad command line, such as
  --jobs outside 1 to 64 (nothing was read or deleted). A shard that gets no
  input ends with "0 documents" and status 0.
)help";

// Only in full(); it opens the Signals section that BatchSignals continues, in the same way as the
// exit-status pair.
const char *const SingleSignals = R"help(
Signals:
  SIGTERM, SIGHUP and SIGINT close a single run like a close request. Before
  the run has started (the program waits about 100 ms after start-up) FILE is
  deleted as the close always has done, but the status is 1 and standard error
  says "The run was stopped before the document was produced.", so that the
  caller produces the letter again. While the document is being printed or
  written, the run finishes, then the program ends as after any run. While the
  preview is open, FILE is deleted and the status is 0; while a print from the
  preview is on its way, the run waits for its job: FILE is deleted when it is
  accepted and kept (status 1) when it fails. A close request that the program
  cannot take up within 10 seconds (held up in a library, such as Qt asking a
  print server that has stopped answering) ends it with status 1; FILE is kept.
)help";

// Has no heading, like BatchExitStatus: it sits under SingleSignals in full() and under the
// "Signals:" line in batch().
const char *const BatchSignals = R"help(
  SIGTERM, SIGINT and SIGHUP stop a batch: no further file is started, the
  documents being built are finished and the rest of the files are kept. A
  signal is honoured within 10 seconds: documents still being built or sent
  after 10 s are abandoned and their files kept; a file whose print job state
  is unknown is kept, and its message carries the job id. A signal while the
  --files-from list is still being read ends the batch before any file is
  started (status 1). A report that cannot be written, or a print server that
  cannot be reached any more, stops the batch the same way.
)help";

// Only in full(); batch() points to --help for it instead. The password-rule line is appended
// right after this block, so it reads as the last paragraph of the Files part that describes the
// [PdfPassword] section.
const char *const Environment = R"help(
Environment:
  LANG                  the language of the windows and of the batch progress
                        (zh_CN.UTF-8: Chinese, others: English); the documents
                        and the error texts are the same in every locale
  CUPS_SERVER           the CUPS server to print on
  DISPLAY               the X display of the preview and the progress window
  QT_QPA_PLATFORM       Qt's platform; when it is not set, the program uses
                        the offscreen platform without a display
  FONTCONFIG_FILE       the fontconfig set-up the report fonts are found in
  XDG_CONFIG_HOME       the folder of the user's settings file (~/.config)
  XDG_CONFIG_DIRS       the folders of the system-wide settings file (/etc/xdg)
  TERM, COLUMNS         batch progress: TERM=dumb gives plain lines; COLUMNS is
                        the width when the terminal does not tell it

Files:
  ~/.config/BillPrintQZMW/BillPrintQZMW.conf
                        the user's settings ($XDG_CONFIG_HOME); its values take
                        precedence
  /etc/xdg/BillPrintQZMW/BillPrintQZMW.conf
                        the system-wide settings (each folder of
                        $XDG_CONFIG_DIRS)

  Section [ServiceContact], keys ServiceHotline (without a file: 400-000-0000)
  and ServiceEmail (without a file: service@example.com): the customer-service
  contact printed in the notices of both documents. A file that exists but
  cannot be read, or a value that is empty or holds a control character, fails
  every run (status 1, FILE is kept, a message naming the file and the key).

  Section [PdfPassword], keys Field (without a file: 14) and LastCharacters
  (without a file: 6): the password of an encrypted PDF file (--encrypt) is
  the last LastCharacters characters of header field Field, numbered from 1
  as --dump shows them (LastCharacters=0: the whole value), without leading
  and trailing blanks and as written: by default the last six characters of
  the identity-document number. The section is taken whole from the first
  file that has it. A value that is not a whole number from 1 to 40 (Field)
  or from 0 to 127 (LastCharacters) fails every run that encrypts (status 1,
  a message naming the file and the key). A document whose field is missing,
  empty or shorter than the count, or whose password would hold other than
  printable ASCII, fails and its file is kept; the message names the field,
  never its value.
)help";

// An example command is one line starting with "$ ": help2man sets it apart.
const char *const SingleExamples = R"help(
Examples:
  Print on the default printer (line 1 of the file is not "1"; with "1" the
  preview opens instead):

  $ BillPrintQZMW /data/bill-0001.txt "field separator," "quote mark is:@"

  Write a PDF file:

  $ BillPrintQZMW /data/bill-0001.txt "field separator," "quote mark is:@" --pdf /tmp/bill-0001.pdf

  See what the program reads from a file:

  $ BillPrintQZMW /data/bill-0001.txt "field separator," "quote mark is:@" --dump
)help";

// Has no heading: in full() it follows the examples of SingleExamples under their heading, and in
// batch() it follows the "Examples:" line added there. Each command stays on one line starting
// with "$ ", as the comment above SingleExamples requires.
const char *const BatchExamples = R"help(
  A folder to PDF files, two workers, with a report:

  $ BillPrintQZMW --batch "field separator," "quote mark is:@" --pdf-dir /data/pdf --jobs 2 --report /data/run.jsonl /data/bills

  A long list, printed through a CUPS class:

  $ find /data/bills -name '*.txt' -print0 | BillPrintQZMW --batch "field separator," "quote mark is:@" --printer MailRoom --files-from - --null

  Shard 2 of 4 of a shared folder, as task 2 of a Slurm job array of 4 runs it:

  $ BillPrintQZMW --batch "field separator," "quote mark is:@" --shard 2/4 --pdf-dir /shared/pdf --report /shared/reports/run-2.jsonl /shared/bills
)help";

// Decodes one block from UTF-8 into a QString so the blocks can be joined with QString's +
// operator; any non-ASCII byte sequence in a block is read as UTF-8.
QString text(const char *part)
{
    return QString::fromUtf8(part);
}

} // namespace

namespace HelpText {

// The password rule of --encrypt as the settings files give it where the help
// is read (the manual page is made without any, so it shows the built-in
// rule); a section that cannot be read is said, never a password.
QString passwordRuleInForce()
{
    // PdfPasswordSettings::load() can throw Error when a settings file cannot be read or a value
    // is out of range, for example a Field outside 1 to 40. Catching it here keeps the help
    // printable in that case, with the reason in place of the rule. Nothing other than Error is
    // caught.
    try {
        // The leading newline puts a blank line between this text and the block before it, whose
        // text ends in a newline; the trailing newline lets the next block start on a line of its
        // own.
        return QStringLiteral("\n  The password rule in force when this help was written: %1.\n")
            .arg(PdfPasswordSettings::load().described());
    } catch (const Error &error) {
        // Shaped like the line above, with the same newlines, so the surrounding layout does not
        // change when the settings fail; only the error's message is added.
        return QStringLiteral("\n  The password rule cannot be read: %1\n").arg(error.message());
    }
}

// The complete help, single run and batch mode together, with every block appearing exactly once.
QString full()
{
    // The order pairs each single-run block with its batch block: usage, the single run, batch
    // mode, exit status, signals, environment and files, the password rule, then examples. Because
    // the batch blocks for exit status, signals and examples have no heading, each falls under the
    // heading of the single-run block before it, so every section heading appears once.
    return text(Usage) + text(SingleRun)
           + text(BatchMode) + text(SingleExitStatus) + text(BatchExitStatus) + text(SingleSignals)
           + text(BatchSignals) + text(Environment) + passwordRuleInForce() + text(SingleExamples) + text(BatchExamples);
}

// The batch help on its own, without the single-run blocks and the environment.
QString batch()
{
    // Since only the batch blocks are used, the headings that the single-run blocks supply in
    // full() are added here as strings. Each starts with a newline, which makes a blank line after
    // the preceding block's final newline. The password rule comes last, after the line that
    // points to the full help for the settings and the environment.
    return text(BatchUsage) + text(BatchMode) + QStringLiteral("\nExit status:")
           + text(BatchExitStatus) + QStringLiteral("\nSignals:") + text(BatchSignals)
           + QStringLiteral("\nExamples:") + text(BatchExamples)
           + QStringLiteral("\nThe settings file and the environment: BillPrintQZMW --help.\n") + passwordRuleInForce();
}

// A short text: the batch synopsis and where to find more. It does not call passwordRuleInForce(),
// so it reads no settings and gives the same text everywhere.
QString batchUsage()
{
    return text(BatchUsage) + QStringLiteral("Try 'BillPrintQZMW --batch --help' for more information.\n");
}

} // namespace HelpText
