#pragma once

#include "base/result.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// The languages the window speaks. Portuguese is the source text: it needs no translation of
// its own but for plural forms, and is what the window speaks when the user's locale asks
// for none of the others.
enum class Language { Portuguese, English, Chinese };

// The first of the user's preferences, locale names such as "zh_CN.UTF-8", "en" or "C", in
// a language the window speaks: Chinese for Simplified Chinese (zh, zh_CN, zh_SG; not
// zh_TW, zh_HK, zh_MO, which are written in traditional characters), English, Portuguese.
// Portuguese when none is.
Language languageOf(const QStringList &preferences);

// The user's preferences as gettext reads them: the list in LANGUAGE (unless the locale is C
// or POSIX), then the first set of LC_ALL, LC_MESSAGES and LANG.
QStringList languagePreferences();

// The locale the window writes numbers in: the system's when it is of that language (so a
// Portuguese user in Portugal keeps his own separators), else the language's usual one.
// installLanguage takes the system's; the tests give the system locale.
QLocale numberLocale(Language language, const QLocale &system = QLocale::system());

// Makes the application speak language: the window's translations and Qt's own (its file
// dialogs, message box buttons), replacing those installed before. Needs a
// QCoreApplication. Fails with why when the window's translation file was not found; the
// language is installed all the same, and the window speaks Portuguese where it lacks one.
Result<void> installLanguage(Language language);

// What installLanguage installed last: Portuguese, with numberLocale's locale, before any.
// The window asks only for the locale (windowLocale); the tests check the language with it.
Language currentLanguage();
QLocale windowLocale();
