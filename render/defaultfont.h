#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The family every render starts from.
inline const QString &defaultFontFamily() {
    static const QString family = QStringLiteral("宋体");
    return family;
}

// The font a generation starts from, before any render sizes it: family at the default
// point size. The window and the command line start alike, so their files match.
QFont startGlyphFont(const QString &family = defaultFontFamily());

// The font of a family and one of its styles as the font dialog gives it when that face is
// chosen there: the style's weight, slant and stretch filled in. These choose the fallback
// faces too (a Regular of weight 500 draws what its family lacks with fallback faces of weight
// 500), so a font of the family's name alone may draw other glyphs. No style: the one a font
// of the family's name resolves to. A family the font database does not know (the default
// one, drawn with a substitute) is asked for by its name and the style's. At the default
// point size, as startGlyphFont.
QFont familyStyleFont(const QString &family, const QString &style = {});

// When no installed family answers to the default family (or its other names), make Qt
// substitute installed Song/Ming faces whose metrics fit the default cell as the original
// does. Needs a QGuiApplication. Returns the substitutes registered (empty when none were
// needed or none are installed). Both the window and the command line call it at start-up.
QStringList installDefaultFontSubstitutions();
