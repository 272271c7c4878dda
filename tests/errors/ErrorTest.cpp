// An error's text from its kind and arguments: the parts a kind's text takes
// only when they are given, and arguments taken as they stand.

#include "errors/Error.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Error, TextOfTheKindWithItsArgumentsAsTheyStand)
{
    const struct {
        ErrorKind kind;
        QStringList arguments;
        QString text;
    } cases[] = {
        {ErrorKind::CannotOpenFile, {u"/in/a.txt"_s}, u"Cannot open file /in/a.txt"_s},
        // The system's reason only when the program ran out of something.
        {ErrorKind::CannotOpenFile,
         {u"/in/a.txt"_s, u"Too many open files"_s},
         u"Cannot open file /in/a.txt: Too many open files"_s},
        // A "%2" in a path is part of the path.
        {ErrorKind::CannotWriteFile,
         {u"/out/100%2 of %1.pdf"_s, u"No space left on device"_s},
         u"Cannot write file /out/100%2 of %1.pdf: No space left on device"_s},
        // A refusal for a full queue reads as any refusal.
        {ErrorKind::PrintQueueFull,
         {u"MailRoom"_s, u"Too many active jobs"_s},
         u"The printer MailRoom did not accept the print job: Too many active jobs"_s},
        // The print system lost after the job was created names the job.
        {ErrorKind::PrintSystemSilent,
         {u"CUPS at /run/cups/cups.sock"_s, u"no answer within 10 seconds"_s},
         u"The print system stopped answering (CUPS at /run/cups/cups.sock): no answer within 10 seconds"_s},
        {ErrorKind::StoppedWaitingForPrintSystem,
         {u"CUPS at printhost:631"_s, u"the run was stopped while waiting for it"_s, u"42"_s, u"MailRoom"_s},
         u"The run was stopped while waiting for the print system (CUPS at printhost:631); print job 42 on "
         u"MailRoom may still print: check it before printing this file again"_s},
        {ErrorKind::NotEnoughMemory, {}, u"Not enough memory to build the document."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Error error(c.kind, c.arguments);
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_EQ(error.message(), c.text);
        EXPECT_STREQ(error.what(), c.text.toUtf8().constData());
    }
}

} // namespace
