#pragma once

#include "ReportTemplate.h"

#include <QString>

#include <optional>

namespace qr {

// The template at `path` as loadReportTemplate reads it, read once per process
// and copied for each call. A report changes its own template while it builds
// (captions, the widths OnPrint handlers set, bindings), so each report needs
// a copy; a batch of thousands of documents need not parse the file for each.
// Any thread may call it.
ReportTemplate cachedReportTemplate(const QString &path);

// A copy of the template read so far (by cachedReportTemplate) whose title is
// `title`. The PDF writer embeds the glyphs of its captions once per process.
std::optional<ReportTemplate> cachedReportTemplateTitled(const QString &title);

// A copy of `source` that shares nothing with it; band links point into the copy.
ReportTemplate copyOf(const ReportTemplate &source);

} // namespace qr
