#pragma once

#include "render/rendersettings.h"

#include <QFont>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

struct DirectFace;

// The direct path's verdicts on the fallback faces layout draws with, each calibrated the
// first time a render meets the face. A generation's threads share them: a verdict depends
// only on the face and the setup, so which thread meets a face first changes no byte.
class FallbackFaces {
public:
    using Calibration = std::function<std::shared_ptr<const DirectFace>()>;

    // The verdict on the face named by key (null: Qt draws it), calibrated first if needed.
    std::shared_ptr<const DirectFace> verdict(const QString &key, const Calibration &calibrate);

private:
    std::mutex m_lock;
    QHash<QString, std::shared_ptr<const DirectFace>> m_verdicts;
};

// Which way glyphs are drawn. Qt's path draws every glyph with QPainter; the fastest path
// lets FreeType draw a lone glyph at the pen's origin when a calibration has shown that it
// makes Qt's bytes with that glyph's face (the chosen face, or a fallback face), and Qt the
// rest.
enum class RenderPath { Fastest, QtOnly };

// Everything a generation prepares once and its render threads share: the settings, the sized
// font and, when the direct path proved itself, what it needs. Read-only but for the fallback
// faces' verdicts, a memo filled in as layout meets the faces: each verdict is a function of
// the face and the setup alone, so no render depends on which thread computed it, and keeping
// one copy saves every thread a calibration and a FreeType face per fallback face.
struct RenderSetup {
    RenderSettings settings;
    QFont font;                                   // sizedGlyphFont(settings)
    std::shared_ptr<const DirectFace> direct;     // null: every glyph through Qt
    std::shared_ptr<FallbackFaces> fallbackFaces; // null: fallback faces through Qt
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
