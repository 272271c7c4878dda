/*
 * Tests loadReportTemplate on the bands.json and elements.json fixtures and on broken copies of
 * bands.json. A good template must come back with its page, bands, band links, elements, fonts and
 * colours as stored. Each broken copy is made by one text replacement and written to a temporary
 * file. It must raise an Error whose message starts with the file's path and names the fault. A
 * missing file must give an exact message.
 */
#include "Fixtures.h"

#include "errors/Error.h"
#include "report/Template.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace report;

namespace {

// Returns the first band with this name. When none has it, throws logic_error so the test fails
// instead of holding a bad reference.
const Band &bandNamed(const ReportTemplate &report, const QString &name)
{
    for (const Band &band : report.bands) {
        if (band.name == name)
            return band;
    }
    throw std::logic_error("no band " + name.toStdString());
}

// at() throws out_of_range past the end. get_if gives null when the variant holds another kind,
// and that becomes a logic_error naming the index and band.
template <typename Kind>
const Kind &elementOf(const Band &band, int index)
{
    const auto *element = std::get_if<Kind>(&band.elements.at(index));
    if (!element)
        throw std::logic_error(QStringLiteral("element %1 of %2 has another kind").arg(index).arg(band.name).toStdString());
    return *element;
}

// Raw bytes, so a test can edit the text before loading it; a fixture that cannot be read throws
// logic_error.
QByteArray fixtureText(const QString &fileName)
{
    QFile file(fixturePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw std::logic_error("cannot read fixture " + fileName.toStdString());
    return file.readAll();
}

} // namespace

TEST(TemplateLoader, ReadsBandsLinksAndElementsAsStored)
{
    const ReportTemplate report = loadReportTemplate(fixturePath("bands.json"));
    EXPECT_EQ(report.name, "frmBands");
    EXPECT_EQ(report.title, "Band test");
    EXPECT_EQ(report.page.paperSize, QSizeF(2100, 2970));
    EXPECT_EQ(report.page.topMargin, 100);
    EXPECT_EQ(report.page.leftMargin, 50);

    ASSERT_EQ(report.bands.size(), 5u);
    // Index 1 is Rows1, the sub-detail band linked to Header1 and Footer1.
    const Band &rows = report.bands[1];
    EXPECT_EQ(rows.kind, BandKind::SubDetail);
    EXPECT_EQ(rows.height, 197);
    ASSERT_TRUE(rows.headerBand && rows.footerBand);
    // The links hold indices into report.bands, so comparing addresses checks they point at the
    // bands found by name.
    EXPECT_EQ(&report.bands[*rows.headerBand], &bandNamed(report, "Header1"));
    EXPECT_EQ(&report.bands[*rows.footerBand], &bandNamed(report, "Footer1"));
    EXPECT_EQ(rows.table, "names");
    // Rows2 is a sub-detail band with neither link, so links are optional.
    const Band &unlinked = bandNamed(report, "Rows2");
    EXPECT_EQ(unlinked.kind, BandKind::SubDetail);
    EXPECT_EQ(unlinked.headerBand, std::nullopt);
    EXPECT_EQ(unlinked.footerBand, std::nullopt);
    EXPECT_EQ(bandNamed(report, "TitleBand1").kind, BandKind::Title);

    const auto &cell = elementOf<Shape>(rows, 0);
    EXPECT_EQ(cell.name, "RowCell");
    // The loader keeps these values as stored even though the cell reaches past both edges of its
    // 197-high band.
    EXPECT_EQ(cell.top, -2.6);
    EXPECT_EQ(cell.height, 202.2);
    EXPECT_EQ(cell.fill, QColor(Qt::white));
    const auto &amount = elementOf<DataText>(rows, 2);
    EXPECT_EQ(amount.alignment, Alignment::Center);
    // The amount text's font equals the report font, and it shows column 2 of its band's table.
    EXPECT_EQ(amount.font, report.font);
    EXPECT_EQ(amount.binding.source, Binding::Source::Column);
    EXPECT_EQ(amount.binding.number, 2);
    EXPECT_EQ(amount.role, "");

    // An element's font changes only what it states of the report font.
    const auto &title = elementOf<Label>(bandNamed(report, "TitleBand1"), 0);
    EXPECT_TRUE(title.autoSize);
    EXPECT_EQ(title.caption, "");
    EXPECT_EQ(title.font, (FontSpec{QStringLiteral("宋体"), 11, false}));
}

TEST(TemplateLoader, ReadsTextColoursAndFonts)
{
    const ReportTemplate report = loadReportTemplate(fixturePath("elements.json"));
    const Band &band = report.bands.at(0);
    EXPECT_EQ(elementOf<Shape>(band, 0).fill, QColor(195, 203, 225));
    const auto &caption = elementOf<Label>(band, 1);
    EXPECT_EQ(caption.caption, "投资人名称：");
    EXPECT_EQ(caption.font, (FontSpec{QStringLiteral("宋体"), 11, true}));
    EXPECT_EQ(caption.color, QColor(255, 0, 0));
    EXPECT_EQ(caption.background, QColor(195, 203, 225));
    EXPECT_FALSE(caption.autoSize);
    const auto &wrapped = elementOf<Label>(band, 3);
    EXPECT_EQ(wrapped.color, QColor(Qt::black));
    EXPECT_EQ(wrapped.background, QColor(Qt::white));
    EXPECT_EQ(wrapped.alignment, Alignment::Left);
}

// fault describes the case in failure messages; replace must occur in bands.json; with is put in
// its place, and an empty with deletes it; message must appear in the error.
struct BrokenTemplate {
    const char *fault;
    const char *replace; // text of bands.json
    const char *with;
    const char *message;
};

class TemplateLoadError : public testing::TestWithParam<BrokenTemplate> {};

TEST_P(TemplateLoadError, NamesTheFault)
{
    const BrokenTemplate &broken = GetParam();
    QByteArray text = fixtureText("bands.json");
    // Fails when the fixture no longer holds the text, so an edit of the fixture shows as a
    // missing text instead of a wrong case.
    ASSERT_TRUE(text.contains(broken.replace)) << broken.replace;
    // QByteArray::replace changes every occurrence, not only the first.
    text.replace(broken.replace, broken.with);

    QTemporaryDir dir;
    // Place markers in the path must come through as they stand.
    const QString path = dir.filePath("broken %1 %2.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    // Only Error is caught; any other exception escapes to googletest, which reports the test as
    // failed.
    try {
        loadReportTemplate(path);
        FAIL() << "loaded although " << broken.fault;
    } catch (const Error &error) {
        // With %1 and %2 in the path, the prefix check also shows those markers reached the
        // message unchanged.
        EXPECT_TRUE(error.message().startsWith(path)) << error.what();
        EXPECT_TRUE(error.message().contains(QString::fromUtf8(broken.message))) << error.what();
    }
}

// Each case changes one thing. Deleting the Header1 link leaves a group header that no sub-detail
// band links. Renaming AmountText to NameText gives two elements one name. Cutting the bracket
// after "bands" stops the file parsing as JSON. Messages name the band and element at fault,
// quoting kinds in double quotes and property names in single quotes.
INSTANTIATE_TEST_SUITE_P(
    Faults, TemplateLoadError,
    testing::Values(
        BrokenTemplate{"unknown element kind", R"("kind": "shape")", R"("kind": "line")",
                       R"(band 'Rows1', element 'RowCell': unknown kind "line")"},
        BrokenTemplate{"unknown band kind", R"("kind": "groupFooter")", R"("kind": "pageFooter")",
                       R"(band 'Footer1': unknown kind "pageFooter")"},
        BrokenTemplate{"unknown property", R"("caption": "End")",
                       R"("caption": "End", "colour": "#ff0000")",
                       "element 'FooterLabel': unknown property 'colour'"},
        BrokenTemplate{"caption on a data text", R"("name": "NoteText",)",
                       R"("name": "NoteText", "caption": "x",)", "unknown property 'caption'"},
        BrokenTemplate{"unknown font property", R"("font": { "size": 11 })",
                       R"("font": { "size": 11, "italic": true })", "unknown property 'italic'"},
        BrokenTemplate{"unknown report property", R"("title": "Band test",)",
                       R"("title": "Band test", "columns": 2,)", "unknown property 'columns'"},
        BrokenTemplate{"missing size", R"("left": 0, "width": 500, )", R"("left": 0, )",
                       "element 'NoteText': 'width' is missing"},
        BrokenTemplate{"number as text", R"("height": 300)", R"("height": "300")",
                       "'height' must be a number"},
        BrokenTemplate{"negative height", R"("height": 500)", R"("height": -500)",
                       "'height' must not be negative"},
        BrokenTemplate{"colour by name", R"("caption": "Heading")",
                       R"("caption": "Heading", "color": "red")", "must be a colour"},
        BrokenTemplate{"unknown alignment", R"("alignment": "center")", R"("alignment": "right")",
                       R"(unknown alignment "right")"},
        BrokenTemplate{"other paper", R"("paper": "A4")", R"("paper": "Letter")",
                       R"(the paper must be "A4")"},
        BrokenTemplate{"link to a band of the wrong kind", R"("footerBand": "Footer1")",
                       R"("footerBand": "Header1")", "names no group footer band"},
        BrokenTemplate{"link to no band", R"("headerBand": "Header1")", R"("headerBand": "Header9")",
                       "names no group header band"},
        BrokenTemplate{"link on a band that is not a sub-detail band",
                       R"("name": "Rows2", "kind": "subDetail")",
                       R"("name": "Rows2", "kind": "title", "footerBand": "Footer1")",
                       "band 'Rows2': unknown property 'footerBand'"},
        BrokenTemplate{"group header of no sub-detail band", R"("headerBand": "Header1", )", "",
                       "band 'Header1': no sub-detail band links it"},
        BrokenTemplate{"two elements of one name", R"("name": "AmountText")", R"("name": "NameText")",
                       "another element has the same name"},
        BrokenTemplate{"data text without a binding", R"("column": 1, "top": 0)", R"("top": 0)",
                       "band 'Rows2', element 'NoteText': a data text shows exactly one of"},
        BrokenTemplate{"data text with two bindings", R"("column": 1, "top": 0)",
                       R"("column": 1, "field": 3, "top": 0)", "element 'NoteText': a data text shows exactly one of"},
        BrokenTemplate{"column outside a sub-detail band", R"("kind": "label", "name": "FooterLabel",)",
                       R"("kind": "dataText", "column": 1, "name": "FooterLabel",)",
                       "element 'FooterLabel': 'column' is only for data texts of sub-detail bands"},
        BrokenTemplate{"column 0", R"("column": 1, "top": 0)", R"("column": 0, "top": 0)",
                       "'column' must be a whole number from 1"},
        BrokenTemplate{"role that names none", R"("column": 1, "top": 0)", R"("column": 1, "role": "", "top": 0)",
                       R"(element 'NoteText': 'role' must name a role)"},
        BrokenTemplate{"sub-detail band without its table", R"("table": "notes", )", "",
                       "band 'Rows2': 'table' is missing"},
        BrokenTemplate{"not JSON", R"("bands": [)", R"("bands": )", "not a valid template"}));

// A file that cannot be opened gives this message with its path, compared exactly.
TEST(TemplateLoader, MissingFileIsAnError)
{
    try {
        loadReportTemplate(fixturePath("no-such-template.json"));
        FAIL() << "loaded a file that does not exist";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(),
                  "Cannot open report template " + fixturePath("no-such-template.json"));
    }
}
