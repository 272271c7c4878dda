#pragma once

#include "app/batch/BatchInput.h"
#include "app/batch/DocumentOutcome.h"

// Turns one input into its outcome. Each worker thread has one of its own,
// made on that thread and used only there.
class InputBuilder {
public:
    virtual ~InputBuilder() = default;
    virtual DocumentOutcome build(const BatchInput &input) = 0;
};
