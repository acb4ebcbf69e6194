#include "text/textfile.h"

#include "fileio/boundedread.h"
#include "text/codeconversion.h"

#include <algorithm>

namespace {

TextFileResult failure(const QString &reason) {
    return {QString(), QStringLiteral("Erro ao ler o arquivo!"), reason};
}

} // namespace

int strayControls(const QString &text) {
    return int(std::count_if(text.cbegin(), text.cend(), [](QChar character) {
        return character.category() == QChar::Other_Control &&
               (character.unicode() < '\t' || character.unicode() > '\r');
    }));
}

bool isMostlyStrayControls(const QString &text) {
    return strayControls(text) * 2 > text.size();
}

TextFileResult readTextFile(const QString &fileName) {
    const BoundedRead read = readBounded(fileName, kLargestTextFileBytes);
    if (read.tooLarge) {
        TextFileResult result = failure(QStringLiteral("larger than %1 MiB, too large for a "
                                                       "custom set")
                                            .arg(kLargestTextFileBytes / (1024 * 1024)));
        result.tooLarge = true;
        return result;
    }
    if (!read.ok())
        return failure(read.error);
    // A file that opened but holds nothing is an empty text, not a null one.
    const QString text = decodeText(read.bytes);
    TextFileResult result{text.isNull() ? QString(QLatin1String("")) : text, QString(), QString()};
    result.firstZeroByte = read.bytes.indexOf('\0');
    // Only the GBK reading keeps a zero byte as a character.
    result.cutAtZeroByte = result.firstZeroByte >= 0 && !result.text.contains(QChar(0));
    return result;
}
