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
    CodeClass codeClass = SingleByteClass;
    EncodingId encodingId = AsciiEncoding;
    Repertoire repertoire;
    // Bits per pixel are render.bitsPerPixel: drawing depends on them. The header's fixed
    // values are the format's own (FontFormat::kConstant17 ...): no request changes them.
    FontFormat::IndexForm index = FontFormat::IndexForm::Dense;
};

// The header a request's file starts with; length, glyph count and checksum come last.
FontHeader headerOf(const GenerationRequest &request);
