/*
 * Checks CommandLine::parse: the separator and quote mark taken from fixed character positions in
 * arguments 2 and 3, trimming of the file path, options read only after the three positional
 * arguments, and the rejection messages.
 */
#include "app/CommandLine.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Prepends the program name, as argv holds it.
CommandLine parse(std::vector<const char *> arguments)
{
    arguments.insert(arguments.begin(), "BillPrintQZMW");
    return CommandLine::parse(int(arguments.size()), arguments.data());
}

// The separator is the character at index 15 of argument 2 and the quote mark the one at index 14
// of argument 3, so "123456789012345|" gives '|' and "12345678901234'" gives an apostrophe. A
// string too short, or a blank or control character there, keeps the default ',' and '"'. An '@'
// there stands for '"'.
TEST(CommandLine, TakesSeparatorAndQuoteMarkFromTheirPositions)
{
    const struct {
        const char *name;
        std::vector<const char *> arguments;
        QString separator;
        QString quoteMark;
    } cases[] = {
        {"no arguments", {}, u","_s, u"\""_s},
        {"too short", {"f", "123456789012345", "12345678901234"}, u","_s, u"\""_s},
        {"fifteen characters then the mark", {"f", "123456789012345|", "12345678901234'"}, u"|"_s,
         u"'"_s},
        {"only that position counts", {"f", "|||||||||||||||;xyz", "@@@@@@@@@@@@@@#xyz"}, u";"_s,
         u"#"_s},
        {"blank or control there is none", {"f", "123456789012345 ", "12345678901234\t"}, u","_s,
         u"\""_s},
        {"@ means the double quote", {"f", "x", "12345678901234@"}, u","_s, u"\""_s},
        {"a code-page byte there", {"f", "123456789012345\x80", "12345678901234\xff"}, u"€"_s,
         u"\uFFFD"_s},
        {"arguments may begin with --", {"--pdf", "--1234567890123|", "--dump--------'"}, u"|"_s,
         u"'"_s},
    };
    // The case name labels each failing expectation, since the loop sets no SCOPED_TRACE.
    for (const auto &c : cases) {
        const CommandLine commandLine = parse(c.arguments);
        EXPECT_EQ(commandLine.action, CommandLine::Action::Run) << c.name;
        EXPECT_EQ(commandLine.fieldSeparator, c.separator) << c.name;
        EXPECT_EQ(commandLine.quoteMark, c.quoteMark) << c.name;
    }
}

TEST(CommandLine, TrimsTheDataFilePath)
{
    // Blanks, tabs and carriage returns are trimmed from both ends only; the blank inside the name
    // stays.
    EXPECT_EQ(parse({" \t/tmp/账单 1.txt\r ", "a", "b"}).dataFilePath, "/tmp/账单 1.txt");
    // With no arguments at all, the path is simply empty and the action stays Run, as the first
    // test shows.
    EXPECT_EQ(parse({}).dataFilePath, "");
}

TEST(CommandLine, ReadsOptionsAfterTheThreeArguments)
{
    // The stray word "extra" between options is passed over without rejection, and each option
    // takes the next argument as its value.
    const CommandLine printing =
        parse({"f", "a", "b", "--pdf", "/tmp/out.pdf", "extra", "--printer", "PDF"});
    EXPECT_EQ(printing.action, CommandLine::Action::Run);
    EXPECT_EQ(printing.pdfPath, "/tmp/out.pdf");
    EXPECT_EQ(printing.printerName, u"PDF"_s);
    // "张三.pdf" in code page 936: the bytes as given, whatever the locale.
    EXPECT_EQ(parse({"f", "a", "b", "--pdf", "/x/\xd5\xc5\xc8\xfd.pdf"}).pdfPath, "/x/\xd5\xc5\xc8\xfd.pdf");

    // --encrypt takes no value, and its place before or after --pdf does not matter.
    EXPECT_FALSE(printing.encrypt);
    EXPECT_TRUE(parse({"f", "a", "b", "--pdf", "/tmp/out.pdf", "--encrypt"}).encrypt);
    EXPECT_TRUE(parse({"f", "a", "b", "--encrypt", "--pdf", "/tmp/out.pdf"}).encrypt);

    // Options count only after the three positional arguments: "--dump" alone is the data file,
    // and "--help" followed by two more arguments is a data file too.
    EXPECT_EQ(parse({"f", "a", "b", "--dump"}).action, CommandLine::Action::Dump);
    EXPECT_EQ(parse({"--dump"}).action, CommandLine::Action::Run);
    EXPECT_EQ(parse({"--help"}).action, CommandLine::Action::ShowHelp);
    EXPECT_EQ(parse({"--version"}).action, CommandLine::Action::ShowVersion);
    EXPECT_EQ(parse({"--help", "a", "b"}).action, CommandLine::Action::Run);
}

// An option name in position 2 or 3 is refused outright, and --encrypt without --pdf is refused
// whatever else is given, --printer and --dump included.
TEST(CommandLine, RejectsUnknownOptionsAndMissingValues)
{
    const struct {
        std::vector<const char *> arguments;
        QString rejection;
    } cases[] = {
        {{"f", "a", "b", "--bogus"}, u"Unknown option: --bogus"_s},
        {{"f", "a", "b", "--dump", "--pdf=x"}, u"Unknown option: --pdf=x"_s},
        {{"f", "a", "b", "--pdf"}, u"Option --pdf needs a value"_s},
        {{"f", "a", "b", "--printer"}, u"Option --printer needs a value"_s},
        {{"f", "a", "b", "--pdf", ""}, u"Option --pdf needs a value"_s},
        {{"f", "a", "b", "--printer", "", "--pdf", "o.pdf"}, u"Option --printer needs a value"_s},
        {{"f", "--dump"}, u"Argument 2 is the option --dump: the file, argument 2 and argument 3 come first"_s},
        {{"f", "--pdf", "o.pdf"}, u"Argument 2 is the option --pdf: the file, argument 2 and argument 3 come first"_s},
        {{"f", "a", "--printer", "P"}, u"Argument 3 is the option --printer: the file, argument 2 and argument 3 come first"_s},
        {{"f", "--encrypt", "b", "--pdf", "o.pdf"}, u"Argument 2 is the option --encrypt: the file, argument 2 and argument 3 come first"_s},
        // A print job is never encrypted.
        {{"f", "a", "b", "--encrypt"}, u"--encrypt needs --pdf: a print job is never encrypted"_s},
        {{"f", "a", "b", "--printer", "P", "--encrypt"}, u"--encrypt needs --pdf: a print job is never encrypted"_s},
        {{"f", "a", "b", "--encrypt", "--dump"}, u"--encrypt needs --pdf: a print job is never encrypted"_s},
    };
    for (const auto &c : cases) {
        const CommandLine commandLine = parse(c.arguments);
        EXPECT_EQ(commandLine.action, CommandLine::Action::Reject);
        EXPECT_EQ(commandLine.rejection, c.rejection);
    }
}

} // namespace
