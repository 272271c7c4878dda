#include "BatchInputs.h"

#include <QIODevice>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace {

bool isDirectory(const QByteArray &path)
{
    struct stat status = {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isRegularFile(const QByteArray &path)
{
    struct stat status = {};
    return ::stat(path.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// Appends the folder's files to `inputs`; false when it cannot be listed.
bool appendFolder(const QByteArray &folder, QByteArrayList &inputs)
{
    DIR *directory = ::opendir(folder.constData());
    if (!directory)
        return false;
    const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
    QByteArrayList files;
    while (const dirent *entry = ::readdir(directory)) {
        if (entry->d_name[0] == '.')
            continue;
        QByteArray path = prefix + entry->d_name;
        if (isRegularFile(path))
            files.append(std::move(path));
    }
    ::closedir(directory);
    std::sort(files.begin(), files.end());
    inputs.append(files);
    return true;
}

} // namespace

namespace BatchInputs {

QByteArrayList expand(const QByteArrayList &paths)
{
    QByteArrayList inputs;
    for (const QByteArray &path : paths) {
        if (!isDirectory(path) || !appendFolder(path, inputs))
            inputs.append(path);
    }
    return inputs;
}

QByteArrayList readList(QIODevice &list)
{
    QByteArrayList paths;
    while (!list.atEnd()) {
        QByteArray line = list.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            paths.append(line);
    }
    return paths;
}

} // namespace BatchInputs
