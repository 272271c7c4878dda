#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <utility>

#include <sys/stat.h>

// A folder that files are written into, opened once, so that every file of a
// run lands in the folder that was opened, whatever is renamed or linked in
// place of it or of its parents later. Safe to use from several threads.
class OutputFolder {
public:
    // CannotWriteIntoFolder when `path` is not a folder that can be opened.
    explicit OutputFolder(QByteArray path);
    ~OutputFolder();
    OutputFolder(const OutputFolder &) = delete;
    OutputFolder &operator=(const OutputFolder &) = delete;

    const QByteArray &path() const { return path_; }
    // The path of `name` in this folder, as bytes and as shown in messages.
    QByteArray pathOf(const QByteArray &name) const;

    // What is at `name` itself, a symlink not followed; nothing when there is
    // nothing (or it cannot be looked at).
    std::optional<struct stat> entryAt(const QByteArray &name) const;
    // The folder that was opened.
    struct stat status() const;

    // Writes `bytes` as the file `name` in one piece: into a new file of this
    // folder, every write checked and the data synced, then renamed over the
    // name. The name holds the old file or the whole new one; on failure (a
    // full disk, a folder that cannot be written) nothing is left behind.
    // A symlink, or anything else but a regular file, already at the name is
    // refused, never followed; one that appears while the file is written is
    // replaced by the rename. Failures are CannotWriteFile.
    void replaceFile(const QByteArray &name, QByteArrayView bytes) const;

private:
    friend void replaceFile(const QByteArray &path, QByteArrayView bytes);
    OutputFolder(QByteArray path, int fd) : path_(std::move(path)), fd_(fd) {}
    static int open(const QByteArray &path);

    [[noreturn]] void cannotWrite(const QByteArray &name, const QString &reason) const;
    int newFileOnItsOwn() const;
    // Links the unnamed file `fd` into the folder under a working name.
    bool giveName(int fd, QByteArray &working) const;

    QByteArray path_;
    int fd_ = -1;
};

// OutputFolder::replaceFile for a whole path: the folder it names, then the
// last component in it.
void replaceFile(const QByteArray &path, QByteArrayView bytes);
