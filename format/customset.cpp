#include "format/customset.h"

#include "format/encodings.h"
#include "format/fontformat.h"
#include "text/codeconversion.h"

#include <QSet>
#include <vector>

namespace {

bool isSurrogate(int character) {
    return character >= 0xD800 && character <= 0xDFFF;
}

// Whether the encoding has a code of its own for the character (of the BMP).
bool isWritable(int character, const char *codecName) {
    if (isSurrogate(character))
        return false;
    return !codecName || !characterBytes(uint(character), codecName).isEmpty();
}

// A one-byte code (b * 256) is ASCII in a GB2312 file when b is; a two-byte one must be
// GB 2312's own.
bool isGb2312Member(int code) {
    return (code & 0xFF) == 0 ? code < 0x8000 : isGb2312Code(code);
}

} // namespace

QList<int> collectCustomChars(const QString &plainText) {
    std::vector<bool> seen(FontFormat::kDoubleByteCodes, false);
    QSet<int> seenOutsideBmp;
    QList<int> chars;
    for (int at = 0; at < plainText.size(); ++at) {
        const QChar unit = plainText.at(at);
        int character = unit.unicode();
        if (unit.isHighSurrogate() && at + 1 < plainText.size() &&
            plainText.at(at + 1).isLowSurrogate()) {
            character = int(QChar::surrogateToUcs4(unit, plainText.at(++at)));
            if (seenOutsideBmp.contains(character))
                continue;
            seenOutsideBmp.insert(character);
        } else {
            if (seen[size_t(character)])
                continue;
            seen[size_t(character)] = true;
        }
        chars.append(character);
    }
    return chars;
}

QList<int> makeCustomCodes(int encodingId, const QList<int> &chars) {
    const char *codecName = codecNameFor(encodingId);
    QList<int> codes;
    codes.reserve(chars.size());
    for (int unit : chars)
        codes.append(codecName ? charToCode(unit, codecName) : unit);
    return codes;
}

CustomSet makeCustomSet(int encodingId, const QString &plainText, int highestCharacter) {
    const char *codecName = codecNameFor(encodingId);
    const int highest = qMin(highestCharacter, FontFormat::kDoubleByteCodes - 1);
    CustomSet set;
    for (int character : collectCustomChars(plainText)) {
        if (character <= highest && isWritable(character, codecName))
            set.chars.append(character);
        else
            set.leftOut.append(character);
    }
    set.codes = makeCustomCodes(encodingId, set.chars);
    if (encodingId == Gb2312Encoding) {
        for (int member = 0; member < set.chars.size(); ++member) {
            if (!isGb2312Member(set.codes.at(member)))
                set.outsideGb2312.append(set.chars.at(member));
        }
    }
    return set;
}
