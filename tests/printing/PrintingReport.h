#pragma once

#include "QStringPrinter.h"
#include "TableSource.h"
#include "platform/Exception.h"
#include "platform/quickreport/Report.h"

#include <QByteArray>

#include <functional>

// The message of the Exception that `action` raises; empty when it raises none.
inline QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &error) {
        return error.message();
    }
    return {};
}

// The fixture report: two pages, with the number of the build on the first, so
// that a printed copy tells which build it came from.
class PrintingReport : public qr::Report {
public:
    PrintingReport()
        : Report(std::make_shared<const qr::ReportTemplate>(qr::loadReportTemplate(QStringLiteral(PRINTING_FIXTURE))),
                 [this](const qr::ReportTemplate &shared) {
                     BeforePrint();
                     source_.values[QStringLiteral("fill")] = QString::number(builds);
                     return qr::layOutReport(shared, source_);
                 })
    {
        BeforePrint = [this] {
            ++builds;
            if (builds == failingBuild)
                throw Exception(QStringLiteral("mdtTemp3: Field 'c_col41' not found"));
        };
        AfterPrint = [this] { ++afterPrints; };
    }

    // Raised at the start of each build.
    std::function<void()> BeforePrint;

    int builds = 0;
    int afterPrints = 0;
    int failingBuild = 0; // the build whose BeforePrint fails; 0 for none

private:
    TableSource source_;
};

// No display for as long as it lives, as on a headless machine; the window
// system connection that is already open stays.
class WithoutDisplay {
public:
    WithoutDisplay() : display_(qgetenv("DISPLAY")), wayland_(qgetenv("WAYLAND_DISPLAY"))
    {
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
    }
    ~WithoutDisplay()
    {
        restore("DISPLAY", display_);
        restore("WAYLAND_DISPLAY", wayland_);
    }
    WithoutDisplay(const WithoutDisplay &) = delete;
    WithoutDisplay &operator=(const WithoutDisplay &) = delete;

private:
    static void restore(const char *name, const QByteArray &value)
    {
        if (!value.isEmpty())
            qputenv(name, value);
    }

    QByteArray display_;
    QByteArray wayland_;
};
