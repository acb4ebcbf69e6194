#pragma once

#include "render/calibration.h"
#include "render/fallbackfaces.h"
#include "render/filedigests.h"
#include "render/glyphlayout.h"
#include "render/rendersettings.h"

#include <QBitArray>
#include <QFont>
#include <QString>
#include <memory>

// Which way glyphs are drawn. Qt's path draws every glyph with QPainter; the fastest path
// lets FreeType draw a lone glyph at the pen's origin when a calibration has shown that it
// makes Qt's bytes with that glyph's face (the chosen face, or a fallback face), and Qt the
// rest.
enum class RenderPath { Fastest, QtOnly };

// The font as a generation prepares it once, shared read-only by its render threads (but
// for the fallback faces' verdicts, a memo filled in as layout meets the faces): the
// settings, the sized font, which characters skip layout and what the direct path needs.
struct PreparedFont {
    RenderSettings settings;
    QFont font; // drawnGlyphFont(settings)
    // The family the font resolved to, as glyph diagnostics name it: what a substituted
    // family such as the default one is drawn with.
    QString chosenFamily;
    CharacterMapShortcut shortcut;
    // Which UTF-16 units the chosen face itself maps to a glyph (a surrogate is no character).
    QBitArray chosenFaceMaps;
    FaceVerdict chosenFace; // the direct path's verdict on it
    FaceReport chosenReport;
    // Calibrated only when the chosen face passed: a font Qt draws synthesised or without
    // antialiasing fails every face's calibration.
    bool calibratesFallbackFaces = false;
    std::shared_ptr<FallbackFaces> fallbackFaces = std::make_shared<FallbackFaces>();
    // The SHA-256s of the faces' files, each hashed from the moment its face is first met.
    FileDigests *fileDigests = &FileDigests::shared();
};

// Needs a QGuiApplication. With RenderPath::Fastest it draws a fixed sample of the chosen face
// both ways first (a few milliseconds) and keeps the direct path only if every byte matched.
std::shared_ptr<const PreparedFont> prepareFont(const RenderSettings &settings,
                                                RenderPath path = RenderPath::Fastest);

// Whether the direct path draws the chosen face's characters. The renderer decides by itself;
// the tests and benchmarks ask which path a face takes.
bool usesDirectPath(const PreparedFont &font);

// The chosen face and every fallback face met so far, and whether the direct path draws each,
// with their files' SHA-256s (waiting for them).
QVector<FaceReport> faceReports(const PreparedFont &font);
