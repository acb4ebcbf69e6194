#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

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
