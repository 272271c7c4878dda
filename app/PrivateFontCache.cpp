#include "app/PrivateFontCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

namespace {

const QString FolderPrefix = QStringLiteral("billprintqzmw-fonts-");

// Folders left by runs killed outright (SIGKILL), told by the process id in
// their names. Names are matched before anything is asked of a file: the
// temporary folder may hold thousands, and this is paid before the run starts.
void removeFoldersOfEndedRuns()
{
    const QString temporary = QDir::tempPath();
    DIR *listing = ::opendir(QFile::encodeName(temporary).constData());
    if (!listing)
        return;
    const QByteArray prefix = FolderPrefix.toLatin1();
    while (const dirent *entry = ::readdir(listing)) {
        if (std::strncmp(entry->d_name, prefix.constData(), std::size_t(prefix.size())) != 0)
            continue;
        const QFileInfo folder(temporary + QLatin1Char('/') + QFile::decodeName(entry->d_name));
        bool valid = false;
        const qint64 pid = folder.fileName().mid(FolderPrefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&valid);
        if (valid && folder.isDir() && !folder.isSymLink() && folder.ownerId() == ::geteuid()
            && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QDir(folder.filePath()).removeRecursively();
    }
    ::closedir(listing);
}

// This run's folder, named with its process id, once those of ended runs are gone.
QString folderTemplate()
{
    removeFoldersOfEndedRuns();
    return QDir::tempPath() + QLatin1Char('/') + FolderPrefix + QString::number(::getpid()) + QStringLiteral("-XXXXXX");
}

// The configuration fontconfig would read without this one: the caller's
// FONTCONFIG_FILE, or its own default, both found as fontconfig finds them.
QString callersConfiguration()
{
    const QString callers = qEnvironmentVariable("FONTCONFIG_FILE");
    return callers.isEmpty() ? QStringLiteral("fonts.conf") : callers;
}

// The private cache folder comes first, so it is the one written to; the
// caller's configuration adds its font folders and its caches, which are read
// as always. A caller's file that is missing gives a configuration without
// fonts rather than fontconfig's fallback, which writes to the machine's cache.
QByteArray configuration(const QString &cacheFolder)
{
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("fontconfig"));
    xml.writeTextElement(QStringLiteral("cachedir"), cacheFolder);
    xml.writeStartElement(QStringLiteral("include"));
    xml.writeAttribute(QStringLiteral("ignore_missing"), QStringLiteral("yes"));
    xml.writeCharacters(callersConfiguration());
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

} // namespace

PrivateFontCache::PrivateFontCache() : folder_(folderTemplate())
{
    // Without a folder of its own the run uses the caller's configuration as
    // it stands: fontconfig then behaves as it does for any other program.
    if (!folder_.isValid())
        return;
    // The folder is the cache folder too: fontconfig's cache files have names
    // of their own, and one folder less to make and remove shortens every run.
    QFile file(folder_.filePath(QStringLiteral("fonts.conf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(configuration(folder_.path())) < 0 || !file.flush())
        return;
    qputenv("FONTCONFIG_FILE", QFile::encodeName(file.fileName()));
}

void PrivateFontCache::remove()
{
    if (!folder_.isValid())
        return;
    // Mostly fontconfig wrote nothing, and the folder holds just the
    // configuration: two calls, where removing a tree lists it first.
    const QByteArray folder = QFile::encodeName(folder_.path());
    if (::unlink((folder + "/fonts.conf").constData()) == 0 && ::rmdir(folder.constData()) == 0) {
        folder_.setAutoRemove(false);
        return;
    }
    folder_.remove();
}
