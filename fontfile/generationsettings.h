#pragma once

#include "fontfile/generationrequest.h"
#include "render/rendersettings.h"

#include <QList>

// What the settings can hold: the window's controls and the command line accept the same.
namespace SettingLimits {
constexpr int kSmallestCellSide = 10;
// One more than a header byte holds (FontFormat::kLargestCellSide): such a cell can be
// previewed, not generated.
constexpr int kLargestCellSide = 256;
constexpr double kLargestPointSize = 255.99;
constexpr int kPointSizeDecimals = 2;
// The text moves at most a whole cell up or down.
constexpr int kLargestShift = kLargestCellSide;
} // namespace SettingLimits

// The window's record of a generation: the render settings (font, point size, cell,
// resolution) and the header values it captures from its controls, and what the last
// generation left (its length, checksum, glyph count, running offset and last advance, and
// a custom set's members with their codes). A generation itself only reads a request made
// from it; the results are copied back afterwards.
struct GenerationSettings : RenderSettings {
    int checksum = 0;
    int dataLength = 0;
    CodeClass codeClass = SingleByteClass;
    EncodingId encodingId = AsciiEncoding;
    // The header's fixed values under the record's names: the format's constants. The writer
    // writes the constants themselves, so nothing sets these. bitsPerPixel is the render
    // settings' own: a generation chooses its depth.
    int headerConst17 = FontFormat::kConstant17;
    int headerConst18 = FontFormat::kConstant18;
    int headerConst22 = FontFormat::kConstant22;
    FontFormat::IndexForm index = FontFormat::IndexForm::Dense;
    int glyphCount = 0;
    int nextOffset = 0;
    int glyphAdvance = 0;
    QList<int> customChars;
    QList<int> customCodes;
};

// The request of a generation with these settings and repertoire.
GenerationRequest requestFrom(const GenerationSettings &settings, const Repertoire &repertoire);
