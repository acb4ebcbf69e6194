#pragma once

#include "render/rendersettings.h"

#include <QList>

// What the settings can hold: the window's controls and the command line accept the same.
namespace SettingLimits {
constexpr int kSmallestCellSide = 10;
constexpr int kLargestCellSide = 256;
// A cell side is stored in one header byte: a larger cell can be previewed, not generated.
constexpr int kLargestStoredCellSide = 255;
constexpr double kLargestPointSize = 255.99;
constexpr int kPointSizeDecimals = 2;
} // namespace SettingLimits

// The parameters of one font generation and its running state. The render settings
// (font, point size, cell, resolution) are the base; the rest goes into the header or is
// the builders' bookkeeping, which they do from what each rendered glyph returns.
struct GenerationSettings : RenderSettings {
    int checksum = 0;
    int dataLength = 0;
    int codeClass = 0;
    int encodingId = 0;
    int headerConst17 = 128;
    int headerConst18 = 0;
    int bitsPerPixel = 4;
    int headerConst22 = 1;
    int glyphCount = 0;
    int nextOffset = 0;
    int glyphAdvance = 0;
    QList<int> customChars;
    QList<int> customCodes;
};
