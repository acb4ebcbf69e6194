#include "cli/fonts.h"

#include "cli/exitstatus.h"
#include "cli/generateoptions.h"
#include "fontfile/generationplan.h"
#include "format/encodings.h"
#include "render/defaultfont.h"
#include "render/facecoverage.h"
#include "text/characterkinds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QString kEncoding = QStringLiteral("encoding");
const QString kText = QStringLiteral("text");
const QString kTextFile = QStringLiteral("text-file");

struct Coverage {
    InstalledFamily installed;
    int covered = 0;
};

// The repertoire's characters that a face is expected to draw with ink: the distinct units
// its file would draw, less the units that stand for no character and the characters that
// are invisible by design.
QVector<ushort> charactersToCover(const GenerateOptions &options, const Repertoire &repertoire) {
    GenerationRequest request;
    const EncodingChoice encoding = encodingForName(options.encodingName);
    request.codeClass = encoding.codeClass;
    request.encodingId = encoding.encodingId;
    request.repertoire = repertoire;
    std::vector<bool> seen(0x10000, false);
    QVector<ushort> units;
    for (const PlannedGlyph &glyph : planGeneration(request).glyphs) {
        if (seen[size_t(glyph.unit)] || !glyph.isCharacter || isInvisibleByDesign(glyph.unit))
            continue;
        seen[size_t(glyph.unit)] = true;
        units.append(ushort(glyph.unit));
    }
    return units;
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
    if (options.text)
        return QStringLiteral("the text");
    if (options.textFile)
        return QStringLiteral("'%1'").arg(*options.textFile);
    return options.encodingName;
}

void printCoverage(QTextStream &out, const GenerateOptions &options, const QVector<ushort> &units) {
    std::vector<Coverage> families;
    for (const InstalledFamily &family : installedFamilies())
        families.push_back({family, familyCoverage(family.family, units)});
    std::stable_sort(families.begin(), families.end(),
                     [](const Coverage &a, const Coverage &b) { return a.covered > b.covered; });
    out << units.size() << " characters of " << repertoireName(options)
        << "; how many each family's own face has, best first:\n";
    for (const Coverage &family : families)
        out << coverageColumn(family.covered, units.size()) << "  " << familyLine(family.installed)
            << '\n';
}

// Only the repertoire's fields are used: encodingName, text, textFile.
struct FontsValues {
    GenerateOptions repertoire;
    bool encodingGiven = false;
};

int runFonts(const FontsValues &values, CommandStreams &streams) {
    const RepertoireChoice repertoire = chooseRepertoire(values.repertoire);
    if (!repertoire.error.isEmpty())
        return failWith(streams.err, repertoire.error);
    streams.out << defaultFontFamily() << " (the default family) is drawn with "
                << resolvedFamily(defaultFontFamily()) << '\n';
    if (values.encodingGiven || repertoire.repertoire.custom) {
        printCoverage(streams.out, values.repertoire,
                      charactersToCover(values.repertoire, repertoire.repertoire));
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
    const int repertoires = int(arguments.isSet(kEncoding)) + int(arguments.isSet(kText)) +
                            int(arguments.isSet(kTextFile));
    if (repertoires > 1)
        return usageErrorOf(
            QStringLiteral("--encoding, --text and --text-file cannot be used together"));
    FontsValues values;
    values.encodingGiven = arguments.isSet(kEncoding);
    if (values.encodingGiven) {
        values.repertoire.encodingName = arguments.value(kEncoding);
        const QString error = checkEncodingName(values.repertoire.encodingName);
        if (!error.isEmpty())
            return usageErrorOf(error);
    }
    values.repertoire.text = arguments.optionalValue(kText);
    values.repertoire.textFile = arguments.optionalValue(kTextFile);
    // A custom set's characters do not depend on the encoding.
    if (values.repertoire.text || values.repertoire.textFile)
        values.repertoire.encodingName = QStringLiteral("UNICODE");
    return runOf([values](CommandStreams &streams) { return runFonts(values, streams); });
}

} // namespace

Command fontsCommand() {
    Command command;
    command.name = QStringLiteral("fonts");
    command.summary =
        QStringLiteral("List font families and how much of a repertoire each covers.");
    command.usage = QStringLiteral("[--encoding NAME | --text TEXT | --text-file PATH]");
    command.description =
        QStringLiteral("Lists the installed font families with their style names, and what "
                       "the default family %1 is drawn with on this host. Given a repertoire, "
                       "also shows for each family how many of its characters the family's "
                       "own face has (without falling back to other faces), best first.")
            .arg(defaultFontFamily());
    command.options = {
        {kEncoding, QStringLiteral("The characters of ASCII, GB2312, GBK, SJIS or UNICODE."),
         QStringLiteral("NAME")},
        {kText, QStringLiteral("The distinct characters of TEXT."), QStringLiteral("TEXT")},
        {kTextFile,
         QStringLiteral("The distinct characters of a text file (UTF-8 when valid, else GBK)."),
         QStringLiteral("PATH")},
    };
    command.read = readFonts;
    return command;
}
