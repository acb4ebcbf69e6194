#pragma once

// Font files generated for the reader's tests. Every file is made here, through the
// generator's public entry, so that only this place follows a change of that entry.

#include "format/fontbytes.h"

#include "fontfile/generation.h"
#include "format/encodings.h"

#include <QByteArray>
#include <QString>

struct FontRecipe {
    QString encoding = QStringLiteral("ASCII");
    int width = 10;
    int height = 10;
    // Not a custom set when null; an empty text is an empty custom set.
    QString customText;
    QString fontPath = HostFaces::uming.path();
    double pointSize = 7.5; // 10 pixels at 96 dpi
    FontFormat::IndexForm index = FontFormat::IndexForm::Dense;
    int bitsPerPixel = 4;
};

// The request of a recipe: its font loaded by path and sized, as a generation is asked for.
inline GenerationRequest requestFor(const FontRecipe &recipe) {
    GenerationRequest request;
    request.render.glyphFont = fontFromFile(recipe.fontPath);
    request.render.glyphFont.setPointSizeF(recipe.pointSize);
    request.render.fontPointSize = recipe.pointSize;
    request.render.glyphWidth = recipe.width;
    request.render.glyphHeight = recipe.height;
    const EncodingChoice choice = encodingForName(recipe.encoding);
    request.codeClass = choice.codeClass;
    request.encodingId = choice.encodingId;
    request.repertoire = {!recipe.customText.isNull(), recipe.customText};
    request.index = recipe.index;
    request.render.bitsPerPixel = recipe.bitsPerPixel;
    return request;
}

// The file, or an empty array when the generator refused it.
inline QByteArray generateFont(const FontRecipe &recipe) {
    return generateFontBytes(requestFor(recipe)).bytes;
}

// 12 x 12 cells at 9 points (12 pixels).
inline FontRecipe twelvePixelRecipe(const QString &encoding,
                                    const QString &customText = QString()) {
    FontRecipe recipe;
    recipe.encoding = encoding;
    recipe.customText = customText;
    recipe.width = 12;
    recipe.height = 12;
    recipe.pointSize = 9;
    return recipe;
}

// The set the text is drawn from.
inline FontRecipe twoLineSetRecipe() {
    return twelvePixelRecipe(QStringLiteral("UNICODE"), QStringLiteral("Ab\u4E2D\u6587"));
}
