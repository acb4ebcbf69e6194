#include "render/defaultfont.h"

#include "render/rendersettings.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace {

const QStringList &defaultFamilyNames() {
    static const QStringList names = {defaultFontFamily(), QStringLiteral("SimSun"),
                                      QStringLiteral("新宋体"), QStringLiteral("NSimSun")};
    return names;
}

// In order of preference: UMing's ideographs fit a 32-pixel cell at 24 points (ascent 29,
// descent 5); Noto Serif CJK's larger ascent pushes them below it.
const QStringList &candidateSubstitutes() {
    static const QStringList names = {QStringLiteral("AR PL UMing CN"),
                                      QStringLiteral("Noto Serif CJK SC")};
    return names;
}

} // namespace

QFont startGlyphFont(const QString &family) {
    QFont font;
    font.setFamily(family);
    font.setPointSizeF(kDefaultPointSize);
    return font;
}

QFont familyStyleFont(const QString &family, const QString &style) {
    const QFontDatabase database;
    // For an unknown family the database would return the application's default font and lose the
    // requested name, which the substitutions are keyed on.
    if (!database.hasFamily(family)) {
        QFont font = startGlyphFont(family);
        if (!style.isEmpty())
            font.setStyleName(style);
        return font;
    }
    // QFontInfo reports the face that the bare family name resolves to, so an empty style becomes
    // that face's style name.
    const QString chosenStyle = style.isEmpty() ? QFontInfo(QFont(family)).styleName() : style;
    // The dialog's font as QFontDialog makes it, with its underline and strike-out set.
    QFont font = database.font(family, chosenStyle, qRound(kDefaultPointSize));
    font.setUnderline(false);
    font.setStrikeOut(false);
    // The database call takes whole points only; this restores the exact size.
    font.setPointSizeF(kDefaultPointSize);
    return font;
}

QStringList installDefaultFontSubstitutions() {
    const QStringList installed = QFontDatabase().families();
    for (const QString &name : defaultFamilyNames()) {
        // One installed name is enough to register nothing, even if the other names are missing.
        if (installed.contains(name, Qt::CaseInsensitive))
            return {};
    }
    QStringList substitutes;
    for (const QString &candidate : candidateSubstitutes()) {
        if (installed.contains(candidate, Qt::CaseInsensitive))
            substitutes << candidate;
    }
    if (substitutes.isEmpty())
        return {};
    // Every name gets the whole list, still in order of preference, which is the order Qt tries
    // them in.
    for (const QString &name : defaultFamilyNames())
        QFont::insertSubstitutions(name, substitutes);
    return substitutes;
}
