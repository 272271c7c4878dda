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

void requireUsableReport(const QByteArray &reportPath)
{
    struct stat status = {};
    if (reportPath.isEmpty() || ::lstat(reportPath.constData(), &status) != 0)
        return;
    if (S_ISLNK(status.st_mode))
        throw BatchConflict(QStringLiteral("The report %1 is a symbolic link").arg(shown(reportPath)));
    if (!S_ISREG(status.st_mode))
        throw BatchConflict(QStringLiteral("The report %1 is not a regular file").arg(shown(reportPath)));
    // Anything else there may be the only copy of someone's data.
    if (status.st_size > 0 && !ReportLines::isReportAt(reportPath))
        throw BatchConflict(QStringLiteral("The report %1 is not a report of this program").arg(shown(reportPath)));
}

std::vector<BatchInput> planBatch(std::vector<BatchInput> inputs, const OutputFolder *pdfFolder,
                                  const BatchSideFiles &sideFiles)
{
    const QByteArray &reportPath = sideFiles.reportPath;
    const std::optional<FileIdentity> report = FileIdentity::at(reportPath);
    const Place reportPlace = reportPath.isEmpty() ? Place{} : Place::of(reportPath);
    const std::optional<FileIdentity> list =
        sideFiles.listPath == "-" ? std::nullopt : FileIdentity::at(sideFiles.listPath);
    if (report && report == list)
        throw BatchConflict(QStringLiteral("The report %1 is the list of inputs").arg(shown(reportPath)));

    std::vector<std::optional<FileIdentity>> files;
    files.reserve(inputs.size());
    std::map<FileIdentity, std::size_t> firstInputOf;
    for (BatchInput &input : inputs) {
        files.push_back(input.refusal.isEmpty() ? FileIdentity::at(input.path) : std::nullopt);
        if (!files.back())
            continue;
        if (files.back() == report)
            throw BatchConflict(QStringLiteral("The report %1 is the input %2").arg(shown(reportPath), shown(input.path)));
        if (files.back() == list) {
            input.refusal = QStringLiteral("it is the list of inputs of this batch");
            continue;
        }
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
        input.pdfName = FileNames::baseNameWithoutExtensionOf(input.path) + ".pdf";
        input.pdfPath = pdfFolder->pathOf(input.pdfName);
        const std::optional<struct stat> entry = pdfFolder->entryAt(input.pdfName);
        const std::optional<FileIdentity> output = entry ? std::optional(FileIdentity::of(*entry)) : std::nullopt;
        if (reportPlace == Place{folder, input.pdfName} || (output && output == report))
            throw BatchConflict(QStringLiteral("The report %1 is the PDF file of %2")
                                    .arg(shown(reportPath), shown(input.path)));
        if (!input.refusal.isEmpty() || !input.duplicateOf.isEmpty())
            continue;
        if (claimed.contains(input.pdfName)) {
            input.refusal = QStringLiteral("%1 is written from an earlier input of this batch").arg(shown(input.pdfPath));
            continue;
        }
        claimed.insert(input.pdfName);
        if (!output)
            continue;
        if (output == files[i])
            input.refusal = QStringLiteral("The PDF file %1 is the bill data file itself").arg(shown(input.pdfPath));
        else if (output == list)
            input.refusal = QStringLiteral("The PDF file %1 is the list of inputs of this batch").arg(shown(input.pdfPath));
        else if (std::ranges::find(files, std::optional(output)) != files.end())
            input.refusal = QStringLiteral("The PDF file %1 is another input of this batch").arg(shown(input.pdfPath));
    }
    return inputs;
}
