#pragma once

#include "fontfile/generationsettings.h"

#include <QByteArray>
#include <QString>
#include <functional>

// What goes into a font file: the code space of settings.encodingId, or the distinct
// characters of a custom text (as the custom text box's plain text holds them).
struct Repertoire {
    bool custom = false;
    QString customText;
};

struct FontFileResult {
    QByteArray bytes;
    QString error; // the notice to show; empty on success
    bool ok() const { return error.isEmpty(); }
};

// Called now and then during rendering with the glyphs done and the glyphs to render.
using ProgressCallback = std::function<void(int done, int total)>;

// Why a generation must be refused before anything is rendered, or an empty string: a
// custom set with ASCII, a cell too large for its header byte, offsets beyond 28 bits.
QString checkGeneration(const GenerationSettings &settings, const Repertoire &repertoire);

// The whole font file: header, body, length, glyph count, checksum. Refuses as
// checkGeneration does. Updates the running state of settings as a generation does.
// The window, the command line, the tests and the benchmarks all make files through this.
FontFileResult buildFontFile(GenerationSettings &settings, const Repertoire &repertoire,
                             const ProgressCallback &progress = {});
