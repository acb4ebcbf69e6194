#include "text/textfile.h"

#include "text/codeconversion.h"

#include <QFile>

namespace {

TextFileResult failure(const QString &reason) {
    return {QString(), QStringLiteral("Erro ao ler o arquivo!"), reason};
}

TextFileResult tooLarge() {
    return failure(QStringLiteral("larger than %1 MiB, too large for a custom set")
                       .arg(kLargestTextFileBytes / (1024 * 1024)));
}

} // namespace

TextFileResult readTextFile(const QString &fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failure(file.errorString());
    // A regular file is measured before it is read (a sparse one may be huge and cost
    // nothing to measure); a pipe or a device only as it is read.
    if (!file.isSequential() && file.size() > kLargestTextFileBytes)
        return tooLarge();
    const QByteArray bytes = file.read(kLargestTextFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return failure(file.errorString());
    if (bytes.size() > kLargestTextFileBytes)
        return tooLarge();
    // A file that opened but holds nothing is an empty text, not a null one.
    const QString text = decodeText(bytes);
    return {text.isNull() ? QString(QLatin1String("")) : text, QString(), QString()};
}
