#include "app/ServiceContactSettings.h"

#include "app/SettingsFiles.h"
#include "errors/Error.h"

#include <algorithm>

namespace ServiceContactSettings {

namespace {

const QString HotlineKey = QStringLiteral("ServiceContact/ServiceHotline");
const QString EmailKey = QStringLiteral("ServiceContact/ServiceEmail");

// Also the characters that reorder or break the notice line they are printed
// in: the bidirectional embeddings, overrides and isolates, and the Unicode
// line and paragraph separators.
bool isControlCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return c.category() == QChar::Other_Control || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069)
           || u == 0x2028 || u == 0x2029;
}

bool hasControlCharacter(const QString &value)
{
    return std::any_of(value.cbegin(), value.cend(), isControlCharacter);
}

// The file is read as UTF-8; a byte that is not UTF-8 (a file saved in GBK)
// comes out as the replacement character.
bool isUtf8Text(const QString &value)
{
    return !value.contains(QChar::ReplacementCharacter);
}

// The value of `key` from the first file that sets it, else `fallback`.
QString valueOf(const std::vector<std::unique_ptr<QSettings>> &files, const QString &key,
                const QString &fallback)
{
    for (const auto &settings : files) {
        if (!settings->contains(key))
            continue;
        const QVariant stored = settings->value(key);
        // An unquoted value with commas reads as a list.
        const QString value = stored.typeId() == QMetaType::QStringList
                                  ? stored.toStringList().join(QStringLiteral(", "))
                                  : stored.toString();
        if (value.trimmed().isEmpty())
            throw Error(ErrorKind::SettingEmpty, {key, settings->fileName()});
        if (!isUtf8Text(value))
            throw Error(ErrorKind::SettingNotUtf8, {key, settings->fileName()});
        if (hasControlCharacter(value))
            throw Error(ErrorKind::SettingHasControlCharacter, {key, settings->fileName()});
        return value;
    }
    return fallback;
}

} // namespace

ServiceContact load()
{
    const auto files = SettingsFiles::existing();
    ServiceContact contact;
    contact.ServiceHotline = valueOf(files, HotlineKey, contact.ServiceHotline);
    contact.ServiceEmail = valueOf(files, EmailKey, contact.ServiceEmail);
    return contact;
}

} // namespace ServiceContactSettings
