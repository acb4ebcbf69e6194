#include "render/filedigests.h"

#include <QCryptographicHash>
#include <QFile>

QByteArray fileSha256(const QByteArray &path) {
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result().toHex();
}

std::shared_future<QByteArray> FileDigests::digestOf(const QByteArray &path) {
    std::lock_guard<std::mutex> lock(m_lock);
    const auto known = m_digests.constFind(path);
    if (known != m_digests.constEnd())
        return known.value();
    std::shared_future<QByteArray> digest =
        std::async(std::launch::async, fileSha256, path).share();
    m_digests.insert(path, digest);
    return digest;
}

void FileDigests::start(const QByteArray &path) {
    if (!path.isEmpty())
        digestOf(path);
}

QByteArray FileDigests::sha256(const QByteArray &path) {
    return path.isEmpty() ? QByteArray() : digestOf(path).get();
}
