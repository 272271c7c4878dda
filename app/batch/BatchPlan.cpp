/*
 * Checks the report, the list, the inputs and the PDF names against each other by file identity
 * before a batch starts. A conflict that would put the report at risk throws an Error, and
 * isBatchConflict names those kinds. A problem of one input becomes its refusal, and a later input
 * of an already listed file gets duplicateOf instead. planBatch compares inputs with the report
 * and the list, then, when writing PDF files, names each input's PDF and refuses one that would
 * land on an input, the list, or a name taken earlier.
 */
#include "app/batch/BatchPlan.h"

#include "app/batch/ReportLines.h"
#include "platform/FileIdentity.h"
#include "platform/FileNames.h"
#include "platform/FileReplacement.h"

#include <QSet>

#include <map>
#include <optional>

namespace {

// Where a name is or will be: its folder as a file, and the name in it. A
// place without a folder is nowhere, and no other place.
struct Place {
    std::optional<FileIdentity> folder;
    QByteArray name;
    // A place without a folder equals no place, not even one like itself, so an empty report path
    // never matches a PDF name.
    bool operator==(const Place &other) const { return folder && folder == other.folder && name == other.name; }

    static Place of(const QByteArray &path)
    {
        return {FileIdentity::at(FileNames::folderOf(path)), FileNames::lastComponentOf(path)};
    }
};

QString shown(const QByteArray &path)
{
    return FileNames::readable(path);
}

} // namespace

bool isBatchConflict(const Error &error)
{
    switch (error.kind()) {
    case ErrorKind::ReportIsSymbolicLink:
    case ErrorKind::ReportNotRegularFile:
    case ErrorKind::ReportNotAReport:
    case ErrorKind::ReportIsTheList:
    case ErrorKind::ReportIsAnInput:
    case ErrorKind::ReportIsAPdfFile: return true;
    default: return false;
    }
}

// lstat catches a symbolic link instead of following it; a report that does not exist yet, or no
// report at all, passes.
void requireUsableReport(const QByteArray &reportPath)
{
    struct stat status = {};
    if (reportPath.isEmpty() || ::lstat(reportPath.constData(), &status) != 0)
        return;
    if (S_ISLNK(status.st_mode))
        throw Error(ErrorKind::ReportIsSymbolicLink, {shown(reportPath)});
    if (!S_ISREG(status.st_mode))
        throw Error(ErrorKind::ReportNotRegularFile, {shown(reportPath)});
    // Anything else there may be the only copy of someone's data.
    if (status.st_size > 0 && !ReportLines::isReportAt(reportPath))
        throw Error(ErrorKind::ReportNotAReport, {shown(reportPath)});
}

std::vector<BatchInput> planBatch(std::vector<BatchInput> inputs, const OutputFolder *pdfFolder,
                                  const BatchSideFiles &sideFiles)
{
    const QByteArray &reportPath = sideFiles.reportPath;
    const std::optional<FileIdentity> report = FileIdentity::at(reportPath);
    const Place reportPlace = reportPath.isEmpty() ? Place{} : Place::of(reportPath);
    // "-" is standard input, which has no identity to compare.
    const std::optional<FileIdentity> list =
        sideFiles.listPath == "-" ? std::nullopt : FileIdentity::at(sideFiles.listPath);
    if (report && report == list)
        throw Error(ErrorKind::ReportIsTheList, {shown(reportPath)});

    std::vector<std::optional<FileIdentity>> files;
    files.reserve(inputs.size());
    std::map<FileIdentity, std::size_t> firstInputOf;
    for (BatchInput &input : inputs) {
        // A refused input gets no identity, so it is never compared and never becomes the first of
        // a duplicate.
        files.push_back(input.refusal ? std::nullopt : FileIdentity::at(input.path));
        if (!files.back())
            continue;
        if (files.back() == report)
            throw Error(ErrorKind::ReportIsAnInput, {shown(reportPath), shown(input.path)});
        if (files.back() == list) {
            input.refusal = Error(ErrorKind::InputIsTheList);
            continue;
        }
        // try_emplace keeps the first index: if inputs 0 and 2 are one file, input 2's duplicateOf
        // is input 0's path. files.size() - 1 is this input's index because files grows once per
        // input.
        const auto [first, isFirst] = firstInputOf.try_emplace(*files.back(), files.size() - 1);
        if (!isFirst)
            input.duplicateOf = inputs[first->second].path;
    }
    if (!pdfFolder)
        return inputs;

    const std::optional<FileIdentity> folder = FileIdentity::of(pdfFolder->status());
    QSet<QByteArray> claimed;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        BatchInput &input = inputs[i];
        // Input "x/a.csv" gets "a.pdf" in the PDF folder.
        input.pdfName = FileNames::baseNameWithoutExtensionOf(input.path) + ".pdf";
        input.pdfPath = pdfFolder->pathOf(input.pdfName);
        const std::optional<struct stat> entry = pdfFolder->entryAt(input.pdfName);
        const std::optional<FileIdentity> output = entry ? std::optional(FileIdentity::of(*entry)) : std::nullopt;
        // Checked before refused and duplicate inputs are skipped, so any input whose PDF would be
        // the report throws. The place catches a report not yet created, and the identity catches
        // an existing one reached under another name.
        if (reportPlace == Place{folder, input.pdfName} || (output && output == report))
            throw Error(ErrorKind::ReportIsAPdfFile, {shown(reportPath), shown(input.path)});
        if (input.refusal || !input.duplicateOf.isEmpty())
            continue;
        // Names are compared as exact bytes: "a.csv" then "a.txt" both want "a.pdf", and the
        // second is refused.
        if (claimed.contains(input.pdfName)) {
            input.refusal = Error(ErrorKind::PdfWrittenFromEarlierInput, {shown(input.pdfPath)});
            continue;
        }
        claimed.insert(input.pdfName);
        if (!output)
            continue;
        // Only an existing file at the PDF name is compared; a new name needs no check.
        if (output == files[i])
            input.refusal = Error(ErrorKind::PdfIsTheBillDataFile, {shown(input.pdfPath)});
        else if (output == list)
            input.refusal = Error(ErrorKind::PdfIsTheList, {shown(input.pdfPath)});
        else if (std::ranges::find(files, std::optional(output)) != files.end())
            input.refusal = Error(ErrorKind::PdfIsAnotherInput, {shown(input.pdfPath)});
    }
    return inputs;
}
