#pragma once

#include <QByteArray>

#include <vector>

namespace qr::pdf {

// The file's body as numbered indirect objects, then the cross-reference table
// and the trailer that point at them.
class ObjectWriter {
public:
    ObjectWriter();

    // A number for an object written later, so that others can refer to it.
    int reserve();
    void beginObject(int number);
    void endObject();
    // A whole stream object; `dictionary` holds its entries other than /Length.
    void writeStream(int number, const QByteArray &dictionary, const QByteArray &data);

    QByteArray &out() { return out_; }
    // Everything written so far, for the document's identifier.
    const QByteArray &body() const { return out_; }

    // Ends the file; every reserved object must have been written.
    QByteArray finish(int catalog, int info, const QByteArray &documentId);

private:
    QByteArray out_;
    std::vector<qsizetype> offsets_; // of object n at n - 1; -1 until written
};

// "n 0 R"
QByteArray reference(int number);

} // namespace qr::pdf
