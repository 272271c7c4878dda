// Whatever is thrown becomes one text, in the one place that knows how.

#include "errors/CurrentException.h"
#include "errors/Error.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// messageOfCurrentException is called inside the catch, while the exception is still current. A
// thrower that throws nothing gives an empty string.
QString messageOf(const std::function<void()> &thrower)
{
    try {
        thrower();
    } catch (...) {
        return messageOfCurrentException();
    }
    return {};
}

TEST(CurrentException, EachKindOfExceptionHasItsText)
{
    // An Error gives its own text, std::bad_alloc a fixed text, other std::exception types their
    // what(), and anything else a generic text.
    EXPECT_EQ(messageOf([] { throw Error(ErrorKind::NoSuchPrinter, {u"MailRoom"_s}); }),
              u"No printer named MailRoom is set up"_s);
    EXPECT_EQ(messageOf([] { throw std::bad_alloc(); }), u"Not enough memory to build the document."_s);
    EXPECT_EQ(messageOf([] { throw std::runtime_error("stand-in failure"); }), u"stand-in failure"_s);
    EXPECT_EQ(messageOf([] { throw 42; }), u"The document could not be built: an unknown error."_s);
}

} // namespace
