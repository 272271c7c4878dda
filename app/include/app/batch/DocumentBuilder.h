#pragma once

#include "app/batch/InputBuilder.h"
#include "app/PdfPasswordRule.h"

#include "pdf/Writer.h"
#include "pdf/WriterSession.h"
#include "documents/ServiceContact.h"

#include <QString>

#include <optional>

class OutputFolder;

// Builds the documents of one worker, one after the other: reads the bill data
// file, builds the document it names and writes its PDF file, or for printing
// its PDF in memory. Deletes nothing and prints nothing: that is done in input
// order once the outcome is handed back. One builder per thread.
class DocumentBuilder : public InputBuilder {
public:
    // `writer`: the program's, shared by the workers, of which the builder
    // has a session of its own; `pdfFolder`: where the PDF files go, nothing
    // when printing; `passwordRule`: with --encrypt, the rule that makes each
    // PDF file's password.
    DocumentBuilder(const pdf::Writer &writer, QString fieldSeparator, QString quoteMark, ServiceContact contact,
                    const OutputFolder *pdfFolder, std::optional<PdfPasswordRule> passwordRule);

    DocumentOutcome build(const BatchInput &input) override;

private:
    void buildInto(const BatchInput &input, DocumentOutcome &outcome);

    pdf::WriterSession pdf_;
    QString fieldSeparator_;
    QString quoteMark_;
    ServiceContact contact_;
    const OutputFolder *pdfFolder_;
    std::optional<PdfPasswordRule> passwordRule_;
};
