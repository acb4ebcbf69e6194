#include "text/charactersets.h"

#include "text/codeconversion.h"
#include "text/tghlevels.h"

#include <QVector>

namespace {

// A run of characters of the standard's rows of 94 cells: rows firstRow to lastRow.
struct Rows {
    int firstRow;
    int lastRow;
};

// GB2312: row r, cell c is the code (0xA0 + r) * 256 + 0xA0 + c.
int gb2312Code(int row, int cell) {
    return (0xA0 + row) * 256 + 0xA0 + cell;
}

// JIS X 0208 in Shift-JIS: two rows share a lead byte; the odd row takes the trail bytes
// 0x40-0x9E (skipping 0x7F), the even row 0x9F-0xFC.
int shiftJisCode(int row, int cell) {
    const int lead = (row + 1) / 2 + (row <= 62 ? 0x80 : 0xC0);
    const int trail = row % 2 ? cell + 0x3F + (cell >= 64 ? 1 : 0) : cell + 0x9E;
    return lead * 256 + trail;
}

// The ideographs that a codec decodes the rows' codes to, in code order. Cells that the
// standard leaves empty decode to a replacement or private-use character and are left out.
QString ideographsOfRows(const char *codecName, int (*codeOf)(int, int), Rows rows) {
    QVector<int> codes;
    for (int row = rows.firstRow; row <= rows.lastRow; ++row) {
        for (int cell = 1; cell <= 94; ++cell)
            codes.append(codeOf(row, cell));
    }
    QString characters;
    for (int unit : codesToChars(codes, codecName)) {
        const QChar character{ushort(unit)};
        if (character.script() == QChar::Script_Han)
            characters += character;
    }
    return characters;
}

QString codePointRange(uint first, uint last) {
    QString characters;
    for (uint codePoint = first; codePoint <= last; ++codePoint)
        characters += QChar(ushort(codePoint));
    return characters;
}

QString tghLevel(int level) {
    return QString::fromUtf8(tghLevelUtf8(level));
}

QString kana() {
    // Hiragana without the two combining voicing marks (U+3099, U+309A), which have no glyph
    // of their own, then the whole Katakana block.
    return codePointRange(0x3041, 0x3096) + codePointRange(0x309B, 0x309F) +
           codePointRange(0x30A0, 0x30FF);
}

struct SetDefinition {
    const char *name;
    const char *description;
    QString (*characters)();
};

const QVector<SetDefinition> &definitions() {
    static const QVector<SetDefinition> sets = {
        {"gb2312-1", "GB2312 hanzi, level 1 (rows 16-55, the common ones, by pinyin)",
         [] {
             return ideographsOfRows("gb2312", gb2312Code, {16, 55});
         }},
        {"gb2312-2", "GB2312 hanzi, level 2 (rows 56-87, by radical)",
         [] {
             return ideographsOfRows("gb2312", gb2312Code, {56, 87});
         }},
        {"tgh-1", "Table of General Standard Chinese Characters (2013), level 1: the common ones",
         [] { return tghLevel(1); }},
        {"tgh-2", "Table of General Standard Chinese Characters (2013), level 2",
         [] { return tghLevel(2); }},
        {"tgh-3", "Table of General Standard Chinese Characters (2013), level 3: names, terms",
         [] { return tghLevel(3); }},
        {"jis-1", "JIS X 0208 kanji, level 1 (rows 16-47, by reading)",
         [] {
             return ideographsOfRows("Shift-JIS", shiftJisCode, {16, 47});
         }},
        {"jis-2", "JIS X 0208 kanji, level 2 (rows 48-84, by radical)",
         [] {
             return ideographsOfRows("Shift-JIS", shiftJisCode, {48, 84});
         }},
        {"ascii", "Printable ASCII, space to tilde (U+0020-U+007E)",
         [] { return codePointRange(0x20, 0x7E); }},
        {"cjk-punct", "CJK symbols and punctuation (U+3000-U+303F)",
         [] { return codePointRange(0x3000, 0x303F); }},
        {"fullwidth", "Fullwidth ASCII forms (U+FF01-U+FF5E)",
         [] { return codePointRange(0xFF01, 0xFF5E); }},
        {"kana", "Hiragana and katakana (U+3041-U+309F but the combining marks, U+30A0-U+30FF)",
         kana},
    };
    return sets;
}

} // namespace

int CharacterSet::size() const {
    return characters.toUcs4().size();
}

QStringList characterSetNames() {
    QStringList names;
    for (const SetDefinition &set : definitions())
        names << QString::fromLatin1(set.name);
    return names;
}

CharacterSet characterSet(const QString &name) {
    for (const SetDefinition &set : definitions()) {
        if (name == QLatin1String(set.name))
            return {name, QString::fromLatin1(set.description), set.characters()};
    }
    return {};
}
