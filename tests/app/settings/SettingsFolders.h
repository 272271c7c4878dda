#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// What a case puts in the user's and the system-wide settings file; no file
// where it is null.
struct SettingsContents {
    const char *user = nullptr;
    const char *system = nullptr;
};

// A user's and a system-wide configuration folder of the test's own, named in
// XDG_CONFIG_HOME and XDG_CONFIG_DIRS while it lives, so that the settings
// lookup never sees the machine's real ones.
class SettingsFolders {
public:
    SettingsFolders();
    ~SettingsFolders();

    // The settings file's path in the user's or the system-wide folder.
    QString userFile() const;
    QString systemFile() const;
    // Writes `content` (UTF-8) to that path, making its folder.
    static void write(const QString &path, const QByteArray &content);
    void write(const SettingsContents &contents) const;
    // `text` with %user and %system standing for the files' paths.
    QString withPaths(const char *text) const;

private:
    QTemporaryDir root_;
    QByteArray savedHome_;
    QByteArray savedDirs_;
};
