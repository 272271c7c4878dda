/*
 * Builds a PDF file in one growing buffer. Objects get numbers from reserve() and are written
 * between beginObject() and endObject(), or by writeStream(). finish() appends the cross-reference
 * table and the trailer, built from the recorded offsets, and hands the buffer over.
 */
#include "ObjectWriter.h"

#include "PdfErrors.h"

#include <QCryptographicHash>

#include <cstdio>

namespace pdf {

ObjectWriter::ObjectWriter()
{
    // About a one-page document, so that it is rarely copied as it grows.
    out_.reserve(128 * 1024);
    // The binary comment tells transfer programs that the file is not text.
    out_.append("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

int ObjectWriter::reserve()
{
    // Numbers start at 1, as object 0 is the table's free head: the third call returns 3, and that
    // object's offset sits at index 2.
    offsets_.push_back(-1);
    return int(offsets_.size());
}

void ObjectWriter::beginObject(int number)
{
    // Records where the object begins, for finish() to write into the table; number must come from
    // reserve().
    offsets_[number - 1] = out_.size();
    out_.append(QByteArray::number(number)).append(" 0 obj\n");
}

void ObjectWriter::endObject()
{
    out_.append("\nendobj\n");
}

void ObjectWriter::writeStream(int number, const QByteArray &dictionary, const QByteArray &data,
                               Identifying identifying)
{
    beginObject(number);
    out_.append("<<").append(dictionary).append("/Length ").append(QByteArray::number(data.size()));
    out_.append(">>\nstream\n");
    // Records where the data starts, just after "stream\n", and how long it is, so that
    // identifier() can skip it.
    if (identifying == Identifying::No)
        unidentifying_.emplace_back(out_.size(), data.size());
    out_.append(data).append("\nendstream");
    endObject();
}

QByteArray ObjectWriter::identifier(const QByteArray &extra) const
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    qsizetype from = 0;
    // The ranges are in ascending order because each is recorded as the buffer grows. A range at
    // 100 of 50 bytes hashes bytes 0 to 99, then resumes at 150.
    for (const auto &[start, size] : unidentifying_) {
        hash.addData(QByteArrayView(out_).sliced(from, start - from));
        from = start + size;
    }
    hash.addData(QByteArrayView(out_).sliced(from));
    hash.addData(extra);
    return hash.result().toHex().toUpper();
}

QByteArray ObjectWriter::finish(int catalog, int info, const QByteArray &documentId)
{
    const qsizetype xref = out_.size();
    // The count includes object 0: three objects give "0 4".
    out_.append("xref\n0 ").append(QByteArray::number(qsizetype(offsets_.size()) + 1)).append('\n');
    out_.append("0000000000 65535 f \n");
    char entry[32];
    for (const qsizetype offset : offsets_) {
        if (offset < 0)
            throwCannotBuild();
        // Each entry is exactly 20 bytes, as the table's fixed layout needs: ten digits of offset,
        // the generation, and the in-use flag.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
        out_.append(entry, 20);
    }
    out_.append("trailer\n<</Size ").append(QByteArray::number(qsizetype(offsets_.size()) + 1));
    out_.append("/Root ").append(reference(catalog)).append("/Info ").append(reference(info));
    out_.append("/ID[<").append(documentId).append("><").append(documentId).append(">]>>\n");
    out_.append("startxref\n").append(QByteArray::number(xref)).append("\n%%EOF\n");
    // Moves the buffer out and leaves the writer empty.
    return std::move(out_);
}

QByteArray reference(int number)
{
    return QByteArray::number(number).append(" 0 R");
}

} // namespace pdf
