#include "app/commandrecipe.h"

#include "text/codeconversion.h"
#include "text/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace {

// A longer text is easier to keep, read and change in a file of its own.
constexpr int kLongestTextArgument = 80;
// Linux refuses a single argument of more than 32 pages.
constexpr int kLongestArgumentBytes = 128 * 1024 - 1;

bool isShellSafe(QChar character) {
    if (character.unicode() > 0x7F)
        return character.isLetterOrNumber();
    return character.isLetterOrNumber() || QStringLiteral("_@%+=:,./-").contains(character);
}

QString shellQuoted(const QString &word) {
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), isShellSafe))
        return word;
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The shortest decimal form of a point size the window holds to two decimals: 24, 18.5.
QString pointSizeArgument(double pointSize) {
    QString number = QString::number(pointSize, 'f', 2);
    while (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    return number;
}

bool hasLoneSurrogate(const QString &text) {
    for (int at = 0; at < text.size(); ++at) {
        const QChar unit = text.at(at);
        if (unit.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
            ++at;
        else if (unit.isSurrogate())
            return true;
    }
    return false;
}

} // namespace

TextArgument textArgumentFor(const QString &customText) {
    // An argument ends at a zero byte; a lone surrogate has no UTF-8 at all.
    if (customText.contains(QChar(0)) || hasLoneSurrogate(customText))
        return TextArgument::Impossible;
    const bool visible = std::none_of(customText.begin(), customText.end(), [](QChar character) {
        const QChar::Category category = character.category();
        return category == QChar::Other_Control || category == QChar::Other_Format ||
               category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
    });
    if (visible && customText.size() <= kLongestTextArgument)
        return TextArgument::OnCommandLine;
    // A text file loses a leading byte order mark, which an argument keeps; and the command
    // line takes a file of mostly control characters (icons at control codes) for no text.
    const QByteArray utf8 = customText.toUtf8();
    if (decodeText(utf8) == customText && !isMostlyStrayControls(customText))
        return TextArgument::InTextFile;
    return utf8.size() <= kLongestArgumentBytes ? TextArgument::OnCommandLine
                                                : TextArgument::Impossible;
}

QString commandLineProgram(const QString &programFolder, const QString &searchPath) {
    const QString name = QStringLiteral("orvik-font-cli");
    const QFileInfo beside(QDir(programFolder).absoluteFilePath(name));
    if (!beside.isExecutable())
        return name;
    // An empty list would have the search fall back on this process's own PATH.
    const QStringList folders = searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString found =
        folders.isEmpty() ? QString() : QStandardPaths::findExecutable(name, folders);
    if (!found.isEmpty() && QFileInfo(found).canonicalFilePath() == beside.canonicalFilePath())
        return name;
    return QDir::cleanPath(beside.absoluteFilePath());
}

QStringList recipeArguments(const RecipeSettings &settings) {
    QStringList words{settings.program, QStringLiteral("generate")};
    words << QStringLiteral("--encoding") << settings.encodingName;
    words << QStringLiteral("--cell")
          << QStringLiteral("%1x%2").arg(settings.cellWidth).arg(settings.cellHeight);
    words << QStringLiteral("--size") << pointSizeArgument(settings.pointSize);
    if (settings.shiftUp != 0)
        words << QStringLiteral("--shift-up") << QString::number(settings.shiftUp);
    if (settings.bitsPerPixel != 4)
        words << QStringLiteral("--bpp") << QString::number(settings.bitsPerPixel);
    if (settings.sparseIndex)
        words << QStringLiteral("--index") << QStringLiteral("sparse");
    if (!settings.fontFamily.isEmpty())
        words << QStringLiteral("--font") << settings.fontFamily;
    if (!settings.styleName.isEmpty())
        words << QStringLiteral("--style") << settings.styleName;
    if (settings.custom) {
        switch (textArgumentFor(settings.customText)) {
        case TextArgument::OnCommandLine:
            words << QStringLiteral("--text") << settings.customText;
            break;
        case TextArgument::InTextFile:
            words << QStringLiteral("--text-file") << settings.textFileName;
            break;
        case TextArgument::Impossible:
            break;
        }
    }
    words << QStringLiteral("-o") << settings.outputName;
    return words;
}

QString shellCommandLine(const QStringList &words) {
    QStringList quoted;
    for (const QString &word : words)
        quoted << shellQuoted(word);
    return quoted.join(QLatin1Char(' '));
}
