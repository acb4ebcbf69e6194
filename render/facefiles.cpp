#include "render/facefiles.h"

#include <fontconfig/fontconfig.h>

QVector<FaceFile> facesOfFamily(const QString &family) {
    QVector<FaceFile> faces;
    FcPattern *pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_STYLE, FC_VARIABLE, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8 *file = nullptr;
        FcChar8 *style = nullptr;
        int index = 0;
        FcBool variable = FcFalse;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetBool(fonts->fonts[i], FC_VARIABLE, 0, &variable);
        if (variable)
            continue;
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        FcPatternGetString(fonts->fonts[i], FC_STYLE, 0, &style);
        faces.append({QByteArray(reinterpret_cast<const char *>(file)), index,
                      QString::fromUtf8(reinterpret_cast<const char *>(style))});
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return faces;
}
