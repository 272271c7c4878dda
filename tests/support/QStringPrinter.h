#pragma once

#include <QString>

#include <ostream>

// Lets GoogleTest show texts in failure messages as UTF-8 rather than bytes.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
