#pragma once

#include "report/PageLayout.h"

#include <QString>

// Everything a build put on its pages, one item a line, so that two builds
// compare as texts and a difference shows where it is.
QString describe(const report::PageLayout &layout);
