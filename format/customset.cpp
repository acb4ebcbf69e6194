#include "format/customset.h"

#include "format/encodings.h"
#include "format/fontformat.h"
#include "text/codeconversion.h"

#include <vector>

QList<int> collectCustomChars(const QString &plainText) {
    std::vector<bool> seen(FontFormat::kDoubleByteCodes, false);
    QList<int> chars;
    for (const QChar character : plainText) {
        const int unit = character.unicode();
        if (seen[size_t(unit)])
            continue;
        seen[size_t(unit)] = true;
        chars.append(unit);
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
