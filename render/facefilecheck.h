#pragma once

#include <QString>

// How far from its origin, in ems, anything a face claims may reach: its box, its vertical
// metrics, its advances and every glyph's outline. Real faces stay within 8 em (the widest
// Arabic ligatures); the bound keeps every image drawn from a face (Qt draws a glyph below 64
// pixels into an image of its outline's size) under 32 x 64 = 2,048 pixels a side.
constexpr int kFarthestFaceEms = 32;

// What a file no font library can read is.
constexpr char kNotAFontFile[] = "not a font file that can be loaded (TTF, OTF or TTC)";

// Why a font file given by name must not be drawn, as FreeType reads it before Qt does: a
// file FreeType refuses (the system's reason), a face whose units per em lie outside 16 to
// 16,384, or whose box, vertical metrics (hhea, OS/2), advances or glyph outlines reach
// farther than kFarthestFaceEms from the origin. Every face of a collection and every named
// instance of a variable font is checked. Empty when the file is fit to draw.
QString faceFileProblem(const QString &path);
