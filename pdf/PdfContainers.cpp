/*
 * Writes dictionaries and arrays through SyntaxOutput. Each container opens its bracket when it is
 * constructed, keeping the nesting level that open() returns. It closes the bracket in its
 * destructor. A child is begun at its parent's level, through key() or enter(), before the child
 * opens. A stream dictionary adds /Filter and /Length before ">>" and writes its sealed data after
 * it.
 */
#include "PdfContainers.h"

#include <exception>

namespace pdf {

Container::Container(SyntaxOutput &output, QByteArrayView opening)
    : output_(output), level_(output.open(opening)), exceptionsAtOpening_(std::uncaught_exceptions())
{
}

bool Container::closing() const
{
    // Counts are compared, not just checked for nonzero, so a container made and ended inside an
    // unwinding destructor still closes normally.
    return std::uncaught_exceptions() == exceptionsAtOpening_;
}

Dictionary::Dictionary(SyntaxOutput &output, Ending ending, std::optional<Stream> stream)
    : Container(output, "<<"), ending_(ending), stream_(std::move(stream))
{
}

// A stream's own entries come first, then how its data is encoded and how
// long it is.
Dictionary::~Dictionary() noexcept(false)
{
    if (!closing())
        return;
    if (stream_) {
        if (stream_->filter == Filter::FlateDecode)
            pair("Filter", Name("FlateDecode"));
        // The length is that of the sealed bytes, which are what follow the dictionary.
        pair("Length", stream_->sealedData.size());
    }
    output_.close(">>");
    if (stream_)
        output_.streamData(stream_->sealedData, stream_->identifying);
    if (ending_ == Ending::EndObject)
        output_.endObject();
}

void Dictionary::key(QByteArrayView key)
{
    output_.enter(level_);
    output_.value(Name(key));
}

Dictionary Dictionary::dictionary(QByteArrayView key)
{
    this->key(key);
    return Dictionary(output_);
}

Array Dictionary::array(QByteArrayView key)
{
    this->key(key);
    return Array(output_);
}

Array::Array(SyntaxOutput &output) : Container(output, "[")
{
}

Array::~Array() noexcept(false)
{
    if (closing())
        output_.close("]");
}

Dictionary Array::dictionary()
{
    output_.enter(level_);
    return Dictionary(output_);
}

Array Array::array()
{
    output_.enter(level_);
    return Array(output_);
}

} // namespace pdf
