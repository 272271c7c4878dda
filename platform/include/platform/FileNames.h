#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File names are bytes: the program opens, writes and deletes by the bytes it
// was given, and turns them into text only to show them.
namespace FileNames {

bool isUtf8(QByteArrayView name);

// The name as a person reads it: as UTF-8 when it is valid UTF-8, else as
// code page 936 (the bill data files' own, and the usual source of such
// names) when every byte decodes, else UTF-8 with each byte that starts no
// valid character (and a NUL) written as \xNN. Only for showing: never opened.
QString readable(QByteArrayView name);

// The folder part of a path ("." when there is none) and the last component.
QByteArray folderOf(const QByteArray &path);
QByteArray lastComponentOf(const QByteArray &path);
// The last component without its last extension ("a.b.txt" gives "a.b"); a
// name whose only dot starts it (".profile") is kept whole.
QByteArray baseNameWithoutExtensionOf(const QByteArray &path);

} // namespace FileNames
