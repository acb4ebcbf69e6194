#include "cli/build/filedigest.h"

#include "render/filedigests.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

QString fileSha256(const QString &path) {
    // A FIFO would wait for a writer.
    if (!QFileInfo(path).isFile())
        return QString();
    // The renderer's digest of face files, uncached: a build hashes the outputs it writes too.
    return QString::fromLatin1(::fileSha256(QFile::encodeName(path)));
}

QString textsSha256(const QStringList &texts) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &text : texts) {
        hash.addData(text.toUtf8());
        hash.addData("", 1);
    }
    return QString::fromLatin1(hash.result().toHex());
}
