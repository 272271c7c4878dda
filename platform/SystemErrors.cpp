/*
 * Turns an errno value into the system's message, decoded from the locale's encoding.
 */
#include "platform/SystemErrors.h"

#include <cstring>

QString systemError(int error)
{
    char buffer[256];
    return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
}
