/*
 * Redirects XDG_CONFIG_HOME and XDG_CONFIG_DIRS to folders under a temporary root for one object's
 * lifetime and writes settings files into them. The constructor saves the previous values before
 * overriding them, and the destructor sets them back or unsets them. userFile and systemFile
 * derive the two file paths from the root, and withPaths puts them into expected messages.
 */
#include "SettingsFolders.h"

#include "app/SettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

SettingsFolders::SettingsFolders()
    : savedHome_(qgetenv("XDG_CONFIG_HOME")), savedDirs_(qgetenv("XDG_CONFIG_DIRS"))
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root_.filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root_.filePath(QStringLiteral("xdg"))));
}

SettingsFolders::~SettingsFolders()
{
    const auto restore = [](const char *name, const QByteArray &value) {
        // qgetenv returns a null array for an unset variable, unlike a set but empty one. This
        // check is what lets an originally unset variable be unset again rather than left empty.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("XDG_CONFIG_HOME", savedHome_);
    restore("XDG_CONFIG_DIRS", savedDirs_);
}

QString SettingsFolders::userFile() const
{
    return root_.filePath(QStringLiteral("home/") + SettingsFiles::FileName);
}

QString SettingsFolders::systemFile() const
{
    return root_.filePath(QStringLiteral("xdg/") + SettingsFiles::FileName);
}

void SettingsFolders::write(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed open is ignored, and the test then sees no file at that path.
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

void SettingsFolders::write(const SettingsContents &contents) const
{
    if (contents.user)
        write(userFile(), contents.user);
    if (contents.system)
        write(systemFile(), contents.system);
}

QString SettingsFolders::withPaths(const char *text) const
{
    return QString::fromUtf8(text)
        .replace(QStringLiteral("%user"), userFile())
        .replace(QStringLiteral("%system"), systemFile());
}
