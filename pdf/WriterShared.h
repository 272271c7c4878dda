#pragma once

#include "FaceCache.h"
#include "RecentSubsets.h"
#include "SharedFonts.h"

#include "pdf/Writer.h"

namespace pdf {

// What a writer's sessions share; each part is safe to use from any thread.
struct Writer::Shared {
    explicit Shared(Workload workload) : faces(workload == Workload::ManyDocuments) {}

    FaceCache faces;
    SharedFonts sharedFonts;
    RecentSubsets recentSubsets;
};

} // namespace pdf
