#pragma once

// What kind of character a UTF-16 unit is, as far as drawing it goes.

// Whether the character (a UTF-16 unit, or any code point) is drawn without ink by design:
// whitespace (space, tab, line feed, carriage return, no-break and ideographic spaces, line
// and paragraph separators), control and format characters, and the letters and symbols that
// are blank (the Hangul fillers, the blank braille pattern). A cell without ink is no fault
// for these.
bool isInvisibleByDesign(int unit);

// Whether the unit stands for no character that a face could be expected to have: a
// surrogate, an unassigned code point or noncharacter, or a private-use code point. The
// double-byte encodings decode their undefined and user-defined codes to such units.
bool isNoCharacter(int unit);
