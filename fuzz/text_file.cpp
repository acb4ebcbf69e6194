// Text file decoding and the collection of a custom set's members on arbitrary bytes.

#include "format/customset.h"
#include "text/codeconversion.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const QString text = decodeText(bytes);
    const QList<int> chars = collectCustomChars(text);
    for (int unit : chars)
        if (unit < 0 || unit > 0xFFFF || chars.count(unit) != 1)
            std::abort();
    // The codes of the members in one encoding, chosen by the first byte.
    const QList<int> codes = makeCustomCodes(data[0] % 5, chars);
    if (codes.size() != chars.size())
        std::abort();
    return 0;
}
