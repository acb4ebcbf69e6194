#pragma once

#include "format/encodings.h"
#include "format/fontformat.h"
#include "render/rendersettings.h"

#include <QString>

// What goes into a font file: the code space of the encoding, or the distinct characters of
// a custom text (as the custom text box's plain text holds them).
struct Repertoire {
    bool custom = false;
    QString customText;
};

// Everything one generation reads, and nothing it writes: it can be handed to another thread
// while the window goes on with its own settings.
struct GenerationRequest {
    RenderSettings render;
    int codeClass = SingleByteClass;
    int encodingId = AsciiEncoding;
    Repertoire repertoire;
    // The header's fixed values.
    int headerConst17 = 128;
    int headerConst18 = 0;
    int headerConst22 = 1;
    // Bits per pixel are render.bitsPerPixel: drawing depends on them.
    FontFormat::IndexForm index = FontFormat::IndexForm::Dense;
};

// The header a request's file starts with; length, glyph count and checksum come last.
FontHeader headerOf(const GenerationRequest &request);
