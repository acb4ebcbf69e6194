#pragma once

#include <QByteArray>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H

class QFont;

// One FreeType library with one face in it, set up as Qt sets up its own.
class FreeTypeFace {
public:
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    FreeTypeFace() = default;
    FreeTypeFace(const FreeTypeFace &) = delete;
    FreeTypeFace &operator=(const FreeTypeFace &) = delete;
    ~FreeTypeFace() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

// FT_New_Face of file's face `index` through the file's bytes, mapped once for the process
// and read by every face of it opened so (a mapping of each face's own counted the file's
// pages again in the process's memory, once per thread); FT_New_Face itself when the file
// cannot be mapped.
FT_Error newSharedFace(FT_Library library, const QByteArray &file, FT_Long index, FT_Face *face);

// Opens file's face `index` (a named instance of a variable font in the bits above 16) at
// charSize (26.6 pixels) with Qt's FreeType settings; null on any failure.
std::unique_ptr<FreeTypeFace> openFreeTypeFace(const QByteArray &file, int index, long charSize);

// What a face must be for FreeType alone to draw it as Qt does: scalable outlines, no colour,
// and nothing Qt would synthesise for the font asked for (bold, oblique, stretch).
bool isPlainOutlineFace(const FreeTypeFace &face, const QFont &requested);

// Whether the face's sfnt table `tag` holds exactly the expected bytes.
bool hasTable(const FreeTypeFace &face, const char *tag, const QByteArray &expected);
