#include "cli/filedigest.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

QString fileSha256(const QString &path) {
    // A FIFO would wait for a writer.
    if (!QFileInfo(path).isFile())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

QString textsSha256(const QStringList &texts) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &text : texts) {
        hash.addData(text.toUtf8());
        hash.addData("", 1);
    }
    return QString::fromLatin1(hash.result().toHex());
}
