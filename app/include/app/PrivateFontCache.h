#pragma once

#include <QTemporaryDir>

// fontconfig writes the cache of each font folder it had to scan into the
// first cache folder it may write to, which for root is the machine's own. A
// run short of memory finds fewer fonts than there are, and its cache would
// hide them from every program that starts after it. So the run reads the
// configuration its caller would get, valid caches of the machine included,
// and any cache it writes goes into a folder of its own, removed at the end.
//
// Made before anything uses fonts (before the application object), kept for
// the whole run.
class PrivateFontCache {
public:
    PrivateFontCache();

    // Removes the folder now rather than at destruction, for a process that
    // ends without destroying anything.
    void remove();

    PrivateFontCache(const PrivateFontCache &) = delete;
    PrivateFontCache &operator=(const PrivateFontCache &) = delete;

private:
    QTemporaryDir folder_;
};
