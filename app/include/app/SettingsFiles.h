#pragma once

#include <QSettings>
#include <QString>

#include <memory>
#include <vector>

// The program's settings files (INI), looked up the XDG way: the user's own
// file in $XDG_CONFIG_HOME (~/.config), then the system-wide ones in
// $XDG_CONFIG_DIRS (/etc/xdg).
namespace SettingsFiles {

// The file's path below each configuration folder.
inline const QString FileName = QStringLiteral("BillPrintQZMW/BillPrintQZMW.conf");

// The files there are, the user's first. CannotReadSettings for a file that
// exists but cannot be read (a dangling link, a folder in its place).
std::vector<std::unique_ptr<QSettings>> existing();

} // namespace SettingsFiles
