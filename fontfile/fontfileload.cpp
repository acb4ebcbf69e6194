#include "fontfile/fontfileload.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 kChunkBytes = 1 << 20;

FontFileBytes failure(const QString &reason) {
    return {QByteArray(), reason};
}

FontFileBytes tooLarge() {
    return failure(QStringLiteral("larger than %1 bytes, more than any font file can hold")
                       .arg(kLargestFontFileBytes));
}

// At most limit + 1 bytes, a chunk at a time: one read of the limit would reserve the whole
// limit for a file of a few kilobytes.
QByteArray readAtMost(QFile &file, qint64 limit) {
    QByteArray bytes;
    if (!file.isSequential())
        bytes.reserve(int(file.size()));
    QByteArray chunk(int(kChunkBytes), Qt::Uninitialized);
    while (bytes.size() <= limit) {
        const qint64 count = file.read(chunk.data(), chunk.size());
        if (count <= 0)
            break;
        bytes.append(chunk.constData(), int(count));
    }
    return bytes;
}

} // namespace

FontFileBytes loadFontFile(const QString &fileName) {
    // In the system's words, as for any other file that cannot be read.
    if (QFileInfo(fileName).isDir())
        return failure(QStringLiteral("Is a directory"));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failure(file.errorString());
    // A regular file is measured first: a sparse one may be huge and cost nothing to measure.
    if (!file.isSequential() && file.size() > kLargestFontFileBytes)
        return tooLarge();
    const QByteArray bytes = readAtMost(file, kLargestFontFileBytes);
    if (file.error() != QFileDevice::NoError)
        return failure(file.errorString());
    if (bytes.size() > kLargestFontFileBytes)
        return tooLarge();
    return {bytes, QString()};
}
