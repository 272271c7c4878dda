#pragma once

#include <QByteArray>

class QString;

namespace qr {

struct PageLayout;

// Writes built pages to a PDF file of their paper size, titled `title`.
void writePdf(const PageLayout &layout, const QString &filePath, const QString &title);
// The same PDF document in memory.
QByteArray pdfDocument(const PageLayout &layout, const QString &title);

} // namespace qr
