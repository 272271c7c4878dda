// Records the page descriptions of the layout corpus (tests/layout/golden).
// Run it on purpose, after a change meant to move what the documents show,
// and read the difference before committing the new files:
//
//   ninja -C build record_page_descriptions && build/tests/layout/record_page_descriptions

#include "PageDescriptionCorpus.h"

#include "preview/QtPlatformChoice.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    preview::chooseQtPlatformForDisplay();
    QGuiApplication app(argc, argv);
    for (const LayoutCase &layoutCase : layoutCorpus()) {
        const QByteArray description = describeBuilds(layoutCase).toUtf8();
        QFile file(goldenDescriptionPath(layoutCase.name));
        if (!file.open(QIODevice::WriteOnly) || file.write(description) != description.size()) {
            std::fprintf(stderr, "cannot record %s\n", qPrintable(layoutCase.name));
            return 1;
        }
        std::printf("%s: %d lines\n", qPrintable(layoutCase.name), int(description.count('\n')));
    }
    return 0;
}
