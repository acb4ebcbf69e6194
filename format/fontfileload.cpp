#include "format/fontfileload.h"

#include "fileio/boundedread.h"

Result<QByteArray> loadFontFile(const QString &fileName) {
    BoundedRead read = readBounded(fileName, kLargestFontFileBytes);
    if (read.tooLarge)
        return Failure(QStringLiteral("larger than %1 bytes, more than any font file can hold")
                           .arg(kLargestFontFileBytes));
    if (!read.ok())
        return Failure(read.error);
    return std::move(read.bytes);
}
