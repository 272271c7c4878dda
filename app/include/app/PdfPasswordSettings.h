#pragma once

#include "app/PdfPasswordRule.h"

// The password rule of encrypted PDF files from the settings files
// (SettingsFiles):
//
//   [PdfPassword]
//   Field=14
//   LastCharacters=6
//
// The section is taken whole from the first file that has it, the user's
// before the system-wide ones, with the built-in value for a key it leaves
// out: a rule is never half one file's and half another's. Without a section
// the built-in rule holds.
namespace PdfPasswordSettings {

// An Error, naming the file and the key, for a settings file that cannot be
// read and for a value that is not a whole number from 1 to 40 (Field: a
// record has at most 40 fields) or from 0 to 127 (LastCharacters: a reader
// takes the first 127 bytes of a password). Read only by the runs that
// encrypt, so that a bad section fails no other run.
PdfPasswordRule load();

} // namespace PdfPasswordSettings
