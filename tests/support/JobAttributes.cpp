/*
 * Asks the CUPS server for chosen attributes of one job in a single Get-Job-Attributes request,
 * and turns each job attribute in the answer into a pair of name and text.
 */
#include "JobAttributes.h"

#include <cups/cups.h>

#include <vector>

std::map<QString, QString> jobAttributes(int jobId, const QStringList &names)
{
    // Holds the UTF-8 bytes until the request is built, because requested keeps only pointers into
    // them.
    std::vector<QByteArray> nameBytes;
    std::vector<const char *> requested;
    for (const QString &name : names) {
        nameBytes.push_back(name.toUtf8());
        requested.push_back(nameBytes.back().constData());
    }
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QByteArrayLiteral("ipp://localhost/jobs/") + QByteArray::number(jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(requested.size()),
                  nullptr, requested.data());
    std::map<QString, QString> attributes;
    // cupsDoRequest takes over the request and frees it, so only the answer is deleted below.
    ipp_t *answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    for (ipp_attribute_t *attribute = ippFirstAttribute(answer); attribute;
         attribute = ippNextAttribute(answer)) {
        // Skips nameless separators, and attributes outside the job group such as the operation
        // group's charset and language.
        if (!ippGetName(attribute) || ippGetGroupTag(attribute) != IPP_TAG_JOB)
            continue;
        // A value longer than the buffer comes back cut short to fit it.
        char value[1024];
        ippAttributeString(attribute, value, sizeof value);
        attributes[QString::fromUtf8(ippGetName(attribute))] = QString::fromUtf8(value);
    }
    ippDelete(answer);
    return attributes;
}
