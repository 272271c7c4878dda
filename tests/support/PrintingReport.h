#pragma once

#include "QStringPrinter.h"
#include "TableSource.h"
#include "errors/Error.h"
#include "app/Printing.h"

#include <QByteArray>

#include <functional>

// The message of the Error that `action` raises; empty when it raises none.
inline QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &error) {
        return error.message();
    }
    return {};
}

// The fixture document: two pages, with the number of the build on the first,
// so that a printed copy tells which build it came from.
class PrintingReport {
public:
    PrintingReport() : report_(QStringLiteral(PRINTING_FIXTURE)) {}

    // One more layout of the pages, as printing and the preview ask for them.
    report::PageLayout build()
    {
        onBuild();
        report_.source.values[QStringLiteral("fill")] = QString::number(builds);
        return report_.build();
    }
    PageBuild builder()
    {
        return [this] { return build(); };
    }
    const QString &title() const { return report_.reportTemplate.title; }

    // Run at the start of each build.
    std::function<void()> onBuild = [this] {
        ++builds;
        if (builds == failingBuild)
            throw Error(ErrorKind::FieldNotFound, {QStringLiteral("mdtTemp3"), QStringLiteral("c_col41")});
    };

    int builds = 0;
    int failingBuild = 0; // the build that fails; 0 for none

private:
    TableReport report_;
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
