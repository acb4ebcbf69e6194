#include "cli/outputpath.h"

#include "cli/generateoptions.h"

#include <QFileInfo>

bool isSameExistingFile(const QString &first, const QString &second) {
    // Empty for a file that does not exist.
    const QString canonical = QFileInfo(first).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(second).canonicalFilePath();
}

QString checkOutputIsNotTextFile(const CliOptions &options) {
    if (!options.textFile || !isSameExistingFile(options.outputPath, *options.textFile))
        return QString();
    return QStringLiteral("the output '%1' is the text file '%2'; writing the font would "
                          "replace the text")
        .arg(options.outputPath, *options.textFile);
}
