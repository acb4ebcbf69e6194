/*
 * Turns a command's positional arguments into one parsed font and puts what is wrong with it into
 * words. readFontInput hands back a font with problems as long as its magic is right, so a caller
 * can still describe it, while readValidFont builds on it and refuses a font with any problem.
 * Failures travel as reasons in a Result until readValidFont prints them.
 */
#include "cli/read/readinput.h"

#include "cli/command/exitstatus.h"
#include "format/fontfileload.h"

#include <QStringList>
#include <algorithm>

Command::Rows fileArgument(const QString &description) {
    return {{QStringLiteral("FILE"), description}};
}

Result<QString> takeFontFileArgument(const QStringList &positional) {
    if (positional.isEmpty())
        return Failure(QStringLiteral("no font file given"));
    if (positional.size() > 1)
        return Failure(QStringLiteral("unexpected argument '%1'").arg(positional.at(1)));
    return positional.first();
}

// A file whose magic is wrong is no font file at all: whatever its bytes would say as a
// header is invented, so the commands stop at the magic.
Result<FontReader> readFontInput(const QString &path) {
    Result<QByteArray> file = loadFontFile(path);
    if (!file)
        return Failure(QStringLiteral("cannot read '%1': %2").arg(path, file.reason()));
    FontReader font(std::move(file).value());
    const QList<FontProblem> &problems = font.problems();
    // The reader lists problems instead of failing, so a wrong magic has to be looked for among
    // them.
    const bool foreign =
        std::any_of(problems.cbegin(), problems.cend(), [](const FontProblem &problem) {
            return problem.kind == FontProblemKind::BadMagic;
        });
    if (foreign)
        return Failure(QStringLiteral("'%1' is not a font file: it does not start with \"%2\"")
                           .arg(path, QLatin1String(FontFormat::kMagic)));
    return font;
}

std::optional<FontReader> readValidFont(const QString &path, QTextStream &err) {
    Result<FontReader> input = readFontInput(path);
    if (!input) {
        printErrorLine(err, input.reason());
        return std::nullopt;
    }
    if (!input->isValid()) {
        printProblems(err, input.value());
        return std::nullopt;
    }
    return std::move(input).value();
}

void printProblems(QTextStream &err, const FontReader &font) {
    for (const FontProblem &problem : font.problems())
        printErrorLine(err, describeProblem(problem));
}

int validityStatus(const FontReader &font) {
    return font.isValid() ? ExitStatus::kSuccess : ExitStatus::kFailure;
}

QString describeCharacter(uint character) {
    // Padded to four hex digits and longer where needed: 0xE9 gives U+00E9, 0x1F600 gives U+1F600.
    const QString number =
        QStringLiteral("U+%1").arg(QString::number(character, 16).toUpper(), 4, QLatin1Char('0'));
    // Qt counts a space as printable, so isSpace is asked as well; U+0020 and the line separator
    // U+2028 come out as numbers.
    if (!QChar::isPrint(character) || QChar::isSpace(character))
        return number;
    return QStringLiteral("'%1' %2").arg(QString::fromUcs4(&character, 1), number);
}

QString charactersLine(const QList<uint> &characters, const QString &what) {
    QStringList described;
    for (const uint character : characters)
        described << describeCharacter(character);
    // The two strings go in through one arg call, so a %1 inside either stays as text.
    return QStringLiteral("%1 character(s) %2: %3")
        .arg(characters.size())
        .arg(what, described.join(QStringLiteral(", ")));
}
