#include "render/filedigests.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

QByteArray fileSha256(const QByteArray &path) {
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result().toHex();
}

FileDigests &FileDigests::shared() {
    static FileDigests digests;
    return digests;
}

std::shared_future<QByteArray> FileDigests::digestOf(const QByteArray &path) {
    const QFileInfo file(QFile::decodeName(path));
    const QByteArray key = path + '\0' + QByteArray::number(file.size()) + '\0' +
                           QByteArray::number(file.lastModified().toMSecsSinceEpoch());
    std::lock_guard<std::mutex> lock(m_lock);
    const auto known = m_digests.constFind(key);
    if (known != m_digests.constEnd())
        return known.value();
    std::shared_future<QByteArray> digest =
        std::async(std::launch::async, fileSha256, path).share();
    m_digests.insert(key, digest);
    return digest;
}

void FileDigests::start(const QByteArray &path) {
    if (!path.isEmpty())
        digestOf(path);
}

QByteArray FileDigests::sha256(const QByteArray &path) {
    return path.isEmpty() ? QByteArray() : digestOf(path).get();
}
