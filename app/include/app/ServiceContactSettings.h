#pragma once

#include "documents/ServiceContact.h"

#include <QString>

// The company's customer-service contact from its settings file (INI), looked
// up the XDG way: the user's own file in $XDG_CONFIG_HOME (~/.config), then the
// system-wide ones in $XDG_CONFIG_DIRS (/etc/xdg). Each value comes from the
// first file that sets it; one set nowhere keeps its built-in default.
//
//   [ServiceContact]
//   ServiceHotline=400-000-0000
//   ServiceEmail=service@example.com
namespace ServiceContactSettings {

// The file's path below each configuration folder.
inline const QString FileName = QStringLiteral("BillPrintQZMW/BillPrintQZMW.conf");

// Throws an Error, naming the file and the key, for a settings file that
// exists but cannot be read, and for a value that is empty, is not UTF-8 text
// or holds a control character (bidirectional controls and the Unicode line
// separators among them): a notice with a wrong contact is worse than a failed
// run.
ServiceContact load();

} // namespace ServiceContactSettings
