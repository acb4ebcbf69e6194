#include "cli/generate/fonts.h"

#include "cli/command/exitstatus.h"
#include "cli/options/generateoptions.h"
#include "fontfile/generationplan.h"
#include "format/encodings.h"
#include "render/defaultfont.h"
#include "render/facecoverage.h"
#include "text/characterkinds.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QString kEncoding = QStringLiteral("encoding");
const QString kText = QStringLiteral("text");
const QString kTextFile = QStringLiteral("text-file");
const QString kSet = QStringLiteral("set");

struct Coverage {
    InstalledFamily installed;
    int covered = 0;
};

// The repertoire's characters that a face is expected to draw with ink, each once, less the
// characters that are invisible by design: a code space's characters (not the units that
// stand for no character), or a custom text's characters as typed (one beyond the BMP is
// one character, though a file holds it as two units).
QVector<uint> charactersToCover(const GenerateOptions &options, const Repertoire &repertoire) {
    QVector<uint> characters;
    if (repertoire.custom) {
        QSet<uint> seen;
        for (const uint character : repertoire.customText.toUcs4()) {
            if (QChar::isSurrogate(character) || isInvisibleByDesign(int(character)) ||
                seen.contains(character))
                continue;
            seen.insert(character);
            characters.append(character);
        }
        return characters;
    }
    GenerationRequest request;
    const EncodingChoice encoding = encodingForName(options.encodingName);
    request.codeClass = encoding.codeClass;
    request.encodingId = encoding.encodingId;
    request.repertoire = repertoire;
    std::vector<bool> seen(0x10000, false);
    for (const PlannedGlyph &glyph : planGeneration(request).glyphs) {
        if (seen[size_t(glyph.unit)] || !glyph.isCharacter || isInvisibleByDesign(glyph.unit) ||
            QChar::isSurrogate(uint(glyph.unit)))
            continue;
        seen[size_t(glyph.unit)] = true;
        characters.append(uint(glyph.unit));
    }
    return characters;
}

QString familyLine(const InstalledFamily &family) {
    return QStringLiteral("%1: %2").arg(family.family, family.styles.join(QStringLiteral(", ")));
}

// "7445/7445 100.0%", the count right-aligned to the total's width; the share is rounded
// down, so that 100.0% means every character.
QString coverageColumn(int covered, int total) {
    const int width = QString::number(total).size();
    QString column = QStringLiteral("%1/%2").arg(covered, width).arg(total);
    if (total > 0) {
        const double share = std::floor(1000.0 * covered / total) / 10;
        column += QStringLiteral(" %1%").arg(share, 5, 'f', 1);
    }
    return column;
}

QString repertoireName(const GenerateOptions &options) {
    QStringList parts;
    if (options.text)
        parts << QStringLiteral("the text");
    if (options.textFile)
        parts << QStringLiteral("'%1'").arg(*options.textFile);
    parts << options.setNames;
    return parts.isEmpty() ? options.encodingName : parts.join(QStringLiteral(", "));
}

void printCoverage(QTextStream &out, const GenerateOptions &options,
                   const QVector<uint> &characters) {
    std::vector<Coverage> families;
    for (const InstalledFamily &family : installedFamilies())
        families.push_back({family, familyCoverage(family.family, characters)});
    std::stable_sort(families.begin(), families.end(),
                     [](const Coverage &a, const Coverage &b) { return a.covered > b.covered; });
    out << characters.size() << " characters of " << repertoireName(options)
        << "; how many each family's own face has, best first:\n";
    for (const Coverage &family : families)
        out << coverageColumn(family.covered, characters.size()) << "  "
            << familyLine(family.installed) << '\n';
}

// Only the repertoire's fields are used: encodingName, text, textFile.
struct FontsValues {
    GenerateOptions repertoire;
    bool encodingGiven = false;
};

int runFonts(const FontsValues &values, CommandStreams &streams) {
    const Result<Repertoire> repertoire = chooseRepertoire(values.repertoire);
    if (!repertoire)
        return failWith(streams.err, repertoire.reason());
    streams.out << defaultFontFamily() << " (the default family) is drawn with "
                << resolvedFamily(defaultFontFamily()) << '\n';
    if (values.encodingGiven || repertoire->custom) {
        printCoverage(streams.out, values.repertoire,
                      charactersToCover(values.repertoire, repertoire.value()));
        return ExitStatus::kSuccess;
    }
    for (const InstalledFamily &family : installedFamilies())
        streams.out << familyLine(family) << '\n';
    return ExitStatus::kSuccess;
}

CommandRun readFonts(const CommandArguments &arguments) {
    if (!arguments.positional().isEmpty())
        return usageErrorOf(
            QStringLiteral("unexpected argument '%1'").arg(arguments.positional().first()));
    if (arguments.isSet(kText) && arguments.isSet(kTextFile))
        return usageErrorOf(QStringLiteral("--text and --text-file cannot be used together"));
    const bool custom =
        arguments.isSet(kText) || arguments.isSet(kTextFile) || arguments.isSet(kSet);
    if (custom && arguments.isSet(kEncoding))
        return usageErrorOf(
            QStringLiteral("--encoding cannot be used with --text, --text-file or --set"));
    FontsValues values;
    values.encodingGiven = arguments.isSet(kEncoding);
    if (const Result<void> encoding =
            arguments.read(kEncoding, parseEncodingName, values.repertoire.encodingName);
        !encoding)
        return usageErrorOf(encoding.reason());
    values.repertoire.text = arguments.optionalValue(kText);
    values.repertoire.textFile = arguments.optionalValue(kTextFile);
    values.repertoire.setNames = arguments.values(kSet);
    if (const Result<void> sets = checkSetNames(values.repertoire.setNames); !sets)
        return usageErrorOf(sets.reason());
    // A custom set's characters do not depend on the encoding.
    if (custom)
        values.repertoire.encodingName = QStringLiteral("UNICODE");
    return runOf([values](CommandStreams &streams) { return runFonts(values, streams); });
}

} // namespace

Command fontsCommand() {
    Command command;
    command.name = QStringLiteral("fonts");
    command.summary =
        QStringLiteral("List font families and how much of a repertoire each covers.");
    command.usage =
        QStringLiteral("[--encoding NAME | [--text TEXT | --text-file PATH] [--set NAME]...]");
    command.description =
        QStringLiteral("Lists the installed font families with their style names, and what "
                       "the default family %1 is drawn with on this host. Given a repertoire, "
                       "also shows for each family how many of its characters the family's "
                       "own face has (without falling back to other faces), best first.")
            .arg(defaultFontFamily());
    command.options = {
        {kEncoding,
         QStringLiteral("The characters of ASCII, GB2312, GBK, SJIS (Shift_JIS) or UNICODE, "
                        "the name in any case."),
         QStringLiteral("NAME")},
        {kText, QStringLiteral("The distinct characters of TEXT."), QStringLiteral("TEXT")},
        {kTextFile,
         QStringLiteral("The distinct characters of a text file (UTF-8 when valid, else GBK)."),
         QStringLiteral("PATH")},
        {kSet,
         QStringLiteral("The characters of a named set (see the sets command), with those of "
                        "--text or --text-file; may be given more than once."),
         QStringLiteral("NAME")},
    };
    command.read = readFonts;
    return command;
}
