#include "cli/generateoptions.h"

#include "cli/exitstatus.h"
#include "format/encodings.h"
#include "render/defaultfont.h"
#include "text/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTextDocument>

namespace {

using SettingLimits::kLargestCellSide;
using SettingLimits::kLargestPointSize;
using SettingLimits::kPointSizeDecimals;
using SettingLimits::kSmallestCellSide;
constexpr int kLowestDotsPerInch = 1;
constexpr int kHighestDotsPerInch = 2400;
constexpr int kMostRenderThreads = 256;

bool isCellSide(int side) {
    return side >= kSmallestCellSide && side <= kLargestCellSide;
}

struct LoadedFamilies {
    QStringList families;
    QString error;
};

// Why a file cannot be a font before the font library is asked: it is not a regular file
// (checked before opening, which would wait on a FIFO), cannot be opened or is empty.
QString fileProblem(const QString &path) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return QStringLiteral("not a regular file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    if (file.size() == 0)
        return QStringLiteral("the file is empty");
    return QString();
}

LoadedFamilies loadFaceFile(const QString &path) {
    QString problem = fileProblem(path);
    QStringList families;
    if (problem.isEmpty()) {
        const int id = QFontDatabase::addApplicationFont(path);
        families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty())
            problem = QStringLiteral("not a font file that can be loaded (TTF, OTF or TTC)");
    }
    if (!problem.isEmpty())
        return {{}, QStringLiteral("cannot load font file '%1': %2").arg(path, problem)};
    return {families, QString()};
}

// Installed under that name, or drawn with a substitute the start-up registered for it.
bool isAvailable(const QString &family) {
    return QFontDatabase().hasFamily(family) || !QFont::substitutes(family).isEmpty();
}

} // namespace

CellSizeValue parseCellSize(const QString &text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,9})[xX](\\d{1,9})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    CellSizeValue cell;
    if (match.hasMatch()) {
        cell.width = match.captured(1).toInt();
        cell.height = match.captured(2).toInt();
        if (isCellSide(cell.width) && isCellSide(cell.height))
            return cell;
    }
    cell.error = QStringLiteral("invalid cell '%1': expected WxH with each side from %2 to %3")
                     .arg(text)
                     .arg(kSmallestCellSide)
                     .arg(kLargestCellSide);
    return cell;
}

PointSizeValue parsePointSize(const QString &text) {
    bool ok = false;
    const double points = text.toDouble(&ok);
    // Written so that NaN fails the range too.
    if (ok && points >= 0 && points <= kLargestPointSize) {
        // The spin box keeps its value at its decimals by printing and reading it back.
        return {QString::number(points, 'f', kPointSizeDecimals).toDouble(), QString()};
    }
    return {0, QStringLiteral("invalid size '%1': expected points from 0 to %2")
                   .arg(text)
                   .arg(kLargestPointSize)};
}

DotsPerInchValue parseDotsPerInch(const QString &text) {
    bool ok = false;
    const int dotsPerInch = text.toInt(&ok);
    if (ok && dotsPerInch >= kLowestDotsPerInch && dotsPerInch <= kHighestDotsPerInch)
        return {dotsPerInch, QString()};
    return {0, QStringLiteral("invalid dpi '%1': expected a whole number from %2 to %3")
                   .arg(text)
                   .arg(kLowestDotsPerInch)
                   .arg(kHighestDotsPerInch)};
}

ThreadCountValue parseThreadCount(const QString &text) {
    bool ok = false;
    const int threads = text.toInt(&ok);
    if (ok && threads >= 1 && threads <= kMostRenderThreads)
        return {threads, QString()};
    return {0, QStringLiteral("invalid thread count '%1': expected a whole number from 1 to %2")
                   .arg(text)
                   .arg(kMostRenderThreads)};
}

QString checkEncodingName(const QString &name) {
    const QStringList names = encodingNames();
    if (names.contains(name))
        return QString();
    return QStringLiteral("unknown encoding '%1' (choose one of %2)")
        .arg(name, names.join(QStringLiteral(", ")));
}

FontChoice chooseFont(const GenerateOptions &options) {
    FontChoice choice;
    QString family = options.fontFamily.isEmpty() ? defaultFontFamily() : options.fontFamily;
    if (options.fontFile) {
        const LoadedFamilies loaded = loadFaceFile(*options.fontFile);
        if (!loaded.error.isEmpty()) {
            choice.error = loaded.error;
            return choice;
        }
        if (options.fontFamily.isEmpty())
            family = loaded.families.first();
    }
    // A family or style named is drawn as the font dialog's choice of it draws.
    const bool named =
        options.fontFile || !options.fontFamily.isEmpty() || !options.styleName.isEmpty();
    choice.font = named ? familyStyleFont(family, options.styleName) : startGlyphFont(family);
    if (!isAvailable(family)) {
        choice.warning = QStringLiteral("font family '%1' is not installed; drawing with '%2'")
                             .arg(family, QFontInfo(choice.font).family());
    }
    return choice;
}

QString asCustomBoxText(const QString &text) {
    QTextDocument document;
    document.setPlainText(text);
    return document.toPlainText();
}

RepertoireChoice chooseRepertoire(const GenerateOptions &options) {
    RepertoireChoice choice;
    if (options.text) {
        choice.repertoire = {true, asCustomBoxText(*options.text)};
    } else if (options.textFile) {
        const TextFileResult file = readTextFile(*options.textFile);
        if (!file.ok()) {
            choice.error = cannotReadTextFile(*options.textFile, file.reason);
            return choice;
        }
        choice.repertoire = {true, asCustomBoxText(file.text)};
    }
    return choice;
}

GenerationSettings settingsFromOptions(const GenerateOptions &options, const QFont &font) {
    GenerationSettings settings;
    const EncodingChoice encoding = encodingForName(options.encodingName);
    settings.codeClass = encoding.codeClass;
    settings.encodingId = encoding.encodingId;
    settings.fontPointSize = options.pointSize;
    settings.glyphWidth = options.cellWidth;
    settings.glyphHeight = options.cellHeight;
    settings.dotsPerInch = options.dotsPerInch;
    settings.glyphFont = font;
    return settings;
}
