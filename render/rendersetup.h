#pragma once

#include "render/rendersettings.h"

#include <QFont>
#include <QString>
#include <memory>

struct DirectFace;

// Which way glyphs are drawn. Qt's path draws every glyph with QPainter; the fastest path
// lets FreeType draw a lone glyph at the pen's origin when a calibration has shown that it
// makes Qt's bytes with that glyph's face (the chosen face, or a fallback face), and Qt the
// rest.
enum class RenderPath { Fastest, QtOnly };

// Everything a generation prepares once and its render threads share, read-only: the settings,
// the sized font and, when the direct path proved itself, what it needs.
struct RenderSetup {
    RenderSettings settings;
    QFont font;                               // sizedGlyphFont(settings)
    std::shared_ptr<const DirectFace> direct; // null: every glyph through Qt
    // Whether a fallback face that layout draws with may be drawn directly too. Each rasterizer
    // calibrates such a face itself the first time it meets it: the verdict depends only on
    // the face and the setup, and the threads share nothing they write.
    bool directFallbackFaces = false;
    // Layout gives the sample characters the chosen face's character-map glyphs; when it does
    // not (a language's forms, say), every character is laid out.
    bool layoutKeepsCharacterMap = false;
    // The family the font resolved to, as glyph diagnostics name it: what a substituted
    // family such as the default one is drawn with.
    QString chosenFamily;
};

// Needs a QGuiApplication. With RenderPath::Fastest it draws a fixed sample of the chosen face
// both ways first (a few milliseconds) and keeps the direct path only if every byte matched.
std::shared_ptr<const RenderSetup> prepareRender(const RenderSettings &settings,
                                                 RenderPath path = RenderPath::Fastest);

// Whether the direct path draws the chosen face's characters in this setup.
bool usesDirectPath(const RenderSetup &setup);
