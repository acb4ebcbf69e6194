#include "format/fontfileload.h"

#include "fileio/boundedread.h"

FontFileBytes loadFontFile(const QString &fileName) {
    BoundedRead read = readBounded(fileName, kLargestFontFileBytes);
    if (read.tooLarge)
        return {QByteArray(),
                QStringLiteral("larger than %1 bytes, more than any font file can hold")
                    .arg(kLargestFontFileBytes)};
    return {std::move(read.bytes), read.error};
}
