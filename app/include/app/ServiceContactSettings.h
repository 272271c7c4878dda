#pragma once

#include "documents/ServiceContact.h"

#include <QString>

// The company's customer-service contact from its settings files
// (SettingsFiles). Each value comes from the first file that sets it, the
// user's before the system-wide ones; one set nowhere keeps its built-in
// default.
//
//   [ServiceContact]
//   ServiceHotline=400-000-0000
//   ServiceEmail=service@example.com
namespace ServiceContactSettings {

// Throws an Error, naming the file and the key, for a settings file that
// exists but cannot be read, and for a value that is empty, is not UTF-8 text
// or holds a control character (bidirectional controls and the Unicode line
// separators among them): a notice with a wrong contact is worse than a failed
// run.
ServiceContact load();

} // namespace ServiceContactSettings
