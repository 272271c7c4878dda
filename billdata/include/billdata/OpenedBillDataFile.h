#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

#include <sys/types.h>

// A bill data file held open, and locked, from reading to deleting, so that
// the run deletes only the file it read: not one put in its place, not one
// that grew after it was read, and not one that another run is printing.
//
// The path is taken as the bytes the caller gave, so that a name that is not
// valid in the locale's encoding still names its file. Plain POSIX calls and
// no shared state: one instance per file, in any thread.
class OpenedBillDataFile {
public:
    // Lock::None opens the file for a look at it only, which neither waits
    // for nor keeps out a run that holds it, and which never deletes it.
    enum class Lock { Exclusive, None };

    // Opens a regular file (or a symlink to one) and takes an exclusive lock
    // on it. Anything else (a device, a FIFO, a directory) is CannotOpenFile,
    // without reading from it; a file locked by another run is
    // FileHeldByAnotherRun; a path that no longer names the file once it is
    // locked (deleted or replaced meanwhile) is FileReplacedWhileOpening.
    explicit OpenedBillDataFile(QByteArray path, Lock lock = Lock::Exclusive);
    ~OpenedBillDataFile();
    OpenedBillDataFile(const OpenedBillDataFile &) = delete;
    OpenedBillDataFile &operator=(const OpenedBillDataFile &) = delete;

    // The path as the program shows it in messages (FileNames::readable).
    QString displayPath() const;

    // Whether `path` names this very file (the same device and inode), by
    // whatever way: "./name", another link, a symlink.
    bool isFileAt(const QByteArray &path) const;
    // Whether `status` describes this very file.
    bool is(const struct stat &status) const;

    // Reads from the start in pieces, handing each to `take` until it returns
    // false or the file ends. A read error is CannotOpenFile.
    void read(const std::function<bool(QByteArrayView piece)> &take);

    // Unlinks the path if it still names the file as it was read (device,
    // inode, size, modification time), and never a file put in its place
    // meanwhile; a file opened without its lock never. Returns why it did
    // not, as one line, or nothing when the file is gone. Only the first call
    // does anything: its answer has been given.
    std::optional<QString> deleteIfUnchanged();

private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified = {};
        bool operator==(const Identity &other) const;
    };
    static Identity identityOf(const struct stat &status);

    QByteArray path_;
    Lock lock_;
    int fd_ = -1;
    Identity read_;
    bool changedWhileReading_ = false;
    bool settled_ = false;
};
