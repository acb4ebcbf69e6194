#include "render/fallbackchoice.h"

#include <QRawFont>

// Qt 5.15's own fallback loop (QFontEngineMulti::glyphIndex, the one stringToCMap runs for
// each character) and the engine it picks are private to Qt: read through its private
// headers, for this one question.
#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qrawfont_p.h>

namespace {

// The script layout gives a character standing alone: its own, or Common for the characters
// of every script (and inherited or unknown ones), as Qt's itemization leaves them.
int layoutScript(QChar character) {
    const QChar::Script script = character.script();
    return script <= QChar::Script_Common ? int(QChar::Script_Common) : int(script);
}

} // namespace

FallbackChoice::Choice FallbackChoice::choose(QChar character) const {
    QFontEngine *engine = QFontPrivate::get(m_font)->engineForScript(layoutScript(character));
    if (!engine || engine->type() != QFontEngine::Multi)
        return {};
    auto *multi = static_cast<QFontEngineMulti *>(engine);
    const glyph_t glyph = multi->glyphIndex(character.unicode());
    const int at = int(glyph >> 24);
    if (at == 0 || (glyph & 0xFFFFFF) == 0)
        return {};
    return {multi->engine(at), glyph & 0xFFFFFF};
}

const void *FallbackChoice::faceOf(const QRawFont &face) {
    return face.isValid() ? QRawFontPrivate::get(face)->fontEngine : nullptr;
}
