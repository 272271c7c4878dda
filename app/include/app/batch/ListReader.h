#pragma once

#include <QByteArray>

#include <functional>

class QSocketNotifier;

// The list of a batch's inputs (--files-from), read as it comes: a file,
// standard input ("-"), or a pipe or FIFO whose writer may take its time. It
// never waits for the writer: `readable` is called from the event loop each
// time there is something to read, or the list has ended.
class ListReader {
public:
    // CannotReadList when the list cannot be opened.
    ListReader(QByteArray path, std::function<void()> readable);
    ~ListReader();
    ListReader(const ListReader &) = delete;
    ListReader &operator=(const ListReader &) = delete;

    const QByteArray &path() const { return path_; }

    // Reads what `readable` announced; true once the list has ended, and
    // then list() is the whole of it. CannotReadList when it cannot be read.
    bool readMore();
    const QByteArray &list() const { return list_; }

private:
    QByteArray path_;
    int fd_;
    QSocketNotifier *notifier_;
    QByteArray list_;
};
