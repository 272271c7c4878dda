/*
 * Stores the font choice and creates the state every session of the writer shares.
 */
#include "pdf/Writer.h"

#include "WriterShared.h"

namespace pdf {

Writer::Writer(report::FontChoice fonts, Workload workload)
    : fonts_(std::move(fonts)), shared_(std::make_unique<Shared>(workload))
{
}

Writer::~Writer() = default;

} // namespace pdf
