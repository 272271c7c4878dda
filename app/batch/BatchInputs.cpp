/*
 * Turns command-line paths and a files-from list into batch inputs, then replaces each folder that
 * can be listed with its files. parseList splits the list text into one entry per name and refuses
 * a line holding a NUL byte, and expand walks the entries in order. Refused entries, non-folders
 * and folders that cannot be opened are kept as they are, so each fails later as an input of its
 * own. Files whose identity is in leftOut are skipped only when taken from a folder.
 */
#include "app/batch/BatchInputs.h"

#include "errors/Error.h"

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// stat follows symbolic links, so a link to a folder counts as a folder; a failing stat counts as
// not one.
bool isDirectory(const QByteArray &path)
{
    struct stat status = {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Appends the folder's files to `inputs`; false when it cannot be listed.
bool appendFolder(const QByteArray &folder, const std::vector<FileIdentity> &leftOut,
                  std::vector<BatchInput> &inputs)
{
    // Returning before anything is appended lets the caller keep the folder entry itself.
    DIR *directory = ::opendir(folder.constData());
    if (!directory)
        return false;
    const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
    QByteArrayList files;
    while (const dirent *entry = ::readdir(directory)) {
        // Skips "." and ".." along with every hidden name.
        if (entry->d_name[0] == '.')
            continue;
        QByteArray path = prefix + entry->d_name;
        struct stat status = {};
        if (::stat(path.constData(), &status) == 0 && S_ISREG(status.st_mode)
            && std::ranges::find(leftOut, FileIdentity::of(status)) == leftOut.end())
            files.append(std::move(path));
    }
    ::closedir(directory);
    // Bytewise order, independent of readdir's order: "B.csv" comes before "a.csv".
    std::sort(files.begin(), files.end());
    for (QByteArray &file : files)
        inputs.push_back({std::move(file), {}, {}, {}});
    return true;
}

} // namespace

namespace BatchInputs {

std::vector<BatchInput> fromPaths(const QByteArrayList &paths)
{
    std::vector<BatchInput> entries;
    for (const QByteArray &path : paths)
        entries.push_back({path, {}, {}, {}});
    return entries;
}

std::vector<BatchInput> expand(const std::vector<BatchInput> &entries, const std::vector<FileIdentity> &leftOut)
{
    std::vector<BatchInput> inputs;
    for (const BatchInput &entry : entries) {
        // A refused entry is never passed to stat, and a folder that fails to open falls through
        // to be pushed as itself.
        if (entry.refusal || !isDirectory(entry.path) || !appendFolder(entry.path, leftOut, inputs))
            inputs.push_back(entry);
    }
    return inputs;
}

std::vector<BatchInput> parseList(QByteArrayView list, ListFormat format)
{
    const char end = format == ListFormat::NulSeparated ? '\0' : '\n';
    std::vector<BatchInput> entries;
    qsizetype lineNumber = 0;
    while (!list.isEmpty()) {
        const qsizetype endAt = list.indexOf(end);
        QByteArray line = (endAt < 0 ? list : list.first(endAt)).toByteArray();
        // A trailing terminator leaves an empty view that ends the loop, so "a\nb\n" gives two
        // entries, not a blank third.
        list = endAt < 0 ? QByteArrayView() : list.sliced(endAt + 1);
        ++lineNumber;
        // NUL-separated names are kept byte for byte, with only empty pieces dropped, so names
        // ending in "\r" or blanks survive.
        if (format == ListFormat::NulSeparated) {
            if (!line.isEmpty())
                entries.push_back({std::move(line), {}, {}, {}});
            continue;
        }
        while (line.endsWith('\r'))
            line.chop(1);
        // A line of blanks alone is skipped, but a kept line keeps its surrounding blanks.
        if (line.trimmed().isEmpty())
            continue;
        std::optional<Error> refusal;
        // lineNumber also counts skipped blank lines, so the refusal names the line as it stands
        // in the list.
        if (line.contains('\0'))
            refusal = Error(ErrorKind::ListLineHoldsNul, {QString::number(lineNumber)});
        entries.push_back({std::move(line), {}, {}, std::move(refusal)});
    }
    return entries;
}

} // namespace BatchInputs
