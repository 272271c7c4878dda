#include "app/PdfPasswordSettings.h"

#include "app/SettingsFiles.h"
#include "billdata/BillData.h"
#include "errors/Error.h"

#include <QRegularExpression>

namespace PdfPasswordSettings {

namespace {

const QString Section = QStringLiteral("PdfPassword");

// The whole number `key` holds, from `lowest` to `highest`, else `fallback`
// when the section leaves it out.
int numberOf(const QSettings &settings, const QString &key, int fallback, int lowest, int highest)
{
    const QString path = Section + QLatin1Char('/') + key;
    if (!settings.contains(path))
        return fallback;
    // An unquoted value with commas reads as a list, which is no number either.
    const QString text = settings.value(path).toString();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const int number = digits.match(text).hasMatch() ? text.toInt() : -1;
    if (number < lowest || number > highest)
        throw Error(ErrorKind::SettingNotAWholeNumber,
                    {path, QString::number(lowest), QString::number(highest), settings.fileName()});
    return number;
}

} // namespace

PdfPasswordRule load()
{
    PdfPasswordRule rule;
    for (const auto &settings : SettingsFiles::existing()) {
        settings->beginGroup(Section);
        const bool hasSection = !settings->childKeys().isEmpty();
        settings->endGroup();
        if (!hasSection)
            continue;
        // A record has at most 40 fields, as a row has 40 columns.
        rule.field = numberOf(*settings, QStringLiteral("Field"), rule.field, 1, DetailTable::ColumnCount);
        rule.lastCharacters = numberOf(*settings, QStringLiteral("LastCharacters"), rule.lastCharacters, 0,
                                       int(pdf::Encryption::MaxPasswordBytes));
        break;
    }
    return rule;
}

} // namespace PdfPasswordSettings
