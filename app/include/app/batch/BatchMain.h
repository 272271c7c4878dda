#pragma once

#include "app/batch/BatchOptions.h"

#include <optional>
#include <ostream>

class CloseSignals;

// A batch command line that runs nothing: its help (status 0, on `output`)
// or a usage error (status 2: why and the usage, on `errors`), with nothing
// read or deleted. Nothing when the command line runs a batch.
std::optional<int> answerWithoutRunning(const BatchOptions &options, std::ostream &output, std::ostream &errors);

// Runs the batch, the application started; returns the exit status.
int runBatch(const BatchOptions &options, CloseSignals &closeSignals);
