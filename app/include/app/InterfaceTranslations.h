#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

// The texts of the program's own windows and of Qt's (the print and file
// dialogs) in the user's language, where there is a translation for it. The
// documents and the error texts are not translated: callers and operators
// match on them.
class InterfaceTranslations {
public:
    // Installs the translations for `locale`: the program's own from
    // `programFolder`, Qt's from where Qt keeps them. Removed again when this
    // object goes.
    InterfaceTranslations(const QLocale &locale, const QString &programFolder);
    ~InterfaceTranslations();

    InterfaceTranslations(const InterfaceTranslations &) = delete;
    InterfaceTranslations &operator=(const InterfaceTranslations &) = delete;

    // Where the installed program, and the one in the build tree, find their
    // translations: a folder relative to the program's own.
    static QString programFolder();

private:
    QTranslator qt_;
    QTranslator program_;
};
