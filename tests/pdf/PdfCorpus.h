#pragma once

#include "report/PageLayout.h"
#include "pdf/DocumentInfo.h"

#include <QString>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// The documents whose PDF output is recorded as golden images and texts
// (tests/pdf/golden), so that a change of the PDF writer shows as a change of
// what the pages look like. Their bill data goes through code page 936 as a
// file's would.
struct CorpusDocument {
    QString name;            // golden files: <name>-<page>.png, <name>.txt
    QByteArray billDataFile; // CP936 bytes, as the calling system writes them
    // Applied to the built pages, for what no bill data file can ask for.
    std::function<void(report::PageLayout &)> alter;
};

// Test names: the document's name, in which GoogleTest wants no '-'.
std::string testNameOf(const CorpusDocument &document);
void PrintTo(const CorpusDocument &document, std::ostream *out);

// A document's pages as the program builds them, and what its PDF shows besides.
struct BuiltDocument {
    report::PageLayout layout;
    pdf::DocumentInfo info;
};

const std::vector<CorpusDocument> &pdfCorpus();
const CorpusDocument &corpusDocument(const QString &name);
BuiltDocument buildDocument(const CorpusDocument &document);
// The built document as writePages() writes it, written to `path`; false
// when it cannot be written.
bool writeDocumentPdf(const BuiltDocument &document, const QString &path);

// Golden files of the source tree.
QString goldenImagePath(const QString &documentName, int page); // page from 1
QString goldenTextPath(const QString &documentName);
// How many pages have a golden image.
int goldenPageCount(const QString &documentName);

// The resolution of the golden images.
constexpr int GoldenDpi = 150;
