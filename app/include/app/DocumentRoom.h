#pragma once

#include <cstddef>

// Under an address-space limit (ulimit -v), an allocation that fails inside
// Qt's text shaping or PDF font embedding, or inside fontconfig, is not
// reported but used, and the program ends with a segmentation fault. So a
// document is begun only when the room left under the limit is enough to
// build one; otherwise it fails as any document short of memory does. Without
// a limit nothing is checked.
//
// Held while one document is built. Documents of other threads share the room:
// while they are being built a document waits for room rather than failing.
class DocumentRoom {
public:
    // Throws NotEnoughMemory when no other document is being built and the
    // room is still too small.
    DocumentRoom();
    ~DocumentRoom();

    DocumentRoom(const DocumentRoom &) = delete;
    DocumentRoom &operator=(const DocumentRoom &) = delete;

private:
    std::size_t claimed_ = 0;
};
