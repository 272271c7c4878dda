#include "PrintJobs.h"

#include "platform/Exception.h"
#include "platform/quickreport/output/PrintSystem.h"

#include <cups/cups.h>

#include <memory>

namespace {

struct DestinationDeleter {
    void operator()(cups_dest_t *destination) const { cupsFreeDests(1, destination); }
};

// As a single run prints: the report's sheet, one copy, one side.
constexpr struct {
    const char *name;
    const char *value;
} JobOptions[] = {{"media", "iso_a4_210x297mm"}, {"copies", "1"}, {"sides", "one-sided"}};

QString lastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

} // namespace

PrintJobs::PrintJobs(const QString &printerName)
{
    qr::requirePrintSystemAnswers();
    const QByteArray name = printerName.toLocal8Bit();
    std::unique_ptr<cups_dest_t, DestinationDeleter> destination(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.isEmpty() ? nullptr : name.constData(), nullptr));
    if (!destination) {
        throw Exception(printerName.isEmpty()
                            ? QStringLiteral("No default printer is set up")
                            : QStringLiteral("No printer named %1 is set up").arg(printerName));
    }
    destination_ = QString::fromLocal8Bit(destination->name);
}

int PrintJobs::submit(const QByteArray &pdf, const QString &title)
{
    const QByteArray queue = destination_.toLocal8Bit();
    const QByteArray jobTitle = title.toUtf8();
    cups_option_t *options = nullptr;
    int optionCount = 0;
    for (const auto &option : JobOptions)
        optionCount = cupsAddOption(option.name, option.value, optionCount, &options);
    const int jobId = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), jobTitle.constData(),
                                    optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (jobId == 0)
        throw Exception(QStringLiteral("The printer %1 did not accept the print job: %2")
                            .arg(destination_, lastCupsError()));

    const bool sent =
        cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), jobId, jobTitle.constData(),
                          CUPS_FORMAT_PDF, 1)
            == HTTP_STATUS_CONTINUE
        && cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size()))
               == HTTP_STATUS_CONTINUE;
    const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData());
    if (!sent || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
        const QString reason = lastCupsError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), jobId, 0);
        throw Exception(QStringLiteral("The printer %1 did not accept the print job: %2")
                            .arg(destination_, reason));
    }
    return jobId;
}
