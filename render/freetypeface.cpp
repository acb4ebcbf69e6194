/*
 * Opens a font face in a FreeType library of its own and checks whether that face suits drawing
 * without Qt. Both checks read the opened face, so they need the object a successful open
 * returned. Its destructor releases the face before the library.
 */
#include "render/freetypeface.h"

#include <QFont>

#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H

std::unique_ptr<FreeTypeFace> openFreeTypeFace(const QByteArray &file, int index, long charSize) {
    auto freeType = std::make_unique<FreeTypeFace>();
    if (FT_Init_FreeType(&freeType->library))
        return nullptr;
    // Qt turns CFF stem darkening on for its library (FreeType leaves it off).
    FT_Bool noStemDarkening = false;
    FT_Property_Set(freeType->library, "cff", "no-stem-darkening", &noStemDarkening);
    // A resolution of 0 means 72 dpi, where a point is a pixel: a charSize of 1536 gives 24
    // pixels.
    if (FT_New_Face(freeType->library, file.constData(), index, &freeType->face) ||
        FT_Set_Char_Size(freeType->face, charSize, charSize, 0, 0))
        return nullptr;
    FT_Set_Transform(freeType->face, nullptr, nullptr);
    return freeType;
}

bool isPlainOutlineFace(const FreeTypeFace &freeType, const QFont &requested) {
    const FT_Face face = freeType.face;
    if (!FT_IS_SCALABLE(face) || FT_HAS_COLOR(face))
        return false;
    const bool bold = face->style_flags & FT_STYLE_FLAG_BOLD;
    const bool italic = face->style_flags & FT_STYLE_FLAG_ITALIC;
    const int stretch = requested.stretch();
    // A DemiBold request passes with a regular face; from Bold up the face itself must be flagged
    // bold.
    return (requested.weight() < QFont::Bold || bold) &&
           (requested.style() == QFont::StyleNormal || italic) &&
           (stretch == QFont::AnyStretch || stretch == QFont::Unstretched);
}

bool hasTable(const FreeTypeFace &freeType, const char *tag, const QByteArray &expected) {
    const FT_ULong name = FT_MAKE_TAG(tag[0], tag[1], tag[2], tag[3]);
    FT_ULong length = 0;
    // With a null buffer and length 0 the call only reports the table's size, so a size mismatch
    // returns before anything is allocated.
    if (FT_Load_Sfnt_Table(freeType.face, name, 0, nullptr, &length) ||
        length != FT_ULong(expected.size()))
        return false;
    QByteArray bytes(int(length), '\0');
    return !FT_Load_Sfnt_Table(freeType.face, name, 0, reinterpret_cast<FT_Byte *>(bytes.data()),
                               &length) &&
           bytes == expected;
}
