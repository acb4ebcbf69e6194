#include "format/filedigest.h"

#include <QFile>
#include <openssl/evp.h>

#include <memory>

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
    QByteArray chunk(1 << 20, Qt::Uninitialized);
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
