/*
 * Turns the exception now being handled into a message for the operator, so it must be called
 * inside a catch block: a bare throw with none in flight calls std::terminate.
 */
#include "app/batch/BuildFailure.h"

#include "platform/Exception.h"

#include <exception>
#include <new>

QString failureOfCurrentException()
{
    try {
        throw;
    } catch (const Exception &error) {
        return error.message();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Not enough memory to build the document.");
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("The document could not be built: an unknown error.");
    }
}
