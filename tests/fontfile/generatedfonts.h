#pragma once

// Font files generated for the reader's tests. Every file is made here, through the
// generator's public entry, so that only this place follows a change of that entry.

#include "fontbytes.h"

#include "fontfile/encodings.h"
#include "fontfile/fontbuilder.h"

#include <QByteArray>
#include <QString>

struct FontSpec {
    QString encoding = QStringLiteral("ASCII");
    int width = 10;
    int height = 10;
    // Not a custom set when null; an empty text is an empty custom set.
    QString customText;
    QString fontPath = umingPath();
    double pointSize = 7.5; // 10 pixels at 96 dpi

    static QString umingPath() {
        return QStringLiteral("/usr/share/fonts/truetype/arphic/uming.ttc");
    }
};

// The request of a spec: its font loaded by path and sized, as a generation is asked for.
inline GenerationRequest requestFor(const FontSpec &spec) {
    GenerationRequest request;
    request.render.glyphFont = fontFromFile(spec.fontPath);
    request.render.glyphFont.setPointSizeF(spec.pointSize);
    request.render.fontPointSize = spec.pointSize;
    request.render.glyphWidth = spec.width;
    request.render.glyphHeight = spec.height;
    const EncodingChoice choice = encodingForName(spec.encoding);
    request.codeClass = choice.codeClass;
    request.encodingId = choice.encodingId;
    request.repertoire = {!spec.customText.isNull(), spec.customText};
    return request;
}

// The file, or an empty array when the generator refused it.
inline QByteArray generateFont(const FontSpec &spec) {
    return generateFontBytes(requestFor(spec)).bytes;
}
