#pragma once

namespace qr {

// Asks the CUPS server that printing would use (CUPS_SERVER, client.conf or
// the local socket) for its default queue, giving it a few seconds to answer.
// A server that is not there, refuses, or accepts and never answers is an
// Exception naming it: Qt would wait two minutes and then report the wrong
// thing ("No default printer"). Whether the server has a default is for the
// caller to find out.
void requirePrintSystemAnswers();

} // namespace qr
