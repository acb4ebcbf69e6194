#include "fileio/boundedread.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 kChunkBytes = 1 << 20;

// A chunk at a time: one read of the limit would reserve the whole limit for a file of a
// few kilobytes.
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

BoundedRead failure(const QString &reason) {
    return {QByteArray(), reason, false};
}

BoundedRead refusedAsTooLarge() {
    return {QByteArray(), QString(), true};
}

} // namespace

BoundedRead readBounded(const QString &fileName, qint64 limit) {
    // In the system's words, as for any other file that cannot be read.
    if (QFileInfo(fileName).isDir())
        return failure(QStringLiteral("Is a directory"));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failure(file.errorString());
    if (!file.isSequential() && file.size() > limit)
        return refusedAsTooLarge();
    QByteArray bytes = readAtMost(file, limit);
    if (file.error() != QFileDevice::NoError)
        return failure(file.errorString());
    if (bytes.size() > limit)
        return refusedAsTooLarge();
    return {std::move(bytes), QString(), false};
}
