#include "Records.h"

#include "platform/vcl/Memo.h"

namespace Records {

QChar recordType(const QString &line)
{
    return line.size() >= 2 ? line.at(1) : QChar();
}

int findHeaderLine(const Memo &lines, int first, int last, int current)
{
    for (int i = first; i <= last; ++i) {
        if (recordType(lines.line(i)) == u'1')
            return i;
    }
    return current;
}

} // namespace Records
