// The password rule of encrypted PDF files from the settings files: where it
// is taken from, and the values that fail the runs that encrypt.

#include "SettingsFolders.h"

#include "app/PdfPasswordSettings.h"
#include "app/ServiceContactSettings.h"
#include "errors/Error.h"

#include <gtest/gtest.h>

namespace {

// Holds the files to write and the rule expected from them. field and lastCharacters are compared
// with the PdfPasswordRule members of the same names.
struct RuleCase {
    const char *name;
    SettingsContents files;
    int field;
    int lastCharacters;
};

class FoundRule : public ::testing::TestWithParam<RuleCase> {};

// The first file that has a PdfPassword section supplies the whole rule. Keys it lacks fall back
// to the built-in 14 and 6, not to the system-wide file. For example, user LastCharacters=4 with
// system Field=10 gives 14 and 4.
TEST_P(FoundRule, IsTheFirstSectionWhole)
{
    SettingsFolders folders;
    folders.write(GetParam().files);

    const PdfPasswordRule rule = PdfPasswordSettings::load();
    EXPECT_EQ(rule.field, GetParam().field);
    EXPECT_EQ(rule.lastCharacters, GetParam().lastCharacters);
}

// UserFileWithoutTheSection shows that a user file lacking the section is passed over: system
// Field=10 with no LastCharacters yields 10 and 6. Bounds accepts the top values, 40 and 127.
INSTANTIATE_TEST_SUITE_P(
    Lookup, FoundRule,
    ::testing::Values(
        RuleCase{"NoFile", {}, 14, 6},
        RuleCase{"SystemWide", {nullptr, "[PdfPassword]\nField=10\nLastCharacters=0\n"}, 10, 0},
        RuleCase{"OneKeyKeepsTheOtherBuiltIn", {nullptr, "[PdfPassword]\nLastCharacters=8\n"}, 14, 8},
        RuleCase{"UserSectionTakenWhole",
                 {"[PdfPassword]\nLastCharacters=4\n", "[PdfPassword]\nField=10\nLastCharacters=0\n"}, 14, 4},
        RuleCase{"UserFileWithoutTheSection",
                 {"[ServiceContact]\nServiceHotline=400-820-8888\n", "[PdfPassword]\nField=10\n"}, 10, 6},
        RuleCase{"UserSectionHidesABrokenSystemWideOne",
                 {"[PdfPassword]\nField=12\n", "[PdfPassword]\nLastCharacters=six\n"}, 12, 6},
        RuleCase{"Bounds", {"[PdfPassword]\nField=40\nLastCharacters=127\n"}, 40, 127}),
    [](const auto &info) { return std::string(info.param.name); });

// Each message is completed with the offending file's path, which the test appends through
// withPaths. The cases probe both ranges, 0 to 127 and 1 to 40, just beyond each end.
constexpr const char *BadCount = "PdfPassword/LastCharacters is not a whole number from 0 to 127 in the settings file ";
constexpr const char *BadField = "PdfPassword/Field is not a whole number from 1 to 40 in the settings file ";

struct BadRuleCase {
    const char *name;
    SettingsContents files;
    const char *message; // BadCount or BadField
    const char *file;    // %user or %system
};

class BadRule : public ::testing::TestWithParam<BadRuleCase> {};

TEST_P(BadRule, FailsARunThatEncryptsNamingTheFileAndTheKey)
{
    SettingsFolders folders;
    folders.write(GetParam().files);

    // The expected message is the fixed text followed by the full path that %user or %system
    // stands for in this case's temporary folders.
    const QString expected = QString::fromUtf8(GetParam().message) + folders.withPaths(GetParam().file);
    try {
        PdfPasswordSettings::load();
        // Reaching FAIL means load returned instead of throwing. Only Error is caught here, so an
        // exception of any other type is left to gtest to report.
        FAIL() << "no error; expected: " << expected.toStdString();
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), expected);
    }
    // A run that does not encrypt reads the other settings only.
    EXPECT_NO_THROW(ServiceContactSettings::load());
}

// Bad values are rejected, never clamped. An empty value, a fraction such as 6.0, a number too
// large for an int (99999999999) and a list all count as not a whole number. The error names
// whichever file holds the bad value.
INSTANTIATE_TEST_SUITE_P(
    Values, BadRule,
    ::testing::Values(
        BadRuleCase{"CountNotANumber", {"[PdfPassword]\nLastCharacters=six\n"}, BadCount, "%user"},
        BadRuleCase{"CountNegative", {nullptr, "[PdfPassword]\nLastCharacters=-1\n"}, BadCount, "%system"},
        BadRuleCase{"CountEmpty", {"[PdfPassword]\nLastCharacters=\n"}, BadCount, "%user"},
        BadRuleCase{"CountWithAFraction", {"[PdfPassword]\nLastCharacters=6.0\n"}, BadCount, "%user"},
        BadRuleCase{"CountLongerThanAPassword", {"[PdfPassword]\nLastCharacters=128\n"}, BadCount, "%user"},
        BadRuleCase{"CountTooLargeForANumber", {"[PdfPassword]\nLastCharacters=99999999999\n"}, BadCount, "%user"},
        BadRuleCase{"FieldZero", {nullptr, "[PdfPassword]\nField=0\n"}, BadField, "%system"},
        BadRuleCase{"FieldBeyondARecord", {"[PdfPassword]\nField=41\n"}, BadField, "%user"},
        BadRuleCase{"FieldAList", {"[PdfPassword]\nField=14,15\n"}, BadField, "%user"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
