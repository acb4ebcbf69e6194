#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Codes above this one are not rendered: they get no bitmap.
constexpr int kHighestRenderableCode = 0xFFEF;

// What a render learns about one glyph besides its bitmap, for telling the user what the
// chosen face lacked and what the cell cut off.
struct GlyphDiagnostics {
    // Family of the face that drew the glyph: the chosen one or a fallback; the chosen one when
    // layout drew nothing (a line feed, say); empty when the glyph drawn is a face's
    // missing-glyph box, because no installed face has the character.
    QString face;
    // That face's style, and the font file it came from (empty when no file fontconfig knows
    // holds it): two faces of one family name are two faces.
    QString faceStyle;
    QByteArray faceFile;
    bool blank = false; // nothing was drawn: no pixel of ink in the cell
    // Ink that the cell cut off: the glyph, drawn where the cell stores it (its ink moved to
    // column 0), has ink above, below or right of the cell. Ink that merely reaches an edge,
    // as an ideograph that fills its cell, is not clipped.
    bool clipped = false;
    // The first and last rows of the cell as stored that hold ink (first > last: none). With
    // clipped, what fitting the text into the cell needs to know.
    int inkTop = 0;
    int inkBottom = -1;
};

// A packed 4-bit glyph bitmap, its advance and what the render learnt about it. Empty
// bytes: the code was not rendered.
struct GlyphBitmap {
    QByteArray bytes;
    int advance = 0;
    GlyphDiagnostics diagnostics;
    // Why the glyph was left blank: Qt must not draw it (a glyph of a face file that reaches
    // too far, see FaceFileGlyphs). A file must not be made of it.
    QString problem;
    bool isEmpty() const { return bytes.isEmpty(); }
};

struct RenderedGlyph {
    QImage image; // the cell, its ink moved to column 0
    int advance = 0;
};
