#include "render/filedigests.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>

// OpenSSL's digest rather than QCryptographicHash's: it uses the processor's SHA instructions,
// ten times as fast on the tens of megabytes a CJK face's file holds, and a generation hashes
// every face it drew with.
QByteArray fileSha256(const QByteArray &path) {
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          &EVP_MD_CTX_free);
    if (!context || !EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr))
        return QByteArray();
    // Below malloc's threshold for a mapping of its own: a chunk of 1 MiB was mapped, faulted
    // in page by page and unmapped again for each of the tens of files a generation hashes.
    QByteArray chunk(64 << 10, Qt::Uninitialized);
    for (;;) {
        const qint64 length = file.read(chunk.data(), chunk.size());
        if (length < 0)
            return QByteArray();
        if (length == 0)
            break;
        if (!EVP_DigestUpdate(context.get(), chunk.constData(), size_t(length)))
            return QByteArray();
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (!EVP_DigestFinal_ex(context.get(), digest, &digestLength))
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(digest), int(digestLength)).toHex();
}

FileDigests &FileDigests::shared() {
    // OpenSSL starts (reading its configuration) on the first caller's thread, which lives to
    // the process's end, rather than on a hashing thread that ends with its file.
    static const bool started = OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr) == 1;
    Q_UNUSED(started)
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
    // The thread is ours alone: its OpenSSL state goes with it, not after the process's end.
    std::shared_future<QByteArray> digest = std::async(std::launch::async, [path] {
                                                const QByteArray sha256 = fileSha256(path);
                                                OPENSSL_thread_stop();
                                                return sha256;
                                            }).share();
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
