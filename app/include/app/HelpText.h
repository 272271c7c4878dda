#pragma once

#include <QString>

// What --help prints. The manual page is made from the full text (help2man
// turns each "Heading:" followed by indented lines into a section), so it
// says everything an operator needs of the command line.
namespace HelpText {

// Both modes: BillPrintQZMW --help
QString full();
// The batch mode alone: BillPrintQZMW --batch --help
QString batch();
// The batch's synopsis, after a usage error.
QString batchUsage();

} // namespace HelpText
