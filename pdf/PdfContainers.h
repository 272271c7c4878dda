#pragma once

#include "SyntaxOutput.h"

#include <optional>

namespace pdf {

class Array;

// What a dictionary and an array being written share: their place among the
// open containers of the file. Each opens where it is made and closes at the
// end of its scope; a nested one must close before its parent takes another
// value, or the document fails. Neither is copied nor moved: it lives on the
// stack of the code that writes it, so that scopes close in order.
class Container {
public:
    Container(const Container &) = delete;
    Container &operator=(const Container &) = delete;

protected:
    Container(SyntaxOutput &output, QByteArrayView opening);
    ~Container() = default;
    // False while an exception unwinds the writer's scopes: the document is
    // abandoned then, and a container that closed could only throw again.
    bool closing() const;

    SyntaxOutput &output_;
    const int level_;

private:
    const int exceptionsAtOpening_;
};

// "<</Key value...>>": entries in the order they are added. The destructor
// that closes it may throw, so that running out of memory there fails the
// document as it does anywhere else.
class Dictionary : public Container {
public:
    ~Dictionary() noexcept(false);

    // `value`: a number, a bool, a Ref, a Name or a string of PdfValues.h.
    template<typename Value>
    Dictionary &pair(QByteArrayView key, const Value &value)
    {
        this->key(key);
        output_.value(value);
        return *this;
    }
    Dictionary dictionary(QByteArrayView key);
    Array array(QByteArrayView key);

private:
    friend class Array;
    friend class Serializer;

    // An indirect object's dictionary ends the object; a stream's is followed
    // by the stream's data first.
    enum class Ending { Nothing, EndObject };
    struct Stream {
        QByteArray sealedData;
        Filter filter;
        Identifying identifying;
    };

    explicit Dictionary(SyntaxOutput &output, Ending ending = Ending::Nothing, std::optional<Stream> stream = {});
    void key(QByteArrayView key);

    const Ending ending_;
    const std::optional<Stream> stream_;
};

// "[value ...]"; its destructor may throw as a dictionary's.
class Array : public Container {
public:
    ~Array() noexcept(false);

    // `value`: as Dictionary::pair takes it.
    template<typename Value>
    Array &item(const Value &value)
    {
        output_.enter(level_);
        output_.value(value);
        return *this;
    }
    template<typename Range>
    Array &items(const Range &values)
    {
        for (const auto &value : values)
            item(value);
        return *this;
    }
    Dictionary dictionary();
    Array array();

private:
    friend class Dictionary;

    explicit Array(SyntaxOutput &output);
};

} // namespace pdf
