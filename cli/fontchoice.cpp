#include "cli/fontchoice.h"

#include "cli/generateoptions.h"
#include "render/defaultfont.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>

namespace {

struct LoadedFamilies {
    QStringList families;
    QString error;
};

// Why a file cannot be a font before the font library is asked: it is not a regular file
// (checked before opening, which would wait on a FIFO), cannot be opened or is empty.
QString fileProblem(const QString &path) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return QStringLiteral("not a regular file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    if (file.size() == 0)
        return QStringLiteral("the file is empty");
    return QString();
}

LoadedFamilies loadFontFile(const QString &path) {
    QString problem = fileProblem(path);
    QStringList families;
    if (problem.isEmpty()) {
        const int id = QFontDatabase::addApplicationFont(path);
        families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty())
            problem = QStringLiteral("not a font file that can be loaded (TTF, OTF or TTC)");
    }
    if (!problem.isEmpty())
        return {{}, QStringLiteral("cannot load font file '%1': %2").arg(path, problem)};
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
    // A family or style named is drawn as the font dialog's choice of it draws.
    const bool named =
        options.fontFile || !options.fontFamily.isEmpty() || !options.styleName.isEmpty();
    choice.font = named ? familyStyleFont(family, options.styleName) : startGlyphFont(family);
    if (!isAvailable(family)) {
        choice.warning = QStringLiteral("font family '%1' is not installed; drawing with '%2'")
                             .arg(family, QFontInfo(choice.font).family());
    }
    return choice;
}
