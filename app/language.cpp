#include "app/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#ifndef ORVIK_TRANSLATIONS_FROM_BINDIR
#define ORVIK_TRANSLATIONS_FROM_BINDIR "../share/orvik-font/translations"
#endif

namespace {

struct LanguageInfo {
    Language language;
    const char *code;         // of the window's translation file
    QLocale::Language locale; // numbers are written as this language's
    QLocale::Country country; // usual country, when the system's is of another language
};

constexpr LanguageInfo kLanguages[] = {
    {Language::Portuguese, "pt", QLocale::Portuguese, QLocale::Brazil},
    {Language::English, "en", QLocale::English, QLocale::UnitedStates},
    {Language::Chinese, "zh_CN", QLocale::Chinese, QLocale::China},
};

const LanguageInfo &infoOf(Language language) {
    for (const LanguageInfo &info : kLanguages) {
        if (info.language == language)
            return info;
    }
    return kLanguages[0];
}

// "zh_CN.UTF-8@variant" -> language "zh", territory "CN".
struct LocaleName {
    QString language;
    QString territory;
};

LocaleName parseLocaleName(const QString &name) {
    QString base = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    base.replace(QLatin1Char('-'), QLatin1Char('_'));
    return {base.section(QLatin1Char('_'), 0, 0).toLower(),
            base.section(QLatin1Char('_'), 1, 1).toUpper()};
}

bool isLanguage(const LocaleName &name, Language *language) {
    if (name.language == QLatin1String("pt")) {
        *language = Language::Portuguese;
    } else if (name.language == QLatin1String("en")) {
        *language = Language::English;
    } else if (name.language == QLatin1String("zh")) {
        // Traditional characters: a reader of those is not served by simplified ones first.
        static const QStringList traditional{QStringLiteral("TW"), QStringLiteral("HK"),
                                             QStringLiteral("MO"), QStringLiteral("HANT")};
        if (traditional.contains(name.territory))
            return false;
        *language = Language::Chinese;
    } else {
        return false;
    }
    return true;
}

bool isPlainLocale(const QString &name) {
    return name.isEmpty() || name == QLatin1String("C") || name.startsWith(QLatin1String("C.")) ||
           name == QLatin1String("POSIX");
}

struct Installed {
    Language language = Language::Portuguese;
    QLocale locale = numberLocale(Language::Portuguese);
    std::unique_ptr<QTranslator> window;
    std::unique_ptr<QTranslator> qt;
};

Installed &installed() {
    static Installed state;
    return state;
}

// Loads the first of names found in folders.
std::unique_ptr<QTranslator> loadTranslator(const QStringList &names, const QStringList &folders) {
    auto translator = std::make_unique<QTranslator>();
    for (const QString &folder : folders) {
        for (const QString &name : names) {
            if (translator->load(name, folder))
                return translator;
        }
    }
    return nullptr;
}

void replaceTranslator(std::unique_ptr<QTranslator> &slot, std::unique_ptr<QTranslator> next) {
    if (slot)
        QCoreApplication::removeTranslator(slot.get());
    slot = std::move(next);
    if (slot)
        QCoreApplication::installTranslator(slot.get());
}

// Where the translation files are looked for: beside the program in a build tree, in the
// installed data folder otherwise.
QStringList translationFolders() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder + QStringLiteral("/translations"),
            QDir::cleanPath(programFolder + QLatin1Char('/') +
                            QStringLiteral(ORVIK_TRANSLATIONS_FROM_BINDIR))};
}

} // namespace

Language languageOf(const QStringList &preferences) {
    for (const QString &preference : preferences) {
        Language language;
        if (isLanguage(parseLocaleName(preference), &language))
            return language;
    }
    return Language::Portuguese;
}

QStringList languagePreferences() {
    QString locale;
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qEnvironmentVariable(variable);
        if (!locale.isEmpty())
            break;
    }
    QStringList preferences;
    const QString language = qEnvironmentVariable("LANGUAGE");
    if (!language.isEmpty() && !isPlainLocale(locale))
        preferences = language.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (!locale.isEmpty())
        preferences << locale;
    return preferences;
}

QLocale numberLocale(Language language, const QLocale &system) {
    const LanguageInfo &info = infoOf(language);
    if (system.language() == info.locale)
        return system;
    return QLocale(info.locale, info.country);
}

Result<void> installLanguage(Language language) {
    Installed &state = installed();
    const LanguageInfo &info = infoOf(language);
    state.language = language;
    state.locale = numberLocale(language);

    const QString windowFile = QStringLiteral("orvik-font_%1").arg(QLatin1String(info.code));
    std::unique_ptr<QTranslator> window = loadTranslator({windowFile}, translationFolders());
    // Qt's own texts: the locale's file, else the language's usual one (there is no
    // European Portuguese catalogue of Qt's widgets, for one).
    const QStringList qtNames{QStringLiteral("qtbase_") + state.locale.name(),
                              QStringLiteral("qtbase_") +
                                  QLocale(info.locale, info.country).name()};
    std::unique_ptr<QTranslator> qt =
        language == Language::English
            ? nullptr
            : loadTranslator(qtNames, {QLibraryInfo::location(QLibraryInfo::TranslationsPath)});
    const bool windowMissing = !window;
    replaceTranslator(state.window, std::move(window));
    replaceTranslator(state.qt, std::move(qt));
    if (windowMissing) {
        return Failure(QStringLiteral("no %1.qm in %2")
                           .arg(windowFile, translationFolders().join(QStringLiteral(" or "))));
    }
    return {};
}

Language currentLanguage() {
    return installed().language;
}

QLocale windowLocale() {
    return installed().locale;
}
