#include "cli/outputpath.h"

#include "cli/generateoptions.h"

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <vector>

namespace {

// One spelling of the file a path names: its canonical path, or for a name that does not
// exist yet, the canonical path of its folder with the name.
QString fileIdentity(const QString &path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return folder + QLatin1Char('/') + info.fileName();
}

struct NamedFile {
    QString role;    // "output", "text file" ...
    QString content; // what it holds: "font", "text" ...
    QString path;
};

std::vector<NamedFile> outputsOf(const CliOptions &options) {
    std::vector<NamedFile> outputs{{"output", "font", options.outputPath}};
    if (options.reportPath)
        outputs.push_back({"report", "report", *options.reportPath});
    return outputs;
}

std::vector<NamedFile> overwritablesOf(const CliOptions &options) {
    std::vector<NamedFile> files;
    if (options.textFile)
        files.push_back({"text file", "text", *options.textFile});
    if (options.fontFile)
        files.push_back({"font file", "font file", *options.fontFile});
    if (options.reportPath)
        files.push_back({"output", "font", options.outputPath});
    return files;
}

} // namespace

bool isSameFile(const QString &first, const QString &second) {
    return fileIdentity(first) == fileIdentity(second);
}

QString checkOutputPaths(const CliOptions &options) {
    for (const NamedFile &output : outputsOf(options)) {
        for (const NamedFile &other : overwritablesOf(options)) {
            if (other.role == output.role || !isSameFile(output.path, other.path))
                continue;
            return QStringLiteral("the %1 '%2' is the %3 '%4'; writing the %5 would replace the %6")
                .arg(output.role, output.path, other.role, other.path, output.content,
                     other.content);
        }
    }
    return QString();
}
