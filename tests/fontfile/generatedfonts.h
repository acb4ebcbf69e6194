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

// The file, or an empty array when the generator refused it.
inline QByteArray generateFont(const FontSpec &spec) {
    GenerationSettings settings;
    settings.glyphFont = fontFromFile(spec.fontPath);
    settings.fontPointSize = spec.pointSize;
    settings.glyphWidth = spec.width;
    settings.glyphHeight = spec.height;
    const EncodingChoice choice = encodingForName(spec.encoding);
    settings.codeClass = choice.codeClass;
    settings.encodingId = choice.encodingId;
    Repertoire repertoire;
    repertoire.custom = !spec.customText.isNull();
    repertoire.customText = spec.customText;
    return buildFontFile(settings, repertoire).bytes;
}
