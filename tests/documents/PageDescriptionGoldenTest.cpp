// Every document of the corpus against its recorded page descriptions
// (golden/). A difference is a change of the pages: if it is meant, record
// them again with record_page_descriptions (see RecordPageDescriptions.cpp).

#include "PageDescriptionCorpus.h"
#include "QStringPrinter.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class PageDescriptionGolden : public testing::TestWithParam<LayoutCase> {};

TEST_P(PageDescriptionGolden, BuildsAsRecorded)
{
    const LayoutCase &layoutCase = GetParam();
    QFile golden(goldenDescriptionPath(layoutCase.name));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << "no golden file " << golden.fileName().toStdString();
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = describeBuilds(layoutCase).split(QLatin1Char('\n'));

    for (qsizetype line = 0; line < std::max(expected.size(), actual.size()); ++line) {
        ASSERT_EQ(actual.value(line), expected.value(line))
            << "first difference at line " << line + 1 << " of " << golden.fileName().toStdString()
            << (line >= actual.size() ? " (the build ends before)" : "")
            << (line >= expected.size() ? " (the golden file ends before)" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, PageDescriptionGolden, testing::ValuesIn(layoutCorpus()),
                         [](const auto &info) { return testNameOf(info.param); });

} // namespace
