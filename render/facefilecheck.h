#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>
#include <memory>

// How far from its origin, in ems, anything a face claims may reach: its box, its vertical
// metrics, its advances and every glyph's outline. Real faces stay within 8 em (the widest
// Arabic ligatures); the bound keeps every image drawn from a face (Qt draws a glyph below 64
// pixels into an image of its outline's size) under 32 x 64 = 2,048 pixels a side.
constexpr int kFarthestFaceEms = 32;

// What a file no font library can read is.
constexpr char kNotAFontFile[] = "not a font file that can be loaded (TTF, OTF or TTC)";

// Why a font file given by name must not be drawn, as FreeType reads it before Qt does: a
// file FreeType refuses (the system's reason), a face whose units per em lie outside 16 to
// 16,384, or whose box, vertical metrics (hhea, OS/2), widest advances or missing-glyph box
// (glyph 0, what a character no face has is drawn with) reach farther than kFarthestFaceEms
// from the origin. Every face of a collection and every named instance of a variable font is
// checked. Empty when the file is fit to draw. Its other glyphs are checked one by one before
// Qt's painter draws them (checkGlyphsBeforeDrawing): reading every outline of a large
// collection first cost more than half a second, and the direct painter bounds the glyphs it
// draws itself.
QString faceFileProblem(const QString &path);

// How a refusal of the file given as path reads.
QString faceFileRefusal(const QString &path, const QString &problem);

// From now on, for the process: each glyph Qt's painter draws from the file's faces is first
// checked as faceFileProblem checks glyph 0 (its outline's box and its advances), by
// FaceFileGlyphs. path is named in a refusal.
void checkGlyphsBeforeDrawing(const QString &path);

// One thread's check of the glyphs Qt is to draw: the faces of files given to
// checkGlyphsBeforeDrawing, each glyph checked once.
class FaceFileGlyphs {
public:
    FaceFileGlyphs();
    ~FaceFileGlyphs();
    FaceFileGlyphs(const FaceFileGlyphs &) = delete;
    FaceFileGlyphs &operator=(const FaceFileGlyphs &) = delete;

    // Empty when Qt may draw every glyph of the runs; otherwise the refusal (faceFileRefusal)
    // of the file whose glyph reaches too far.
    QString problemOf(const QList<QGlyphRun> &runs);

private:
    struct Face;
    Face &faceOf(const QRawFont &font);

    QHash<QRawFont, std::shared_ptr<Face>> m_faces;
};
