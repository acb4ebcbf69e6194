#include "format/unicodemap.h"

#include "device/lvgl/orvik_font_lvgl_base.h"
#include "format/encodings.h"
#include "format/textcomposer.h"
#include "text/codeconversion.h"

#include <QMap>
#include <QVector>

namespace {

// A character of the map and the code render finds for it.
struct UnicodeMapEntry {
    uint character = 0;
    int code = -1;
};

bool draws(const FontReader &font, int code) {
    return code >= 0 && (font.hasGlyph(code) || font.entry(code).kind == SpaceEntry);
}

void appendBigEndian(QByteArray &bytes, quint32 value, int size) {
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
}

// The entries: every code of the file with a glyph or a space is decoded with the tool's codec
// and kept when render finds that character at a code that draws (the code the codec writes,
// which may be another code of the same character: Shift-JIS has a few twice). Empty for a
// UNICODE or ASCII file, whose codes are the characters.
QVector<UnicodeMapEntry> unicodeMapEntries(const FontReader &font) {
    const char *codec = codecNameFor(font.header().encodingId);
    if (!codec || font.header().codeClass != DoubleByteClass)
        return {};
    // A code below 256 is a byte of its own: decoded as that byte alone, as a custom set's
    // byte * 256 is.
    QVector<int> codes, decodable;
    for (int code = 0; code < font.entryCount(); ++code) {
        if (!draws(font, code))
            continue;
        codes.append(code);
        decodable.append(code < 256 ? code << 8 : code);
    }
    const QVector<int> characters = codesToChars(decodable, codec);
    QMap<uint, int> found;
    for (int i = 0; i < codes.size(); ++i) {
        const uint character = uint(characters.at(i));
        if (character == 0 || found.contains(character))
            continue;
        const int code = codeOfCharacter(font, character);
        if (draws(font, code))
            found.insert(character, code);
    }
    QVector<UnicodeMapEntry> entries;
    entries.reserve(found.size());
    for (auto entry = found.cbegin(); entry != found.cend(); ++entry)
        entries.append({entry.key(), entry.value()});
    return entries;
}

} // namespace

QByteArray unicodeMapBytes(const FontReader &font) {
    const QVector<UnicodeMapEntry> entries = unicodeMapEntries(font);
    QByteArray bytes(ORVIK_FONT_MAP_MAGIC, ORVIK_FONT_MAP_MAGIC_SIZE);
    bytes.append(char(ORVIK_FONT_MAP_VERSION));
    bytes.append(char(font.header().encodingId));
    appendBigEndian(bytes, quint32(entries.size()), 4);
    // The checksum as the font stores it, low byte first.
    bytes.append(char(font.header().checksum & 0xFF));
    bytes.append(char(font.header().checksum >> 8));
    bytes.append(2, '\0');
    for (const UnicodeMapEntry &entry : entries) {
        appendBigEndian(bytes, entry.character, 2);
        appendBigEndian(bytes, quint32(entry.code), 2);
    }
    return bytes;
}
