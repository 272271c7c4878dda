#include "billdata/BillDataFile.h"

#include "platform/AnsiCodePage.h"
#include "billdata/OpenedBillDataFile.h"

#include <algorithm>
#include <utility>

namespace BillDataFile {

namespace {

// Cuts bytes into decoded lines as they come, so that a file can be read in
// pieces: memory the process has not used before, as a buffer the size of the
// file would be, costs more to fill than the file costs to read. CR and LF
// never occur inside a double-byte character, so lines can be cut before
// decoding.
class LineCutter {
public:
    // Takes the next bytes; returns false once a NUL byte has ended the text.
    bool add(QByteArrayView bytes);
    // The lines. An empty rest after the final line end is no line.
    QStringList finish();

private:
    void addLine(QByteArrayView end);

    QStringList lines_;
    QByteArray unfinishedLine_; // the start of a line whose end has not come yet
    bool afterCr_ = false;      // the bytes so far end in CR, which an LF next belongs to
};

bool LineCutter::add(QByteArrayView bytes)
{
    if (afterCr_ && bytes.startsWith('\n'))
        bytes = bytes.sliced(1);
    afterCr_ = false;
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArrayView text = nul < 0 ? bytes : bytes.first(nul);

    // The next CR and the next LF are each searched for only once they have
    // been passed, so that text with one kind of line end is not searched to
    // its end for the other kind on every line.
    const auto nextFrom = [&text](char byte, qsizetype from) {
        const qsizetype found = text.indexOf(byte, from);
        return found < 0 ? text.size() : found;
    };
    qsizetype lineStart = 0;
    qsizetype nextCr = -1;
    qsizetype nextLf = -1;
    while (true) {
        if (nextCr < lineStart)
            nextCr = nextFrom('\r', lineStart);
        if (nextLf < lineStart)
            nextLf = nextFrom('\n', lineStart);
        const qsizetype lineEnd = std::min(nextCr, nextLf);
        if (lineEnd == text.size())
            break;
        addLine(text.sliced(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;
        if (text[lineEnd] == '\r') {
            if (lineStart == text.size())
                afterCr_ = true;
            else if (text[lineStart] == '\n')
                ++lineStart;
        }
    }
    unfinishedLine_ += text.sliced(lineStart);
    return nul < 0;
}

QStringList LineCutter::finish()
{
    if (!unfinishedLine_.isEmpty())
        addLine({});
    return std::move(lines_);
}

void LineCutter::addLine(QByteArrayView end)
{
    if (unfinishedLine_.isEmpty()) {
        lines_.append(AnsiCodePage::decode(end));
        return;
    }
    unfinishedLine_ += end;
    lines_.append(AnsiCodePage::decode(unfinishedLine_));
    unfinishedLine_.clear();
}

} // namespace

QStringList load(OpenedBillDataFile &file)
{
    LineCutter lines;
    file.read([&lines](QByteArrayView piece) { return lines.add(piece); });
    return lines.finish();
}

QStringList load(const QByteArray &path)
{
    OpenedBillDataFile file(path);
    return load(file);
}

QStringList lookAt(const QByteArray &path)
{
    OpenedBillDataFile file(path, OpenedBillDataFile::Lock::None);
    return load(file);
}

QStringList splitLines(const QByteArray &bytes)
{
    LineCutter lines;
    lines.add(bytes);
    return lines.finish();
}

} // namespace BillDataFile
