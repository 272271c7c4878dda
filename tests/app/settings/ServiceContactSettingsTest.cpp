/*
 * Checks how ServiceContactSettings::load resolves ServiceHotline and ServiceEmail from the user
 * and system-wide settings files that SettingsFolders points the lookup at. Values are resolved
 * key by key: a user value wins, a missing key falls through to the system file and then to a
 * built-in default. A bad value fails with an Error whose message names the key and the file. An
 * unreadable file fails the load even when the other file supplies every value. Each test builds
 * its own SettingsFolders, so no case sees another's files.
 */
#include "SettingsFolders.h"

#include "app/ServiceContactSettings.h"
#include "errors/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct FoundCase {
    const char *name;
    SettingsContents files;
    const char *hotline;
    const char *email;
};

class FoundValues : public ::testing::TestWithParam<FoundCase> {};

TEST_P(FoundValues, ComeFromTheFirstFileThatSetsThem)
{
    SettingsFolders folders;
    folders.write(GetParam().files);

    const ServiceContact contact = ServiceContactSettings::load();
    EXPECT_EQ(contact.ServiceHotline, QString::fromUtf8(GetParam().hotline));
    EXPECT_EQ(contact.ServiceEmail, QString::fromUtf8(GetParam().email));
}

// NoFile yields the built-in defaults. In UserValueHidesABrokenSystemWideOne the empty system
// e-mail is never checked because the user supplies that key, while the hotline, set nowhere,
// still falls back to its default instead of failing. ChineseTextAndCommas shows that a value
// containing a comma is taken whole and that surrounding double quotes are removed.
INSTANTIATE_TEST_SUITE_P(
    Lookup, FoundValues,
    ::testing::Values(
        FoundCase{"NoFile", {}, "400-000-0000", "service@example.com"},
        FoundCase{"SystemWide",
                  {nullptr, "[ServiceContact]\nServiceHotline=400-820-8888\nServiceEmail=kefu@xlmc.com.cn\n"},
                  "400-820-8888", "kefu@xlmc.com.cn"},
        FoundCase{"UserValueTakesPrecedence",
                  {"[ServiceContact]\nServiceHotline=021-6123 4567\n",
                   "[ServiceContact]\nServiceHotline=400-820-8888\nServiceEmail=kefu@xlmc.com.cn\n"},
                  "021-6123 4567", "kefu@xlmc.com.cn"},
        FoundCase{"UserValueHidesABrokenSystemWideOne",
                  {"[ServiceContact]\nServiceEmail=kefu@xlmc.com.cn\n", "[ServiceContact]\nServiceEmail=\n"},
                  "400-000-0000", "kefu@xlmc.com.cn"},
        FoundCase{"OnlyOneKeySet", {"[ServiceContact]\nServiceEmail=kefu@xlmc.com.cn\n"}, "400-000-0000",
                  "kefu@xlmc.com.cn"},
        FoundCase{"ChineseTextAndCommas",
                  {"[ServiceContact]\nServiceHotline=400-820-8888, 021-61234567（工作日）\n"
                   "ServiceEmail=\"kefu@xlmc.com.cn\"\n"},
                  "400-820-8888, 021-61234567（工作日）", "kefu@xlmc.com.cn"}),
    [](const auto &info) { return std::string(info.param.name); });

struct FailureCase {
    const char *name;
    SettingsContents files;
    const char *message; // %user and %system stand for the files' paths
};

class Failures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Failures, NameTheFileAndTheKey)
{
    SettingsFolders folders;
    folders.write(GetParam().files);

    // Both placeholders are replaced with this case's temporary paths, so the expected message
    // carries the actual file location.
    const QString expected = folders.withPaths(GetParam().message);
    try {
        ServiceContactSettings::load();
        FAIL() << "no error; expected: " << expected.toStdString();
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), expected);
    }
}

// Empty and blank-only values both count as empty, so values are trimmed before that check.
// Escapes such as \t and \n inside quotes are decoded and then rejected as control characters. The
// right-to-left override, isolate, line separator and paragraph separator cases are rejected the
// same way, whether written as raw UTF-8 or as an escape.
INSTANTIATE_TEST_SUITE_P(
    BadValues, Failures,
    ::testing::Values(
        FailureCase{"Empty", {"[ServiceContact]\nServiceHotline=\n"},
                    "ServiceContact/ServiceHotline is empty in the settings file %user"},
        FailureCase{"OnlyBlanks", {nullptr, "[ServiceContact]\nServiceEmail=\"   \"\n"},
                    "ServiceContact/ServiceEmail is empty in the settings file %system"},
        FailureCase{"Tab", {nullptr, "[ServiceContact]\nServiceEmail=\"kefu\\t@xlmc.com.cn\"\n"},
                    "ServiceContact/ServiceEmail contains a control character in the settings file %system"},
        FailureCase{"LineBreak", {"[ServiceContact]\nServiceHotline=\"400\\n820\"\n"},
                    "ServiceContact/ServiceHotline contains a control character in the settings file %user"},
        // "400（工作日）" saved in GBK.
        FailureCase{"NotUtf8", {"[ServiceContact]\nServiceHotline=400\xa3\xa8\xb9\xa4\xd7\xf7\xc8\xd5\xa3\xa9\n"},
                    "ServiceContact/ServiceHotline is not UTF-8 text in the settings file %user"},
        FailureCase{"RightToLeftOverride", {nullptr, "[ServiceContact]\nServiceEmail=\xe2\x80\xaenc.moc@ufek\n"},
                    "ServiceContact/ServiceEmail contains a control character in the settings file %system"},
        FailureCase{"IsolateAsEscape", {"[ServiceContact]\nServiceEmail=\"kefu\\x2067@xlmc.com.cn\"\n"},
                    "ServiceContact/ServiceEmail contains a control character in the settings file %user"},
        FailureCase{"LineSeparator", {"[ServiceContact]\nServiceHotline=400\xe2\x80\xa8" "820\n"},
                    "ServiceContact/ServiceHotline contains a control character in the settings file %user"},
        FailureCase{"ParagraphSeparator", {"[ServiceContact]\nServiceHotline=400\xe2\x80\xa9" "820\n"},
                    "ServiceContact/ServiceHotline contains a control character in the settings file %user"}),
    [](const auto &info) { return std::string(info.param.name); });

// The user file sets both keys, so the failure cannot come from a missing value. The message names
// only the system file's path.
TEST(UnreadableFile, IsAnErrorEvenWhenAnotherFileSetsEveryValue)
{
    const QString complete = QStringLiteral("[ServiceContact]\nServiceHotline=400-820-8888\nServiceEmail=k@x.cn\n");
    // What cannot be read even by root: a folder or a dangling link in the file's place.
    const std::function<void(const QString &)> makeUnreadable[] = {
        [](const QString &path) { QDir().mkpath(path); },
        [](const QString &path) {
            QDir().mkpath(QFileInfo(path).path());
            // QFile::link(target, linkName) makes path a link to a sibling that is never created,
            // so opening it fails. The mkpath before it is needed because creating the link does
            // not create its folder.
            QFile::link(path + QStringLiteral(".missing"), path);
        },
    };
    for (const auto &unreadable : makeUnreadable) {
        // A fresh SettingsFolders per variant gives each variant its own temporary root and
        // environment, restored when it goes out of scope.
        SettingsFolders folders;
        SettingsFolders::write(folders.userFile(), complete.toUtf8());
        unreadable(folders.systemFile());
        try {
            ServiceContactSettings::load();
            ADD_FAILURE() << "no error";
        } catch (const Error &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Cannot read the settings file ") + folders.systemFile());
        }
    }
}

} // namespace
