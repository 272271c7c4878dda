/*
 * Collects each existing settings file of the program's name, in the order of the standard
 * configuration folders. It throws on the first file that is present but unreadable, so no run
 * goes on without settings it was given.
 */
#include "app/SettingsFiles.h"

#include "errors/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace SettingsFiles {

std::vector<std::unique_ptr<QSettings>> existing()
{
    std::vector<std::unique_ptr<QSettings>> files;
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        const QString path = folder + QLatin1Char('/') + FileName;
        const QFileInfo info(path);
        // A dangling link is a file that is there and cannot be read.
        if (!info.exists() && !info.isSymLink())
            continue;
        QFile file(path);
        // A folder or any other non-file at the path also counts as unreadable.
        if (!info.isFile() || !file.open(QIODevice::ReadOnly))
            throw Error(ErrorKind::CannotReadSettings, {path});
        auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
        if (settings->status() != QSettings::NoError)
            throw Error(ErrorKind::CannotReadSettings, {path});
        files.push_back(std::move(settings));
    }
    return files;
}

} // namespace SettingsFiles
