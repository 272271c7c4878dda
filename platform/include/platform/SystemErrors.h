#pragma once

#include <QString>

// The system's text for an errno value (strerror_r: worker threads ask at the
// same time).
QString systemError(int error);
