#pragma once

#include <QByteArray>

#include <vector>

namespace pdf {

// The file's body as numbered indirect objects, then the cross-reference table
// and the trailer that point at them.
class ObjectWriter {
public:
    ObjectWriter();

    // A number for an object written later, so that others can refer to it.
    int reserve();
    void beginObject(int number);
    void endObject();
    // Whether a stream's data goes into the document's identifier. A stream
    // every document of a template shares need not: the name of the font
    // that refers to it already tells it apart.
    enum class Identifying { Yes, No };
    // A whole stream object; `dictionary` holds its entries other than /Length.
    void writeStream(int number, const QByteArray &dictionary, const QByteArray &data,
                     Identifying identifying = Identifying::Yes);

    QByteArray &out() { return out_; }
    // The /ID of what has been written so far with `extra`: the same content
    // gives the same identifier.
    QByteArray identifier(const QByteArray &extra) const;

    // Ends the file; every reserved object must have been written.
    QByteArray finish(int catalog, int info, const QByteArray &documentId);

private:
    QByteArray out_;
    std::vector<qsizetype> offsets_; // of object n at n - 1; -1 until written
    std::vector<std::pair<qsizetype, qsizetype>> unidentifying_; // start and size of data left out of the /ID
};

// "n 0 R"
QByteArray reference(int number);

} // namespace pdf
