#pragma once

#include <QByteArray>
#include <QByteArrayList>

class QIODevice;

// The bill data files of a batch, in the order they are taken.
namespace BatchInputs {

// Each path as it stands; a folder instead gives its regular, non-hidden files
// in name order (bytewise, not recursive). A folder that cannot be listed
// stays as it is, so that it fails as an input of its own.
QByteArrayList expand(const QByteArrayList &paths);

// The paths of a list: one a line, without the line end; blank lines skipped.
QByteArrayList readList(QIODevice &list);

} // namespace BatchInputs
