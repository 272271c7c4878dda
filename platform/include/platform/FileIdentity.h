#pragma once

#include <QByteArray>

#include <optional>

#include <sys/stat.h>

// Which file a path names, whatever way it is spelt ("./name", another link,
// a symlink): its device and inode.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    auto operator<=>(const FileIdentity &) const = default;

    static FileIdentity of(const struct stat &status) { return {status.st_dev, status.st_ino}; }

    // The file `path` names, a symlink followed; nothing when there is none.
    static std::optional<FileIdentity> at(const QByteArray &path)
    {
        struct stat status = {};
        if (path.isEmpty() || path.contains('\0') || ::stat(path.constData(), &status) != 0)
            return std::nullopt;
        return of(status);
    }
};
