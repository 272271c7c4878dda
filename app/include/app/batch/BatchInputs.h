#pragma once

#include "app/batch/BatchInput.h"

#include "platform/FileIdentity.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>

#include <vector>

// The bill data files of a batch, in the order they are taken.
namespace BatchInputs {

// Each path as it stands; a folder instead gives its regular, non-hidden files
// in name order (bytewise, not recursive), less the files in `leftOut` (the
// batch's report and list, which are not bill data). A folder that cannot be
// listed stays as it is, so that it fails as an input of its own. An entry
// already refused stays as it is.
std::vector<BatchInput> expand(const std::vector<BatchInput> &entries, const std::vector<FileIdentity> &leftOut);

std::vector<BatchInput> fromPaths(const QByteArrayList &paths);

enum class ListFormat {
    Lines,         // one path a line, without the line end; blank lines skipped
    NulSeparated,  // paths ended by NUL bytes (find -print0), taken as they are
};

// The paths of a list. A line holding a NUL byte is a refused entry: cut at
// the NUL it could name another file.
std::vector<BatchInput> parseList(QByteArrayView list, ListFormat format);

} // namespace BatchInputs
