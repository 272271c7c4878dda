/*
 * Installs Qt's base translations and the program's own for one locale, for as long as this object
 * lives, and removes both on destruction, because the application keeps only pointers to the
 * member translators.
 */
#include "app/InterfaceTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {

void installFor(QTranslator &translator, const QLocale &locale, const QString &name, const QString &folder)
{
    // A failed load installs nothing, so the interface keeps its untranslated texts.
    if (translator.load(locale, name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(&translator);
}

} // namespace

InterfaceTranslations::InterfaceTranslations(const QLocale &locale, const QString &programFolder)
{
    installFor(qt_, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    installFor(program_, locale, QStringLiteral("billprint"), programFolder);
}

InterfaceTranslations::~InterfaceTranslations()
{
    QCoreApplication::removeTranslator(&program_);
    QCoreApplication::removeTranslator(&qt_);
}

QString InterfaceTranslations::programFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/" BILLPRINT_TRANSLATIONS_FROM_PROGRAM);
}
