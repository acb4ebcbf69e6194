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

// When no installed family answers to the default family (or its other names), make Qt
// substitute installed Song/Ming faces whose metrics fit the default cell as the original
// does. Needs a QGuiApplication. Returns the substitutes registered (empty when none were
// needed or none are installed). Both the window and the command line call it at start-up.
QStringList installDefaultFontSubstitutions();
