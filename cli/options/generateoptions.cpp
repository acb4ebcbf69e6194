#include "cli/options/generateoptions.h"

#include "cli/command/exitstatus.h"
#include "cli/command/textinput.h"
#include "cli/options/stylename.h"
#include "format/encodings.h"
#include "format/fontformat.h"
#include "render/defaultfont.h"
#include "render/facefilecheck.h"
#include "render/fontnames.h"
#include "text/charactersets.h"
#include "text/customtext.h"
#include "text/sourcestrings.h"
#include "text/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPair>
#include <QRawFont>
#include <QRegularExpression>
#include <algorithm>

namespace {

// The sides the parser takes: one more than a file holds, as the cell spin boxes take it.
bool isCellSide(int side) {
    return side >= SettingLimits::kSmallestCellSide && side <= SettingLimits::kLargestCellSide;
}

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

// The names the font database lists now that it did not list before: a family it did not
// have, or a family's name with the foundry of a file that brings a second foundry to it.
QStringList namesAdded(const QStringList &before) {
    QStringList added;
    for (const QString &name : QFontDatabase().families()) {
        if (!before.contains(name))
            added << name;
    }
    return added;
}

// Qt lists a family that more than one foundry makes once per foundry, as "Family [foundry]".
bool namesFamily(const QString &listed, const QString &family) {
    return listed.compare(family, Qt::CaseInsensitive) == 0 ||
           listed.startsWith(family + QStringLiteral(" ["), Qt::CaseInsensitive);
}

// Of the names, the one that draws with the file's own (first) face: the one whose head, name
// and OS/2 tables are the file's. Empty when none is.
QString nameOfFileFace(const QString &path, const QStringList &names) {
    if (names.isEmpty())
        return QString(); // Qt reads the whole file for a raw font: a CJK face's tens of MB
    const QRawFont file(path, 12);
    for (const QString &name : names) {
        const QRawFont face = QRawFont::fromFont(QFont(name));
        const bool same = file.isValid() && face.isValid();
        if (same && face.fontTable("head") == file.fontTable("head") &&
            face.fontTable("name") == file.fontTable("name") &&
            face.fontTable("OS/2") == file.fontTable("OS/2"))
            return name;
    }
    return QString();
}

// The file's families, each under the name that draws with this file's face: with its
// foundry when an installed face of another foundry has the same family name, as Qt then
// lists the family once per foundry ("DejaVu Sans [PfEd]").
Result<QStringList> loadFaceFile(const QString &path) {
    QString problem = fileProblem(path);
    // FreeType reads the file first: Qt must never draw a face that claims absurd sizes (nor,
    // later, a glyph of it that does).
    if (problem.isEmpty())
        problem = faceFileProblem(path);
    QStringList families;
    if (problem.isEmpty()) {
        const QStringList before = QFontDatabase().families();
        const int id = QFontDatabase::addApplicationFont(path);
        families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty())
            problem = QString::fromLatin1(kNotAFontFile);
        const QStringList added = namesAdded(before);
        for (QString &family : families) {
            QStringList withFoundry;
            for (const QString &name : added) {
                if (namesFamily(name, family) && name.size() > family.size())
                    withFoundry << name;
            }
            const QString name = nameOfFileFace(path, withFoundry);
            if (!name.isEmpty())
                family = name;
        }
    }
    if (!problem.isEmpty())
        return Failure(faceFileRefusal(path, problem));
    checkGlyphsBeforeDrawing(path);
    return families;
}

// Installed under that name, with or without a foundry ("DejaVu Sans", "DejaVu Sans [PfEd]"),
// or drawn with a substitute the start-up registered for it. (QFontDatabase::hasFamily misses
// a family that more than one foundry makes, as Qt then lists it once per foundry.)
bool isAvailable(const QString &family) {
    const QString withoutFoundry = family.section(QStringLiteral(" ["), 0, 0);
    const QStringList listed = QFontDatabase().families();
    const bool installed = std::any_of(listed.cbegin(), listed.cend(), [&](const QString &name) {
        return name.compare(family, Qt::CaseInsensitive) == 0 || namesFamily(name, withoutFoundry);
    });
    return installed || !QFont::substitutes(family).isEmpty();
}

} // namespace

Result<QSize> parseCellSize(const QString &text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,9})[xX](\\d{1,9})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (match.hasMatch()) {
        const std::optional<int> width = wholeNumber(match.captured(1));
        const std::optional<int> height = wholeNumber(match.captured(2));
        if (width && height && isCellSide(*width) && isCellSide(*height))
            return QSize(*width, *height);
    }
    // The sides that make a file: 256 passes the parse only to be refused as the window
    // refuses it.
    return kCellSideOption.refusal(text);
}

Result<double> parsePointSize(const QString &text) {
    const Result<double> points = kPointSizeOption.parse(text);
    if (!points)
        return points;
    // The spin box keeps its value at its decimals by printing and reading it back.
    return QString::number(points.value(), 'f', SettingLimits::kPointSizeDecimals).toDouble();
}

Result<int> parseDotsPerInch(const QString &text) {
    return kDotsPerInchOption.parse(text);
}

Result<int> parseThreadCount(const QString &text) {
    return kThreadCountOption.parse(text);
}

Result<int> parseShiftUp(const QString &text) {
    return kShiftOption.parse(text);
}

Result<FontFormat::IndexForm> parseIndexForm(const QString &text) {
    const QString form = text.toLower();
    if (form == QLatin1String("dense"))
        return FontFormat::IndexForm::Dense;
    if (form == QLatin1String("sparse"))
        return FontFormat::IndexForm::Sparse;
    return Failure(QStringLiteral("invalid index '%1': expected dense or sparse").arg(text));
}

Result<int> parseBitsPerPixel(const QString &text) {
    const std::optional<int> bits = wholeNumber(text);
    if (bits && FontFormat::isKnownDepth(*bits))
        return *bits;
    return Failure(QStringLiteral("invalid bits per pixel '%1': expected 1, 2 or 4").arg(text));
}

Result<QString> parseEncodingName(const QString &text) {
    // Upper case, without the separators that spellings differ by.
    const auto squeezed = [](const QString &name) {
        return name.toUpper().remove(QRegularExpression(QStringLiteral("[-_ ]")));
    };
    const QString typed = squeezed(text);
    const QStringList names = encodingNames();
    for (const QString &name : names) {
        if (squeezed(name) == typed)
            return name;
    }
    static const QList<QPair<QString, QString>> otherSpellings{
        {QStringLiteral("SHIFTJIS"), QStringLiteral("SJIS")},
        {QStringLiteral("USASCII"), QStringLiteral("ASCII")},
    };
    for (const auto &spelling : otherSpellings) {
        if (spelling.first == typed)
            return spelling.second;
    }
    return Failure(QStringLiteral("unknown encoding '%1' (choose one of %2)")
                       .arg(text, names.join(QStringLiteral(", "))));
}

Result<void> checkSetNames(const QStringList &names) {
    const QStringList known = characterSetNames();
    for (const QString &name : names) {
        if (!known.contains(name))
            return Failure(QStringLiteral("unknown set '%1' (choose one of %2)")
                               .arg(name, known.join(QStringLiteral(", "))));
    }
    return {};
}

Result<ChosenFont> chooseFont(const GenerateOptions &options) {
    ChosenFont choice;
    QString family = options.fontFamily.isEmpty() ? defaultFontFamily() : options.fontFamily;
    QStringList givenFamilies; // every family of the given files, for --no-host-fonts
    if (options.fontFile) {
        const Result<QStringList> loaded = loadFaceFile(*options.fontFile);
        if (!loaded)
            return loaded.failure();
        if (options.fontFamily.isEmpty())
            family = loaded->first();
        // --font naming the file's family without its foundry means the file's face.
        for (const QString &name : loaded.value()) {
            if (namesFamily(name, options.fontFamily))
                family = name;
        }
        givenFamilies << loaded.value();
    }
    // Any name fontconfig knows for the family, in any language, is the family.
    if (!options.fontFamily.isEmpty() && !givenFamilies.contains(family))
        family = listedFamilyName(family);
    QStringList fallbackFamilies;
    for (const QString &path : options.fallbackFontFiles) {
        const Result<QStringList> loaded = loadFaceFile(path);
        if (!loaded)
            return loaded.failure();
        fallbackFamilies << loaded->first();
        givenFamilies << loaded.value();
    }
    if (options.noHostFonts && !givenFamilies.contains(family))
        return Failure(QStringLiteral("--no-host-fonts draws only the given files' faces, and "
                                      "'%1' is none of their families (%2)")
                           .arg(family, givenFamilies.join(QStringLiteral(", "))));
    const Result<QString> style = chooseStyle(family, options.styleName);
    if (!style)
        return style.failure();
    // A family or style named is drawn as the font dialog's choice of it draws.
    const bool named =
        options.fontFile || !options.fontFamily.isEmpty() || !options.styleName.isEmpty();
    choice.font = named ? familyStyleFont(family, style.value()) : startGlyphFont(family);
    // Qt tries a font's further families, in order, before the faces fontconfig suggests.
    if (!fallbackFamilies.isEmpty())
        choice.font.setFamilies(QStringList{family} + fallbackFamilies);
    if (!isAvailable(family)) {
        choice.missingFamily = family;
        choice.substitute = QFontInfo(choice.font).family();
        choice.warning = QStringLiteral("font family '%1' is not installed; drawing with '%2'")
                             .arg(family, choice.substitute);
    }
    return choice;
}

Result<Repertoire> chooseRepertoire(const GenerateOptions &options) {
    QString text;
    if (options.text) {
        text = *options.text;
    } else if (options.textFile) {
        Result<QString> file = readTextInput(*options.textFile);
        if (!file)
            return file.failure();
        text = std::move(file).value();
    }
    for (const QString &file : options.stringsFrom) {
        const SourceStrings strings = readSourceStrings(file);
        if (!strings.ok())
            return Failure(strings.error);
        text += charactersOfStrings(strings.strings);
    }
    for (const QString &name : options.setNames)
        text += characterSet(name).characters;
    if (options.text || options.textFile || !options.stringsFrom.isEmpty() ||
        !options.setNames.isEmpty())
        return Repertoire{true, asCustomBoxText(std::move(text))};
    return Repertoire();
}

GenerationSettings settingsFromOptions(const GenerateOptions &options, const QFont &font) {
    GenerationSettings settings;
    const EncodingChoice encoding = encodingForName(options.encodingName);
    settings.codeClass = encoding.codeClass;
    settings.encodingId = encoding.encodingId;
    // --size 0 draws at the font's own size, as the window's first drawing at 0 does.
    settings.fontPointSize = pointSizeDrawn(options.pointSize, font);
    settings.glyphWidth = options.cellWidth;
    settings.glyphHeight = options.cellHeight;
    settings.dotsPerInch = options.dotsPerInch;
    settings.shiftUp = options.shiftUp;
    settings.bitsPerPixel = options.bitsPerPixel;
    settings.index = options.index;
    settings.glyphFont = font;
    return settings;
}
