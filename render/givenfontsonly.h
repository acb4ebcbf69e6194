#pragma once

#include <QString>

// Makes fontconfig know no installed font and read no configuration (system, user, a font
// package's or FONTCONFIG_FILE's): it then knows only the fonts the application adds, and
// draws each with the fixed drawing rules. Must be called before Qt's font database starts,
// which asks fontconfig once for every font it knows. Returns why it could not, or nothing.
QString useGivenFontsOnly();
