#include "cli/fontchoice.h"

#include "cli/commandline.h"
#include "render/defaultfont.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace {

struct LoadedFamilies {
    QStringList families;
    QString error;
};

LoadedFamilies loadFontFile(const QString &path) {
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty())
        return {{}, QStringLiteral("cannot load font file '%1'").arg(path)};
    return {families, QString()};
}

// Installed under that name, or drawn with a substitute the start-up registered for it.
bool isAvailable(const QString &family) {
    return QFontDatabase().hasFamily(family) || !QFont::substitutes(family).isEmpty();
}

} // namespace

FontChoice chooseFont(const CliOptions &options) {
    FontChoice choice;
    QString family = options.fontFamily.isEmpty() ? defaultFontFamily() : options.fontFamily;
    if (options.fontFile) {
        const LoadedFamilies loaded = loadFontFile(*options.fontFile);
        if (!loaded.error.isEmpty()) {
            choice.error = loaded.error;
            return choice;
        }
        if (options.fontFamily.isEmpty())
            family = loaded.families.first();
    }
    choice.font = startGlyphFont(family);
    if (!options.styleName.isEmpty())
        choice.font.setStyleName(options.styleName);
    if (!isAvailable(family)) {
        choice.warning = QStringLiteral("font family '%1' is not installed; drawing with '%2'")
                             .arg(family, QFontInfo(choice.font).family());
    }
    return choice;
}
