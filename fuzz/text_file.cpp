// Text file decoding and the collection of a custom set's members on arbitrary bytes.

#include "format/customset.h"
#include "text/codeconversion.h"

#include <QSet>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const QString text = decodeText(bytes);
    const QList<int> chars = collectCustomChars(text);
    for (int character : chars)
        if (character < 0 || character > 0x10FFFF || chars.count(character) != 1)
            std::abort();
    // The set in one encoding, chosen by the first byte: every character is a member or left
    // out, and no two members share a code.
    const CustomSet set = makeCustomSet(data[0] % 5, text);
    if (set.codes.size() != set.chars.size() ||
        set.chars.size() + set.leftOut.size() != chars.size())
        std::abort();
    QSet<int> codes;
    for (int code : set.codes) {
        if (code < 0 || code > 0xFFFF)
            std::abort();
        codes.insert(code);
    }
    if (codes.size() != set.codes.size())
        std::abort();
    return 0;
}
