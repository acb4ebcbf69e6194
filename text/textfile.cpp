#include "text/textfile.h"

#include "text/codeconversion.h"

#include <QFile>

TextFileResult readTextFile(const QString &fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {QString(), QStringLiteral("Erro ao ler o arquivo!")};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {QString(), QStringLiteral("Erro ao ler o arquivo!")};
    // A file that opened but holds nothing is an empty text, not a null one.
    const QString text = decodeText(bytes);
    return {text.isNull() ? QString(QLatin1String("")) : text, QString()};
}
