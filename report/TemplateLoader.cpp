/*
 * Reads a report template from a JSON file into a ReportTemplate. Every problem fails with a
 * TemplateProblem error naming the file, the place in it and the problem. loadReportTemplate
 * parses the file and hands the root object to TemplateReader, which reads report, page, font,
 * bands and elements through one ObjectReader each. ObjectReader insists on the type of each key
 * asked for and, in finish(), refuses any key that was not asked for. Band names and element names
 * must each be unique across the whole template. Header and footer links of sub-detail bands are
 * collected while reading and resolved in linkBands() once all bands are read.
 */
#include "report/Template.h"

#include "errors/Error.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace report {

namespace {

// Every template problem leaves through here, with the file path, the place and the problem as the
// error's arguments.
[[noreturn]] void templateError(const QString &filePath, const QString &where, const QString &problem)
{
    throw Error(ErrorKind::TemplateProblem, {filePath, where, problem});
}

// Reads one JSON object of a template. Every key must be asked for; finish()
// refuses the rest, so that a misspelt property is an error and not a default.
class ObjectReader {
public:
    // A value that is not an object fails at once, named by `where`, before any key is read.
    ObjectReader(const QJsonValue &value, QString where, const QString &filePath)
        : where_(std::move(where)), filePath_(filePath)
    {
        if (!value.isObject())
            fail(QStringLiteral("expected an object"));
        object_ = value.toObject();
    }

    // Once its name is known, an object is named in messages by it.
    void describeAs(QString where) { where_ = std::move(where); }

    // has() does not mark the key as taken, so an optional key that is present but never read
    // still fails finish().
    bool has(const QString &key) const { return object_.contains(key); }

    QString string(const QString &key)
    {
        return typed(key, &QJsonValue::isString, QStringLiteral("a text")).toString();
    }

    double number(const QString &key)
    {
        return typed(key, &QJsonValue::isDouble, QStringLiteral("a number")).toDouble();
    }

    double size(const QString &key)
    {
        // Zero passes; only negative values fail.
        const double value = number(key);
        if (value < 0)
            fail(QStringLiteral("'%1' must not be negative").arg(key));
        return value;
    }

    // A whole number of at least 1.
    int ordinal(const QString &key)
    {
        const double value = number(key);
        // Fractions and values above 1e6 are refused before the int cast; for example, 2.5 fails
        // and 3.0 gives 3. The upper bound keeps the cast within int's range.
        if (value < 1 || value > 1e6 || value != static_cast<int>(value))
            fail(QStringLiteral("'%1' must be a whole number from 1").arg(key));
        return static_cast<int>(value);
    }

    bool boolean(const QString &key)
    {
        return typed(key, &QJsonValue::isBool, QStringLiteral("true or false")).toBool();
    }

    QColor color(const QString &key)
    {
        const QString text = string(key);
        static const QString hexDigits = QStringLiteral("0123456789abcdefABCDEF");
        // Only '#' followed by exactly six hex digits passes, such as "#1a2B3c". Colour names that
        // QColor would also accept, such as "red", are refused.
        const bool wellFormed = text.size() == 7 && text.front() == QLatin1Char('#')
            && std::all_of(text.begin() + 1, text.end(),
                           [](QChar c) { return hexDigits.contains(c); });
        if (!wellFormed)
            fail(QStringLiteral("'%1' must be a colour \"#rrggbb\", not \"%2\"").arg(key, text));
        return QColor(text);
    }

    // One of the texts of `allowed`, as the value it stands for.
    template <typename Enum>
    Enum choice(const QString &key, const std::map<QString, Enum> &allowed)
    {
        const QString text = string(key);
        // Texts are matched exactly, case included.
        const auto found = allowed.find(text);
        if (found == allowed.end())
            fail(QStringLiteral("unknown %1 \"%2\"").arg(key, text));
        return found->second;
    }

    QJsonArray array(const QString &key)
    {
        return typed(key, &QJsonValue::isArray, QStringLiteral("a list")).toArray();
    }

    // This gives back the raw value without a type check, for nested objects that get their own
    // ObjectReader.
    QJsonValue value(const QString &key) { return take(key); }

    void finish() const
    {
        // Keys are checked in the object's order, and the first one not asked for fails.
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (!taken_.contains(it.key()))
                fail(QStringLiteral("unknown property '%1'").arg(it.key()));
        }
    }

    [[noreturn]] void fail(const QString &problem) const { templateError(filePath_, where_, problem); }

private:
    QJsonValue typed(const QString &key, bool (QJsonValue::*isOfType)() const,
                     const QString &typeName)
    {
        // The key is marked taken before its type is checked, but a wrong type throws anyway.
        const QJsonValue value = take(key);
        if (!(value.*isOfType)())
            fail(QStringLiteral("'%1' must be %2").arg(key, typeName));
        return value;
    }

    QJsonValue take(const QString &key)
    {
        // Because a missing key fails here, every key read through the typed getters is required.
        // Optional keys are therefore guarded by has().
        if (!object_.contains(key))
            fail(QStringLiteral("'%1' is missing").arg(key));
        taken_.insert(key);
        return object_.value(key);
    }

    QJsonObject object_;
    QString where_;
    // This is a reference, so the reader must not outlive the path string it was given.
    const QString &filePath_;
    QSet<QString> taken_;
};

const std::map<QString, BandKind> bandKinds = {
    {QStringLiteral("title"), BandKind::Title},
    {QStringLiteral("groupHeader"), BandKind::GroupHeader},
    {QStringLiteral("subDetail"), BandKind::SubDetail},
    {QStringLiteral("groupFooter"), BandKind::GroupFooter},
};

const std::map<QString, Alignment> alignments = {
    {QStringLiteral("left"), Alignment::Left},
    {QStringLiteral("center"), Alignment::Center},
};

enum class ElementKind { Shape, Label, DataText };

const std::map<QString, ElementKind> elementKinds = {
    {QStringLiteral("shape"), ElementKind::Shape},
    {QStringLiteral("label"), ElementKind::Label},
    {QStringLiteral("dataText"), ElementKind::DataText},
};

// A sub-detail band's link to the band printed before or after its rows.
struct BandLinkKind {
    QString key;
    BandKind bandKind;
    QString bandKindName;
    // This is a pointer to the Band member that linkBands() fills for this kind of link.
    std::optional<std::size_t> Band::*slot;
};

// readBand() looks for each key of this table in sub-detail bands only.
const BandLinkKind bandLinkKinds[] = {
    {QStringLiteral("headerBand"), BandKind::GroupHeader, QStringLiteral("group header"), &Band::headerBand},
    {QStringLiteral("footerBand"), BandKind::GroupFooter, QStringLiteral("group footer"), &Band::footerBand},
};

class TemplateReader {
public:
    explicit TemplateReader(const QString &filePath) : filePath_(filePath) {}

    ReportTemplate read(const QJsonValue &root)
    {
        // All top-level keys are read and checked by finish() before any band is read, so an
        // unknown report key is reported before any band problem.
        ObjectReader report(root, QStringLiteral("report"), filePath_);
        ReportTemplate result;
        result.name = report.string(QStringLiteral("name"));
        result.title = report.string(QStringLiteral("title"));
        result.page = readPage(report.value(QStringLiteral("page")));
        // The report font is complete: family, size and bold are all required.
        result.font = readFont(report.value(QStringLiteral("font")), FontSpec(), true);
        // This must be set before any band is read, because every text element's font starts from
        // it.
        reportFont_ = result.font;
        const QJsonArray bands = report.array(QStringLiteral("bands"));
        report.finish();

        for (const QJsonValue &band : bands)
            result.bands.push_back(readBand(band, result.bands.size()));
        // Links are resolved only now, because a link may name a band that comes later in the
        // list.
        linkBands(result);
        return result;
    }

private:
    PageSetup readPage(const QJsonValue &value)
    {
        ObjectReader page(value, QStringLiteral("page"), filePath_);
        // Paper size comes from PageSetup's default; the texts are only checked to be "A4" and
        // "portrait".
        PageSetup setup; // A4 portrait is the only paper there is
        if (page.string(QStringLiteral("paper")) != QLatin1String("A4"))
            page.fail(QStringLiteral("the paper must be \"A4\""));
        if (page.string(QStringLiteral("orientation")) != QLatin1String("portrait"))
            page.fail(QStringLiteral("the orientation must be \"portrait\""));
        setup.topMargin = page.size(QStringLiteral("topMargin"));
        setup.bottomMargin = page.size(QStringLiteral("bottomMargin"));
        setup.leftMargin = page.size(QStringLiteral("leftMargin"));
        setup.rightMargin = page.size(QStringLiteral("rightMargin"));
        // finish() runs before the room check, so an unknown key is reported before a margin
        // problem.
        page.finish();
        // The comparison is >=, so margins whose sum exactly equals the paper's height or width
        // already fail.
        if (setup.topMargin + setup.bottomMargin >= setup.paperSize.height()
            || setup.leftMargin + setup.rightMargin >= setup.paperSize.width())
            page.fail(QStringLiteral("the margins leave no room on the paper"));
        return setup;
    }

    // The report font states every property; an element's font only those it
    // changes.
    FontSpec readFont(const QJsonValue &value, FontSpec font, bool complete) const
    {
        ObjectReader reader(value, QStringLiteral("font"), filePath_);
        // When complete is false, a missing key keeps the inherited value in `font`. For example,
        // an element font of {"bold": true} keeps the report's family and size.
        if (complete || reader.has(QStringLiteral("family")))
            font.family = reader.string(QStringLiteral("family"));
        if (complete || reader.has(QStringLiteral("size"))) {
            font.pointSize = reader.number(QStringLiteral("size"));
            // A size of 0 is refused as well as a negative one.
            if (font.pointSize <= 0)
                reader.fail(QStringLiteral("'size' must be above 0"));
        }
        if (complete || reader.has(QStringLiteral("bold")))
            font.bold = reader.boolean(QStringLiteral("bold"));
        reader.finish();
        return font;
    }

    Band readBand(const QJsonValue &value, std::size_t index)
    {
        ObjectReader reader(value, QStringLiteral("band"), filePath_);
        Band band;
        band.name = reader.string(QStringLiteral("name"));
        // From here on, messages name the band by its name instead of as a bare "band".
        reader.describeAs(QStringLiteral("band '%1'").arg(band.name));
        // One set spans all bands, so a duplicate name fails on the second band to use it.
        if (!bandNames_.insert(band.name).second)
            reader.fail(QStringLiteral("another band has the same name"));

        band.kind = reader.choice(QStringLiteral("kind"), bandKinds);
        // "table" and the link keys are read only for sub-detail bands. In any other kind of band
        // these keys stay untaken, and finish() refuses them.
        if (band.kind == BandKind::SubDetail) {
            band.table = reader.string(QStringLiteral("table"));
            for (const BandLinkKind &link : bandLinkKinds) {
                // Only the band's index, the link kind and the target name are stored here;
                // linkBands() checks the target later.
                if (reader.has(link.key))
                    bandLinks_.push_back({index, &link, reader.string(link.key)});
            }
        }
        band.height = reader.size(QStringLiteral("height"));
        const QJsonArray elements = reader.array(QStringLiteral("elements"));
        // The band's own keys are checked before its elements, so their problems are reported
        // first.
        reader.finish();

        for (const QJsonValue &element : elements)
            band.elements.push_back(readElement(element, band));
        return band;
    }

    Element readElement(const QJsonValue &value, const Band &band)
    {
        // Until the element's name is read, messages can name only its band.
        ObjectReader reader(value, QStringLiteral("band '%1', element").arg(band.name), filePath_);
        const QString name = reader.string(QStringLiteral("name"));
        reader.describeAs(QStringLiteral("band '%1', element '%2'").arg(band.name, name));
        // Element names must be unique across the whole template, not just within their band.
        if (!elementNames_.insert(name).second)
            reader.fail(QStringLiteral("another element has the same name"));

        Element element;
        switch (reader.choice(QStringLiteral("kind"), elementKinds)) {
        case ElementKind::Shape: {
            Shape shape;
            if (reader.has(QStringLiteral("fill")))
                shape.fill = reader.color(QStringLiteral("fill"));
            element = std::move(shape);
            break;
        }
        case ElementKind::Label: {
            Label label;
            if (reader.has(QStringLiteral("caption")))
                label.caption = reader.string(QStringLiteral("caption"));
            if (reader.has(QStringLiteral("filledIn")))
                label.filledIn = reader.boolean(QStringLiteral("filledIn"));
            readTextProperties(reader, label);
            element = std::move(label);
            break;
        }
        case ElementKind::DataText: {
            DataText dataText;
            readTextProperties(reader, dataText);
            // The binding needs the band's kind because "column" is allowed only in sub-detail
            // bands.
            dataText.binding = readBinding(reader, band.kind);
            if (reader.has(QStringLiteral("role"))) {
                dataText.role = reader.string(QStringLiteral("role"));
                if (dataText.role.isEmpty())
                    reader.fail(QStringLiteral("'role' must name a role"));
            }
            element = std::move(dataText);
            break;
        }
        }
        // Every kind of element needs all four geometry keys. top and left may be negative; width
        // and height may not.
        std::visit(
            [&reader, &name](ElementBox &box) {
                box.name = name;
                box.top = reader.number(QStringLiteral("top"));
                box.left = reader.number(QStringLiteral("left"));
                box.width = reader.size(QStringLiteral("width"));
                box.height = reader.size(QStringLiteral("height"));
            },
            element);
        reader.finish();
        return element;
    }

    void readTextProperties(ObjectReader &reader, TextElement &element) const
    {
        // A given font starts from the report font and changes only the properties it states.
        element.font = reader.has(QStringLiteral("font"))
            ? readFont(reader.value(QStringLiteral("font")), reportFont_, false)
            : reportFont_;
        if (reader.has(QStringLiteral("color")))
            element.color = reader.color(QStringLiteral("color"));
        if (reader.has(QStringLiteral("background")))
            element.background = reader.color(QStringLiteral("background"));
        if (reader.has(QStringLiteral("alignment")))
            element.alignment = reader.choice(QStringLiteral("alignment"), alignments);
        if (reader.has(QStringLiteral("autoSize")))
            element.autoSize = reader.boolean(QStringLiteral("autoSize"));
    }

    // Exactly one of "field", "column" (in a sub-detail band) and "value".
    static Binding readBinding(ObjectReader &reader, BandKind bandKind)
    {
        // The order of this list decides which Binding source each branch below stands for.
        const QStringList sources = {QStringLiteral("field"), QStringLiteral("column"),
                                     QStringLiteral("value")};
        QStringList given;
        for (const QString &source : sources) {
            if (reader.has(source))
                given.append(source);
        }
        // No source at all, or two or more of them (such as both "field" and "value"), fails.
        if (given.size() != 1)
            reader.fail(QStringLiteral("a data text shows exactly one of 'field', 'column' and 'value'"));
        Binding binding;
        if (given.front() == sources[0]) {
            binding.source = Binding::Source::Field;
            // Field and column numbers count from 1.
            binding.number = reader.ordinal(sources[0]);
        } else if (given.front() == sources[1]) {
            if (bandKind != BandKind::SubDetail)
                reader.fail(QStringLiteral("'column' is only for data texts of sub-detail bands"));
            binding.source = Binding::Source::Column;
            binding.number = reader.ordinal(sources[1]);
        } else {
            binding.source = Binding::Source::Value;
            binding.valueName = reader.string(sources[2]);
            if (binding.valueName.isEmpty())
                reader.fail(QStringLiteral("'value' must name a value"));
        }
        return binding;
    }

    // Each group header and footer belongs to exactly one sub-detail band.
    void linkBands(ReportTemplate &result) const
    {
        std::map<QString, std::size_t> bandsByName;
        for (std::size_t index = 0; index < result.bands.size(); ++index)
            bandsByName[result.bands[index].name] = index;

        // This holds the group bands already claimed by a link, so a header named by two
        // sub-detail bands fails on the second link.
        std::set<std::size_t> linked;
        for (const BandLink &link : bandLinks_) {
            Band &from = result.bands[link.from];
            const QString where = QStringLiteral("band '%1'").arg(from.name);
            const auto target = bandsByName.find(link.target);
            // A name that exists but belongs to a band of the wrong kind fails the same way as an
            // unknown name. For example, a headerBand naming a group footer fails here.
            if (target == bandsByName.end() || result.bands[target->second].kind != link.kind->bandKind)
                templateError(filePath_, where,
                              QStringLiteral("'%1' names no %2 band: \"%3\"")
                                  .arg(link.kind->key, link.kind->bandKindName, link.target));
            if (!linked.insert(target->second).second)
                templateError(filePath_, where,
                              QStringLiteral("band '%1' already belongs to another sub-detail band")
                                  .arg(link.target));
            // The stored value is an index into result.bands, written through the slot's member
            // pointer.
            from.*(link.kind->slot) = target->second;
        }
        // Every group header and footer must have been claimed by some link.
        for (std::size_t index = 0; index < result.bands.size(); ++index) {
            const Band &band = result.bands[index];
            const bool isGroupBand = band.kind == BandKind::GroupHeader || band.kind == BandKind::GroupFooter;
            if (isGroupBand && !linked.contains(index))
                templateError(filePath_, QStringLiteral("band '%1'").arg(band.name),
                              QStringLiteral("no sub-detail band links it"));
        }
    }

    struct BandLink {
        std::size_t from;
        const BandLinkKind *kind;
        QString target;
    };

    // This refers to loadReportTemplate's path, which outlives the reader and every ObjectReader
    // it makes.
    const QString &filePath_;
    FontSpec reportFont_;
    std::set<QString> bandNames_;
    std::set<QString> elementNames_;
    // readBand() fills this list; linkBands() reads it once all bands exist.
    std::vector<BandLink> bandLinks_;
};

} // namespace

ReportTemplate loadReportTemplate(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened is a different error kind from a malformed template.
    if (!file.open(QIODevice::ReadOnly))
        throw Error(ErrorKind::CannotOpenTemplate, {path});
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // The parse position goes into the place part of the message, and Qt's parser text becomes the
    // problem.
    if (error.error != QJsonParseError::NoError)
        templateError(path, QStringLiteral("not a valid template at offset %1").arg(error.offset), error.errorString());
    // This check is needed because document.object() of a non-object document is an empty object.
    // ObjectReader would accept that and then report "name" as missing.
    if (!document.isObject())
        templateError(path, QStringLiteral("report"), QStringLiteral("expected an object"));
    return TemplateReader(path).read(document.object());
}

} // namespace report
