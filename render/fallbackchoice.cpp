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

// Asks fontconfig for the fallback families, as Qt does before it first looks past the
// chosen face; until then the list holds one empty name.
struct FallbackQuery : QFontEngineMulti {
    using QFontEngineMulti::ensureFallbackFamiliesQueried;
};
void queryFallbackFamilies(QFontEngineMulti *multi) {
    if (multi->fallbackFamilyCount() == 1 && multi->fallbackFamilyAt(0).isEmpty())
        (multi->*(&FallbackQuery::ensureFallbackFamiliesQueried))();
}

QFontEngineMulti *multiEngine(const QFont &font, int script) {
    QFontEngine *engine = QFontPrivate::get(font)->engineForScript(script);
    return engine && engine->type() == QFontEngine::Multi ? static_cast<QFontEngineMulti *>(engine)
                                                          : nullptr;
}

} // namespace

int FallbackChoice::scriptOf(QChar character) {
    return layoutScript(character);
}

FallbackChoice::Choice FallbackChoice::choose(QChar character) const {
    QFontEngineMulti *multi = multiEngine(m_font, layoutScript(character));
    if (!multi)
        return {};
    const glyph_t glyph = multi->glyphIndex(character.unicode());
    const int at = int(glyph >> 24);
    if ((glyph & 0xFFFFFF) == 0)
        return {nullptr, 0, true};
    if (at == 0)
        return {};
    return {multi->engine(at), glyph & 0xFFFFFF};
}

int FallbackChoice::slotOf(QChar character, const QRawFont &face) const {
    QFontEngineMulti *multi = multiEngine(m_font, layoutScript(character));
    const void *engine = faceOf(face);
    if (!multi || !engine)
        return -1;
    for (int slot = 0; slot <= multi->fallbackFamilyCount(); ++slot) {
        if (multi->engine(slot) == engine)
            return slot;
    }
    return -1;
}

QRawFont FallbackChoice::faceAt(int script, int slot) const {
    QFontEngineMulti *multi = multiEngine(m_font, script);
    QRawFont face;
    if (!multi || slot < 0)
        return face;
    if (slot > 0)
        queryFallbackFamilies(multi);
    if (slot > multi->fallbackFamilyCount())
        return face;
    multi->ensureEngineAt(slot);
    QRawFontPrivate::get(face)->setFontEngine(multi->engine(slot));
    return face;
}

const void *FallbackChoice::faceOf(const QRawFont &face) {
    return face.isValid() ? QRawFontPrivate::get(face)->fontEngine : nullptr;
}
