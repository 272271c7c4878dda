/*
 * Turns the exception in flight into user text. It must be called inside a catch handler.
 */
#include "errors/CurrentException.h"

#include "errors/Error.h"

#include <exception>
#include <new>

QString messageOfCurrentException()
{
    try {
        // A bare rethrow with no active exception calls std::terminate.
        throw;
    } catch (const Error &error) {
        return error.message();
    } catch (const std::bad_alloc &) {
        return Error(ErrorKind::NotEnoughMemory).message();
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return Error(ErrorKind::UnknownFailure).message();
    }
}
