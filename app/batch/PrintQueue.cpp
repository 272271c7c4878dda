/*
 * Puts a CUPS destination behind the PrintQueue interface. CupsQueue holds a
 * print::PrintDestination made from the printer name and the keepAnswering callback, and forwards
 * each call to it unchanged. openCupsQueue() is the only way to get one, and hands it back as the
 * interface.
 */
#include "app/batch/PrintQueue.h"

#include "print/PrintDestination.h"

namespace {

class CupsQueue : public PrintQueue {
public:
    CupsQueue(const QString &printerName, std::function<bool()> keepAnswering)
        : destination_(printerName, std::move(keepAnswering))
    {
    }

    const QString &name() const override { return destination_.name(); }
    int submit(const QByteArray &pdf, const QString &title) override { return destination_.submit(pdf, title); }
    std::size_t jobsNotCompleted() override { return destination_.jobsNotCompleted(); }
    std::size_t jobsNotKnownCompleted() const override { return destination_.jobsNotKnownCompleted(); }

private:
    print::PrintDestination destination_;
};

} // namespace

std::unique_ptr<PrintQueue> openCupsQueue(const QString &printerName, std::function<bool()> keepAnswering)
{
    return std::make_unique<CupsQueue>(printerName, std::move(keepAnswering));
}
