#include "render/loneglyphs.h"

#include <QByteArray>
#include <QRawFont>
#include <QVector>

#include <hb-ot.h>
#include <hb.h>

namespace {

// The scripts HarfBuzz shapes with its default shaper and whose characters no feature it
// applies by default changes when they stand alone (the face's own lookups aside). Joining,
// reordering and syllable scripts can choose another glyph than the character map's even
// for one character.
struct ScriptShapedAlone {
    QChar::Script qt;
    hb_script_t harfBuzz;
};
const ScriptShapedAlone kScriptsShapedAlone[] = {
    {QChar::Script_Common, HB_SCRIPT_COMMON},
    {QChar::Script_Latin, HB_SCRIPT_LATIN},
    {QChar::Script_Greek, HB_SCRIPT_GREEK},
    {QChar::Script_Cyrillic, HB_SCRIPT_CYRILLIC},
    {QChar::Script_Armenian, HB_SCRIPT_ARMENIAN},
    {QChar::Script_Georgian, HB_SCRIPT_GEORGIAN},
    {QChar::Script_Han, HB_SCRIPT_HAN},
    {QChar::Script_Hiragana, HB_SCRIPT_HIRAGANA},
    {QChar::Script_Katakana, HB_SCRIPT_KATAKANA},
    {QChar::Script_Bopomofo, HB_SCRIPT_BOPOMOFO},
    {QChar::Script_Hangul, HB_SCRIPT_HANGUL},
    {QChar::Script_Yi, HB_SCRIPT_YI},
    {QChar::Script_Ethiopic, HB_SCRIPT_ETHIOPIC},
    {QChar::Script_Cherokee, HB_SCRIPT_CHEROKEE},
    {QChar::Script_CanadianAboriginal, HB_SCRIPT_CANADIAN_SYLLABICS},
    {QChar::Script_Ogham, HB_SCRIPT_OGHAM},
    {QChar::Script_Runic, HB_SCRIPT_RUNIC},
    {QChar::Script_Braille, HB_SCRIPT_BRAILLE},
    {QChar::Script_Coptic, HB_SCRIPT_COPTIC},
    {QChar::Script_Glagolitic, HB_SCRIPT_GLAGOLITIC},
    {QChar::Script_Vai, HB_SCRIPT_VAI},
    {QChar::Script_Lisu, HB_SCRIPT_LISU},
};

bool isShapedAlone(QChar character) {
    const ushort unit = character.unicode();
    // Conjoining jamo get the Hangul shaper's jamo features; precomposed syllables do not.
    if ((unit >= 0x1100 && unit <= 0x11FF) || (unit >= 0xA960 && unit <= 0xA97F) ||
        (unit >= 0xD7B0 && unit <= 0xD7FF))
        return false;
    // A private-use character has no script of its own: layout shapes it as Common.
    if (character.category() == QChar::Other_PrivateUse)
        return true;
    const QChar::Script script = character.script();
    for (const ScriptShapedAlone &shapedAlone : kScriptsShapedAlone) {
        if (shapedAlone.qt == script)
            return true;
    }
    return false;
}

// HarfBuzz reads the face's tables through Qt's face, as Qt's own shaping does.
hb_blob_t *referenceTable(hb_face_t *, hb_tag_t tag, void *face) {
    const char name[] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag), '\0'};
    auto *bytes = new QByteArray(static_cast<const QRawFont *>(face)->fontTable(name));
    if (bytes->isEmpty()) {
        delete bytes;
        return nullptr;
    }
    return hb_blob_create(bytes->constData(), uint(bytes->size()), HB_MEMORY_MODE_READONLY, bytes,
                          [](void *table) { delete static_cast<QByteArray *>(table); });
}

quint16 readU16(const QByteArray &table, int at) {
    if (at < 0 || at + 2 > table.size())
        return 0;
    return quint16(quint8(table.at(at)) << 8 | quint8(table.at(at + 1)));
}

// The type of each GPOS lookup, an extension lookup's (9) resolved to the type it wraps.
QVector<int> gposLookupTypes(const QRawFont &face) {
    constexpr int kExtension = 9;
    const QByteArray table = face.fontTable("GPOS");
    const int list = readU16(table, 8);
    QVector<int> types(list ? readU16(table, list) : 0);
    for (int i = 0; i < types.size(); ++i) {
        const int lookup = list + readU16(table, list + 2 + 2 * i);
        types[i] = readU16(table, lookup);
        if (types[i] == kExtension && readU16(table, lookup + 4) > 0)
            types[i] = readU16(table, lookup + readU16(table, lookup + 6) + 2);
    }
    return types;
}

// Single adjustment, and contextual positioning, which may apply one to a lone glyph. Pair,
// cursive and mark positioning need a second glyph.
bool movesLoneGlyphs(int gposType) {
    return gposType == 1 || gposType == 7 || gposType == 8 || gposType == 0 || gposType > 9;
}

void addInputGlyphs(hb_face_t *face, hb_tag_t table, hb_codepoint_t lookup, QBitArray &glyphs) {
    hb_set_t *input = hb_set_create();
    hb_ot_layout_lookup_collect_glyphs(face, table, lookup, nullptr, input, nullptr, nullptr);
    for (hb_codepoint_t glyph = HB_SET_VALUE_INVALID; hb_set_next(input, &glyph);) {
        if (glyph < hb_codepoint_t(glyphs.size()))
            glyphs.setBit(int(glyph));
    }
    hb_set_destroy(input);
}

} // namespace

bool isSimpleCharacter(QChar character) {
    switch (character.category()) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
    case QChar::Other_PrivateUse:
        return isShapedAlone(character);
    default:
        return false;
    }
}

ShapedGlyphs glyphsShapingMayChange(const QRawFont &face) {
    ShapedGlyphs shaped;
    if (!face.isValid())
        return shaped;
    if (!face.fontTable("morx").isEmpty() || !face.fontTable("mort").isEmpty() ||
        !face.fontTable("Silf").isEmpty()) {
        shaped.all = true;
        return shaped;
    }
    QRawFont tables = face;
    hb_face_t *hbFace = hb_face_create_for_tables(referenceTable, &tables, nullptr);
    shaped.glyphs.resize(int(hb_face_get_glyph_count(hbFace)));
    const QVector<int> gposTypes = gposLookupTypes(face);
    hb_set_t *lookups = hb_set_create();
    for (const ScriptShapedAlone &script : kScriptsShapedAlone) {
        hb_segment_properties_t properties = HB_SEGMENT_PROPERTIES_DEFAULT;
        properties.direction = HB_DIRECTION_LTR;
        properties.script = script.harfBuzz;
        properties.language = hb_language_get_default();
        hb_shape_plan_t *plan =
            hb_shape_plan_create_cached(hbFace, &properties, nullptr, 0, nullptr);
        hb_set_clear(lookups);
        hb_ot_shape_plan_collect_lookups(plan, HB_OT_TAG_GSUB, lookups);
        for (hb_codepoint_t lookup = HB_SET_VALUE_INVALID; hb_set_next(lookups, &lookup);)
            addInputGlyphs(hbFace, HB_OT_TAG_GSUB, lookup, shaped.glyphs);
        hb_set_clear(lookups);
        hb_ot_shape_plan_collect_lookups(plan, HB_OT_TAG_GPOS, lookups);
        for (hb_codepoint_t lookup = HB_SET_VALUE_INVALID; hb_set_next(lookups, &lookup);) {
            if (movesLoneGlyphs(gposTypes.value(int(lookup))))
                addInputGlyphs(hbFace, HB_OT_TAG_GPOS, lookup, shaped.glyphs);
        }
        hb_shape_plan_destroy(plan);
    }
    hb_set_destroy(lookups);
    hb_face_destroy(hbFace);
    return shaped;
}
