#include "cli/outputpath.h"

#include "cli/generateoptions.h"

#include <QFileInfo>

QString checkOutputIsNotTextFile(const CliOptions &options) {
    if (!options.textFile)
        return QString();
    // Empty for a file that does not exist yet, which cannot be the text file.
    const QString output = QFileInfo(options.outputPath).canonicalFilePath();
    if (output.isEmpty() || output != QFileInfo(*options.textFile).canonicalFilePath())
        return QString();
    return QStringLiteral("the output '%1' is the text file '%2'; writing the font would "
                          "replace the text")
        .arg(options.outputPath, *options.textFile);
}
