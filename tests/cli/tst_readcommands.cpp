/*
 * Runs the reading commands on generated font files and compares exit status, stdout, stderr and
 * written images with expected values that the tests mostly work out from the same bytes. The
 * start-up step generates two valid fonts, keeps their bytes in memory and writes them to a
 * temporary folder; later tests pass those paths to the commands and use the bytes for what they
 * expect. Damaged, oversized or linked files are added to the same folder by the tests or rows
 * that need them. A checked run carries a mismatch text that must be empty before its other fields
 * are compared. The statuses expected are 0 for success, 1 for a file that is refused or has
 * problems, and 2 for wrong arguments.
 */
#include "cli/clirun.h"
#include "fontfile/generatedfonts.h"
#include "format/damagedfiles.h"
#include "format/twolines.h"

#include "format/fontreader.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// inspect, dump and render, in this process and through the built executable.
class TestReadCommands : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the private slots in the order they are declared, with initTestCase before the
    // rest. A slot named like a test plus _data is not a test itself: it fills the table whose
    // rows the test then fetches one at a time.
    void initTestCase();
    void inspectDescribesAValidFile();
    void inspectJsonIsOneObject();
    void inspectNamesEachProblem_data();
    void inspectNamesEachProblem();
    void dumpShowsTheStoredEntry_data();
    void dumpShowsTheStoredEntry();
    void dumpShowsADamagedFileAsFarAsItCan();
    void renderDrawsTwoLinesPixelForPixel_data();
    void renderDrawsTwoLinesPixelForPixel();
    void renderFindsOneByteCharactersInBothGbkFiles();
    void usageErrors_data();
    void usageErrors();
    void refusals_data();
    void refusals();
    void helpShowsEachCommand_data();
    void helpShowsEachCommand();

private:
    // Only joins the folder and the name; the file need not exist, so it also serves for outputs
    // and for files that must be missing.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Writes bytes to a file of the test's folder and returns its path.
    QString fontFile(const QString &name, const QByteArray &bytes) const;

    // Removed with all its contents when the test object is destroyed, so no test has to clean up
    // its own files.
    QTemporaryDir m_dir;
    QByteArray m_ascii;      // ASCII, 10 x 10
    QByteArray m_unicodeSet; // a UNICODE custom set, 12 x 12
};

namespace {

// Each line of the tool ends with a line feed, so splitting leaves one empty piece at the end:
// "a\nb\n" gives "a", "b", "" and the last is dropped. An empty text also splits into one empty
// piece, which makes last() valid and the result an empty list. Just one piece is dropped, so a
// stray blank line still counts and upsets a comparison of sizes.
QStringList errorLines(const QString &err) {
    QStringList lines = err.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// How each problem's line starts.
QString problemName(FontProblemKind kind) {
    using P = FontProblemKind;
    // There is no default case, so a compiler that checks switches over enumerations can point out
    // a kind added later. Until it has a case here, such a kind gives a null string, and the
    // expected start of its line becomes "orvik-font-cli: : ".
    switch (kind) {
    case P::HeaderTooShort:
        return QStringLiteral("header too short");
    case P::BadMagic:
        return QStringLiteral("magic");
    case P::LengthMismatch:
        return QStringLiteral("length");
    case P::ChecksumMismatch:
        return QStringLiteral("checksum");
    case P::UnknownEncoding:
        return QStringLiteral("encoding");
    case P::EmptyCell:
        return QStringLiteral("cell");
    case P::BadBitsPerPixel:
        return QStringLiteral("bits per pixel");
    case P::IndexOutsideFile:
        return QStringLiteral("index table");
    // Two kinds share one label here, and two more share the one below: the tests tell these
    // problems apart by the row they come from, not by the start of the line.
    case P::SparseTooLong:
    case P::SparseOutOfOrder:
        return QStringLiteral("sparse index");
    case P::GlyphCountMismatch:
    case P::TooManyGlyphs:
        return QStringLiteral("glyph count");
    case P::PartialBitmap:
        return QStringLiteral("glyph data");
    case P::UnknownEntryKind:
        return QStringLiteral("entry kind");
    case P::BadGlyphOffset:
        return QStringLiteral("glyph offset");
    }
    return QString();
}

// Levels as the display shows them: gray = level * 17, each pixel scale x scale.
QImage shown(const QImage &levels, int scale) {
    // The input holds one level of 0 to 15 in each byte. Level 15 becomes 255 and level 8 becomes
    // 136, so the product fits a byte; a level above 15 would wrap in the cast.
    QImage gray(levels.size() * scale, QImage::Format_Grayscale8);
    // Integer division repeats each source pixel: at scale 3, columns 0, 1 and 2 read source
    // column 0 and column 3 reads column 1. Rows are fetched through scanLine because QImage pads
    // them to a multiple of four bytes.
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x)
            gray.scanLine(y)[x] = uchar(levels.constScanLine(y / scale)[x / scale] * 17);
    return gray;
}

// A file that cannot be loaded comes back as a null image, which no drawn image equals. A loaded
// one is converted to 8-bit gray because QImage compares formats too: equal pixels in another PNG
// color type would otherwise count as different.
QImage pngImage(const QString &path) {
    QImage image(path, "PNG");
    return image.isNull() ? image : image.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace

// If a check fails here, Qt Test runs none of the tests, which all depend on these two files. Both
// fonts are put through the reader first, so a generator that makes an invalid font is reported
// here and not as a puzzling failure of some command.
void TestReadCommands::initTestCase() {
    REQUIRE_FACES(HostFaces::uming);
    QVERIFY(m_dir.isValid());
    m_ascii = generateFont(FontRecipe());
    m_unicodeSet = generateFont(twoLineSetRecipe());
    QVERIFY(FontReader(m_ascii).isValid());
    QVERIFY(FontReader(m_unicodeSet).isValid());
    // These two files are shared by the tests below and must keep their bytes. Damaged versions
    // are therefore written under other names, and the expected values taken from m_ascii and
    // m_unicodeSet stay true of the files.
    fontFile(QStringLiteral("ascii.bin"), m_ascii);
    fontFile(QStringLiteral("unicode-set.bin"), m_unicodeSet);
}

QString TestReadCommands::fontFile(const QString &name, const QByteArray &bytes) const {
    writeBytes(path(name), bytes);
    return path(name);
}

// Compares the whole report, so a change of spacing, order or wording shows up as well as a wrong
// number.
void TestReadCommands::inspectDescribesAValidFile() {
    const QString file = path(QStringLiteral("ascii.bin"));
    const CheckedRun run = runBoth({QStringLiteral("inspect"), file});
    QVERIFY2(run.mismatch.isEmpty(), qPrintable(run.mismatch));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    // Worked out here from the bytes, not copied from the report. It has no leading zeros yet; the
    // call below pads it to four digits, so 0xA5 would be shown as 00A5.
    const QString checksum = QString::number(modbusCrc(m_ascii, 8), 16).toUpper();
    // The numbers hang together: the length field is the file size less 8 (6236 - 8 = 6228), and
    // the counts by kind add up to the 256 entries (159 + 1 + 1 + 1 + 94). Another default recipe
    // changes them together. Path and checksum go into one arg call, which replaces all the places
    // at once, so a percent sign in the path is not taken for a placeholder; the checksum fills
    // both of its places.
    QCOMPARE(run.out, QStringLiteral("file:                       %1\n"
                                     "length:                     6236 bytes (length field 6228)\n"
                                     "encoding:                   ASCII (0)\n"
                                     "code class:                 single-byte (0)\n"
                                     "cell:                       10 x 10 pixels\n"
                                     "bits per pixel:             4\n"
                                     "glyph count:                94\n"
                                     "checksum:                   stored 0x%2, computed 0x%2\n"
                                     "entries:                    256\n"
                                     "  kind 0 (none):            159\n"
                                     "  kind 1 (carriage return): 1\n"
                                     "  kind 2 (line feed):       1\n"
                                     "  kind 3 (space):           1\n"
                                     "  kind 15 (glyph):          94\n")
                          .arg(file, checksum.rightJustified(4, QLatin1Char('0'))));
}

// Reads the same facts from the JSON form, this time for a file with 65536 entries and four
// glyphs.
void TestReadCommands::inspectJsonIsOneObject() {
    const QString file = path(QStringLiteral("unicode-set.bin"));
    const CheckedRun run = runBoth({QStringLiteral("inspect"), QStringLiteral("--json"), file});
    QVERIFY2(run.mismatch.isEmpty(), qPrintable(run.mismatch));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    QJsonParseError error;
    // The parser reports an error for anything that follows the first document, so NoError shows
    // that stdout held one JSON document and no further text.
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject object = document.object();
    // Gives -1 for a key that is absent or whose value is not a number, for example "4" in quotes.
    // None of the values expected below is negative, so both cases fail the comparison. JSON
    // numbers are doubles in Qt, hence the 4.0 style.
    const auto integer = [&](const char *key) {
        const QJsonValue value = object.value(QLatin1String(key));
        return value.isDouble() ? value.toDouble() : -1.0;
    };
    QCOMPARE(object.value(QStringLiteral("file")).toString(), file);
    // Compared as a JSON value and not through toBool, so the string "true" or a number would
    // fail.
    QCOMPARE(object.value(QStringLiteral("valid")), QJsonValue(true));
    QCOMPARE(object.value(QStringLiteral("encoding")).toString(), QStringLiteral("UNICODE"));
    QCOMPARE(object.value(QStringLiteral("codeClass")).toString(), QStringLiteral("Unicode"));
    QCOMPARE(integer("encodingId"), 4.0);
    QCOMPARE(integer("codeClassId"), 1.0);
    QCOMPARE(integer("length"), double(m_unicodeSet.size()));
    // The same rule as in the text report: the field counts the file without 8 of its bytes.
    QCOMPARE(integer("lengthField"), double(m_unicodeSet.size() - 8));
    QCOMPARE(integer("cellWidth"), 12.0);
    QCOMPARE(integer("cellHeight"), 12.0);
    QCOMPARE(integer("bitsPerPixel"), 4.0);
    QCOMPARE(integer("glyphCount"), 4.0);
    QCOMPARE(integer("storedChecksum"), double(modbusCrc(m_unicodeSet, 8)));
    QCOMPARE(integer("computedChecksum"), double(modbusCrc(m_unicodeSet, 8)));
    QCOMPARE(integer("entryCount"), 65536.0);
    // The key must be there with an empty array; a missing key gives an undefined value, which is
    // not equal to it.
    QCOMPARE(object.value(QStringLiteral("problems")), QJsonValue(QJsonArray()));
    // Gathered in a map so that the order of the entries in the array does not matter. A kind
    // listed with a count of 0 would still add a key and fail the comparison.
    QMap<int, int> kinds;
    for (const QJsonValue &entry : object.value(QStringLiteral("entries")).toArray())
        kinds[entry[QStringLiteral("kind")].toInt()] = entry[QStringLiteral("count")].toInt();
    // Four glyphs leave 65536 - 4 = 65532 entries of kind 0. The parentheses keep the commas of
    // the map from being read as separators of the macro's arguments.
    QCOMPARE(kinds, (QMap<int, int>{{0, 65536 - 4}, {15, 4}}));
}

// Builds a row for each damaged variant, derived from the ASCII file and from a small GBK custom
// set of two characters, and one more from noise.
void TestReadCommands::inspectNamesEachProblem_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");
    FontRecipe custom;
    custom.encoding = QStringLiteral("GBK");
    custom.customText = QStringLiteral("ab");
    for (const DamagedFile &file : damagedFiles(m_ascii, generateFont(custom))) {
        // The order is kept from the list of problems, since the test compares line i of the
        // output with name i.
        QStringList names;
        for (const FontProblemKind kind : file.problems)
            names << problemName(kind);
        QTest::newRow(file.name) << file.bytes << names;
    }
    // The fixed seed gives the same 3000 bytes in each run, so the list of problems below stays
    // true. As it contains the magic, the test takes its branch for foreign files and does not
    // compare the other four names.
    QByteArray random(3000, '\0');
    QRandomGenerator generator(15);
    for (char &byte : random)
        byte = char(generator.bounded(256));
    QTest::newRow("random bytes") << random
                                  << QStringList{QStringLiteral("magic"), QStringLiteral("length"),
                                                 QStringLiteral("checksum"),
                                                 QStringLiteral("encoding"),
                                                 QStringLiteral("bits per pixel")};
}

// One line a problem on stderr, each named; with --json the same lines in the object. A file
// whose magic is wrong is no font file: every reading command says so in one line, and shows
// nothing of what its bytes would be as a header.
void TestReadCommands::inspectNamesEachProblem() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    // Each row writes the same file name, so the folder holds just the current variant. Its path
    // is part of the expected messages.
    const QString file = fontFile(QStringLiteral("damaged.bin"), bytes);
    if (names.contains(QStringLiteral("magic"))) {
        const QString notAFont = QStringLiteral("orvik-font-cli: '%1' is not a font file: it does "
                                                "not start with \"KVRN_2\"\n")
                                     .arg(file);
        // The --json form is among these: for a foreign file it prints the same line on stderr and
        // no JSON object. The render call names an output, since a missing one would be a usage
        // error with status 2 and would hide the case under test.
        const QList<QStringList> commands{
            {QStringLiteral("inspect"), file},
            {QStringLiteral("inspect"), file, QStringLiteral("--json")},
            {QStringLiteral("dump"), file, QStringLiteral("--code"), QStringLiteral("65")},
            {QStringLiteral("render"), file, QStringLiteral("--text"), QStringLiteral("A"),
             QStringLiteral("-o"), path(QStringLiteral("foreign.png"))}};
        for (const QStringList &command : commands) {
            const CheckedRun run = runBoth(command);
            QVERIFY2(run.mismatch.isEmpty(), qPrintable(run.mismatch));
            QCOMPARE(run.status, 1);
            QCOMPARE(run.out, QString());
            QCOMPARE(run.err, notAFont);
        }
        // The checks below expect a report on stdout and a line for each problem, which a foreign
        // file does not get.
        return;
    }
    const CheckedRun run = runBoth({QStringLiteral("inspect"), file});
    QVERIFY2(run.mismatch.isEmpty(), qPrintable(run.mismatch));
    QCOMPARE(run.status, 1);
    // The report is still printed for a damaged file; the problems go to stderr beside it and turn
    // the status into 1.
    QVERIFY(run.out.startsWith(QStringLiteral("file:")));
    const QStringList lines = errorLines(run.err);
    // Must come before the loop: a failed comparison leaves the test, so names.at(i) is never
    // asked for an index past its end.
    QCOMPARE(lines.size(), names.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QString start = QStringLiteral("orvik-font-cli: %1: ").arg(names.at(i));
        QVERIFY2(lines.at(i).startsWith(start), qPrintable(lines.at(i)));
    }

    const CheckedRun json = runBoth({QStringLiteral("inspect"), file, QStringLiteral("--json")});
    QVERIFY2(json.mismatch.isEmpty(), qPrintable(json.mismatch));
    QCOMPARE(json.status, 1);
    QCOMPARE(json.err, QString());
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    QCOMPARE(object.value(QStringLiteral("valid")), QJsonValue(false));
    QStringList problems;
    // In the JSON object the problems come without the program's name in front. With it added they
    // must equal the stderr lines of the first run, in the same order.
    for (const QJsonValue &problem : object.value(QStringLiteral("problems")).toArray())
        problems << QStringLiteral("orvik-font-cli: ") + problem.toString();
    QCOMPARE(problems, lines);
    // The glyph count appears only when the file has at least 256 bytes: with 255 the key must be
    // absent, and not present with some made-up value.
    QCOMPARE(object.contains(QStringLiteral("glyphCount")), bytes.size() >= 256);
}

// The first two rows write one code in two ways and must give one result. The numeric value stands
// in a column of its own, so that the expected entry does not depend on how the tool reads the
// text.
void TestReadCommands::dumpShowsTheStoredEntry_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("kind");
    QTest::newRow("glyph, decimal") << "65" << 0x41 << "15 (glyph)";
    QTest::newRow("glyph, hexadecimal") << "0x41" << 0x41 << "15 (glyph)";
    QTest::newRow("glyph, upper-case hexadecimal") << "0X7e" << 0x7E << "15 (glyph)";
    QTest::newRow("space") << "0x20" << 0x20 << "3 (space)";
    QTest::newRow("line feed") << "10" << 0x0A << "2 (line feed)";
    // The ASCII file has 256 entries, so 255 is the highest code with one. Its kind is 0, but it
    // is still shown with status 0 and not treated as an error.
    QTest::newRow("no entry, the last code") << "255" << 0xFF << "0 (none)";
}

// The line of the entry as stored, then for a glyph its rows: a 10-pixel row is 5 bytes,
// whose hexadecimal digits are the levels.
void TestReadCommands::dumpShowsTheStoredEntry() {
    QFETCH(QString, code);
    QFETCH(int, value);
    QFETCH(QString, kind);
    const CheckedRun run = runBoth({QStringLiteral("dump"), path(QStringLiteral("ascii.bin")),
                                    QStringLiteral("--code"), code});
    QVERIFY2(run.mismatch.isEmpty(), qPrintable(run.mismatch));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    // The expected entry is read from the bytes in memory by a helper of the tests, so advance,
    // kind and offset do not come from the command being checked.
    const ReadEntry entry = readEntry(m_ascii, 256, value);
    // Pads with zeros on the left and never shortens: hex(0x41, 4) gives "0041", and a number with
    // more digits than asked for keeps them all.
    const auto hex = [](int number, int digits) {
        return QString::number(number, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
    };
    // Each arg call fills the lowest placeholder left. The last call fills %3 and %4 together, so
    // for code 65 the line starts with "code 0x0041: advance " and ends with an offset of seven
    // digits.
    QString expected = QStringLiteral("code 0x%1: advance %2, kind %3, offset 0x%4\n")
                           .arg(hex(value, 4))
                           .arg(entry.advance)
                           .arg(kind, hex(entry.offset, 7));
    // Other kinds have no rows, so their output ends after the first line. A glyph takes 10 rows
    // of 5 bytes, 50 in all, and row 9 starts 45 bytes after its offset. One byte holds two
    // pixels: the digits 0F mean level 0, then level 15. toHex writes small letters, hence
    // toUpper.
    if (entry.kind == 15) {
        for (int row = 0; row < 10; ++row)
            expected +=
                QString::fromLatin1(m_ascii.mid(entry.offset + 5 * row, 5).toHex().toUpper()) +
                QLatin1Char('\n');
    }
    QCOMPARE(run.out, expected);
}

// A wrong checksum alone does not keep dump from showing an entry: stdout is the same as for the
// intact file, while the status and stderr tell of the problem.
void TestReadCommands::dumpShowsADamagedFileAsFarAsItCan() {
    QByteArray bytes = m_ascii;
    // Exclusive or with a mask that is not zero always changes the byte, whatever it held, so the
    // stored checksum no longer fits. The length stays the same and no second problem arises.
    bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 0x11); // the checksum fails
    const QString file = fontFile(QStringLiteral("bad-checksum.bin"), bytes);
    const QStringList arguments{QStringLiteral("dump"), file, QStringLiteral("--code"),
                                QStringLiteral("0x41")};
    const CheckedRun run = runBoth(arguments);
    QVERIFY2(run.mismatch.isEmpty(), qPrintable(run.mismatch));
    QCOMPARE(run.status, 1);
    // The two runs write the code differently, 0x41 and 65, which name the same entry.
    QCOMPARE(run.out, runCli({QStringLiteral("dump"), path(QStringLiteral("ascii.bin")),
                              QStringLiteral("--code"), QStringLiteral("65")})
                          .out);
    QCOMPARE(errorLines(run.err).size(), 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("orvik-font-cli: checksum: ")), qPrintable(run.err));
}

void TestReadCommands::renderDrawsTwoLinesPixelForPixel_data() {
    QTest::addColumn<int>("scale");
    QTest::newRow("as stored") << 1;
    QTest::newRow("scaled 3 times") << 3;
}

// The expected image is put together from the reader's bitmaps and advances.
void TestReadCommands::renderDrawsTwoLinesPixelForPixel() {
    QFETCH(int, scale);
    // Each run gets a file of its own, so an image left by the first cannot pass for the result of
    // the second. For the same reason the two runs are started separately here: their arguments
    // differ.
    const QString inProcess = path(QStringLiteral("in-process.png"));
    const QString executable = path(QStringLiteral("executable.png"));
    // The set holds four glyphs, so the space and the question mark have none and are named in the
    // warning. The carriage return before the line feed is not counted among the missing
    // characters, and the text still makes two lines.
    const QStringList arguments{QStringLiteral("render"),  path(QStringLiteral("unicode-set.bin")),
                                QStringLiteral("--text"),  QStringLiteral("Ab 中\r\n文?b"),
                                QStringLiteral("--scale"), QString::number(scale),
                                QStringLiteral("-o")};
    const CliRun run = runCli(arguments + QStringList{inProcess});
    const ProcessRun process = runExecutable(arguments + QStringList{executable});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("orvik-font-cli: warning: 2 character(s) not in the font "
                                     "file, drawn as gaps: U+0020, '?' U+003F\n"));
    QCOMPARE(process.status, run.status);
    QCOMPARE(process.err, run.err);
    // The reference image is composed at one pixel a level and enlarged afterwards, so both rows
    // check against the same drawing. The comparison covers size as well as pixels.
    const QImage expected = shown(expectedTwoLines(FontReader(m_unicodeSet)), scale);
    QCOMPARE(pngImage(inProcess), expected);
    QCOMPARE(pngImage(executable), expected);
}

// A code-space file keeps ASCII at its byte, a custom set at byte * 256: both are found.
void TestReadCommands::renderFindsOneByteCharactersInBothGbkFiles() {
    const QString text = QStringLiteral("Ab 1中\n文z");
    const QString codeSpace =
        fontFile(QStringLiteral("gbk.bin"), generateFont(twelvePixelRecipe(QStringLiteral("GBK"))));
    const QString customSet =
        fontFile(QStringLiteral("gbk-set.bin"),
                 generateFont(twelvePixelRecipe(QStringLiteral("GBK"), text)));
    QImage images[2];
    // The first file is generated without a text, the second from the very characters drawn, so
    // neither lacks a glyph.
    for (int i = 0; i < 2; ++i) {
        const QString output = path(QStringLiteral("gbk-%1.png").arg(i));
        const ProcessRun run =
            runExecutable({QStringLiteral("render"), i == 0 ? codeSpace : customSet,
                           QStringLiteral("--text"), text, QStringLiteral("-o"), output});
        // An empty stderr matters here: a character that was not found would bring a warning, even
        // if both images showed the same gap.
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        images[i] = pngImage(output);
    }
    // Two null images would be equal, so loading is checked before the comparison.
    QVERIFY(!images[0].isNull());
    QCOMPARE(images[1], images[0]);
    QVERIFY(images[0] != QImage(images[0].size(), QImage::Format_Grayscale8));
    // The top line holds A, b, a space, 1 and 中 side by side: more than a cell and a half.
    QVERIFY(images[0].width() > 18);
}

// The font named in these rows, f.bin, is never created. Status 2 with the message about the
// arguments, and not status 1 for an unreadable file, shows that arguments are judged before a
// font file is opened.
void TestReadCommands::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString file = QStringLiteral("f.bin");
    // Supplies the font and the output, so that a row built with it is wrong in its own options
    // alone.
    const auto render = [&](const QStringList &options) {
        return QStringList{QStringLiteral("render"), file, QStringLiteral("-o"),
                           QStringLiteral("out.png")} +
               options;
    };
    const QString text = QStringLiteral("--text");
    QTest::newRow("inspect without a file")
        << QStringList{QStringLiteral("inspect")} << QStringLiteral("no font file given");
    QTest::newRow("inspect with two files")
        << QStringList{QStringLiteral("inspect"), file, QStringLiteral("g.bin")}
        << QStringLiteral("unexpected argument 'g.bin'");
    QTest::newRow("inspect with an option of render")
        << QStringList{QStringLiteral("inspect"), file, QStringLiteral("--scale"),
                       QStringLiteral("2")}
        << QStringLiteral("unknown option 'scale' for inspect (try 'orvik-font-cli inspect "
                          "--help')");
    // One message serves both mistakes, giving neither option and giving both.
    const QString codeOrChar =
        QStringLiteral("give the entry to show with either --code CODE or --char C");
    QTest::newRow("dump without a code") << QStringList{QStringLiteral("dump"), file} << codeOrChar;
    QTest::newRow("dump with a code and a character")
        << QStringList{QStringLiteral("dump"),   file,
                       QStringLiteral("--code"), QStringLiteral("1"),
                       QStringLiteral("--char"), QStringLiteral("a")}
        << codeOrChar;
    // The third value is the letter e followed by a combining accent. It looks like one character
    // but consists of two code points, so it is refused like "ab".
    for (const char *character : {"", "ab", "e\u0301"})
        QTest::addRow("dump --char '%s'", character)
            << QStringList{QStringLiteral("dump"), file, QStringLiteral("--char"),
                           QString::fromUtf8(character)}
            << QStringLiteral("invalid character '%1': expected one character")
                   .arg(QString::fromUtf8(character));
    const QString invalidCode = QStringLiteral("invalid code '%1': expected a decimal number or "
                                               "0x and hexadecimal digits");
    // In order: nothing, a prefix without digits, two signs, an exponent, a letter past F,
    // hexadecimal digits without the prefix, a number greater than 32 bits can hold, and a leading
    // space. Each one is refused whole; no leading part such as the 1 of "1e3" is accepted.
    for (const char *code : {"", "0x", "-1", "+1", "1e3", "0x1G", "A0", "12345678901", " 7"})
        QTest::addRow("dump --code '%s'", code)
            << QStringList{QStringLiteral("dump"), file, QStringLiteral("--code"),
                           QString::fromLatin1(code)}
            << invalidCode.arg(QString::fromLatin1(code));
    QTest::newRow("dump without a file")
        << QStringList{QStringLiteral("dump"), QStringLiteral("--code"), QStringLiteral("1")}
        << QStringLiteral("no font file given");
    QTest::newRow("render without an output")
        << QStringList{QStringLiteral("render"), file, text, QStringLiteral("a")}
        << QStringLiteral("no output file given (use -o OUT.png)");
    const QString oneText = QStringLiteral("give the text to draw with either --text or "
                                           "--text-file");
    QTest::newRow("render without a text") << render({}) << oneText;
    QTest::newRow("render with both texts")
        << render({text, QStringLiteral("a"), QStringLiteral("--text-file"), QStringLiteral("t")})
        << oneText;
    // Both ends are tried from outside: 0 and 65 are refused, while 64 passes this check and is
    // used by a row of the refusals below.
    const QString scale =
        QStringLiteral("invalid scale '%1': expected a whole number from 1 to 64");
    for (const char *value : {"0", "65", "2.5", "two"})
        QTest::addRow("render --scale %s", value)
            << render({text, QStringLiteral("a"), QStringLiteral("--scale"),
                       QString::fromLatin1(value)})
            << scale.arg(QString::fromLatin1(value));
}

void TestReadCommands::usageErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // The outputs in the rows are relative names. With the test's folder as the current one, a
    // wrongly written out.png would land where the last check looks for it.
    QDir::setCurrent(m_dir.path());
    const CheckedRun run = runBoth(arguments);
    QVERIFY2(run.mismatch.isEmpty(), qPrintable(run.mismatch));
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err, QStringLiteral("orvik-font-cli: %1\n").arg(message));
    QCOMPARE(run.out, QString());
    QVERIFY(!QFile::exists(path(QStringLiteral("out.png"))));
}

// These arguments are well formed, but the work cannot or must not be done. Some rows need files
// that are made here, before the first row runs.
void TestReadCommands::refusals_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("errorStart");
    const QString ascii = path(QStringLiteral("ascii.bin"));
    // Not created here: the test writes it anew before each row, so each one starts with an older
    // image that could be lost.
    const QString existing = path(QStringLiteral("existing.png"));
    const auto render = [&](const QString &font, const QStringList &options) {
        return QStringList{QStringLiteral("render"), font} + options;
    };
    const QStringList toExisting{QStringLiteral("--text"), QStringLiteral("ab"),
                                 QStringLiteral("-o"), existing};
    const QString missing = path(QStringLiteral("missing.bin"));
    QTest::newRow("inspect, a missing file")
        << QStringList{QStringLiteral("inspect"), missing}
        << QStringLiteral("cannot read '%1': No such file or directory").arg(missing);
    QTest::newRow("dump, a folder")
        << QStringList{QStringLiteral("dump"), m_dir.path(), QStringLiteral("--code"),
                       QStringLiteral("1")}
        << QStringLiteral("cannot read '%1': Is a directory").arg(m_dir.path());
    // Sparse: measured, never read.
    const QString huge = path(QStringLiteral("huge.bin"));
    QFile hugeFile(huge);
    // One byte too many: 268435456 + 32641 = 268468097, while the message gives 268468096 as the
    // limit.
    QVERIFY(hugeFile.open(QIODevice::WriteOnly) && hugeFile.resize((1 << 28) + 32641));
    hugeFile.close();
    QTest::newRow("render, a file larger than any font file")
        << render(huge, toExisting)
        << QStringLiteral("cannot read '%1': larger than 268468096 bytes, more than any font file "
                          "can hold")
               .arg(huge);
    QByteArray damaged = m_ascii;
    // A width of 0 is a problem of its own, but the checksum is not renewed after the change. The
    // checksum line therefore comes first, and the row looks only at the start of stderr.
    damaged[ORVIK_FONT_WIDTH_OFFSET] = 0;
    QTest::newRow("render, a file with problems")
        << render(fontFile(QStringLiteral("no-cell.bin"), damaged), toExisting)
        << QStringLiteral("checksum: ");
    // The output is the font's own path with "/./" in it. Comparing the two strings would find
    // them different, so the command has to recognise the file itself; the message repeats the
    // path as it was given.
    QTest::newRow("render, the output is the font file")
        << render(ascii, {QStringLiteral("--text"), QStringLiteral("a"), QStringLiteral("-o"),
                          m_dir.path() + QStringLiteral("/./ascii.bin")})
        << QStringLiteral("the output '%1/./ascii.bin' is the font file '%2'; writing the image "
                          "would replace it")
               .arg(m_dir.path(), ascii);
    const QString text = path(QStringLiteral("text.txt"));
    writeBytes(text, "ab");
    // Here the output is a link that leads to the text file, a second way for two different paths
    // to mean one file.
    QFile::link(text, path(QStringLiteral("text-link.png")));
    QTest::newRow("render, the output is the text file")
        << render(ascii, {QStringLiteral("--text-file"), text, QStringLiteral("-o"),
                          path(QStringLiteral("text-link.png"))})
        << QStringLiteral("the output '%1' is the text file '%2'; writing the image would "
                          "replace the text")
               .arg(path(QStringLiteral("text-link.png")), text);
    const QString missingText = path(QStringLiteral("missing.txt"));
    QTest::newRow("render, a missing text file")
        << render(ascii,
                  {QStringLiteral("--text-file"), missingText, QStringLiteral("-o"), existing})
        << QStringLiteral("cannot read text file '%1': No such file or directory").arg(missingText);
    const QString noFolder = path(QStringLiteral("no-folder/out.png"));
    QTest::newRow("render, an output in a missing folder")
        << render(ascii,
                  {QStringLiteral("--text"), QStringLiteral("a"), QStringLiteral("-o"), noFolder})
        << QStringLiteral("cannot write '%1': No such file or directory").arg(noFolder);
    QTest::newRow("render, an output that is a folder")
        << render(ascii, {QStringLiteral("--text"), QStringLiteral("a"), QStringLiteral("-o"),
                          m_dir.path()})
        << QStringLiteral("cannot write '%1': Is a directory").arg(m_dir.path());
    // 600 wide letters and 3,000 lines: about 5,000 x 30,000 pixels.
    QTest::newRow("render, a text too large to draw")
        << render(ascii, {QStringLiteral("--text"),
                          QString(600, QLatin1Char('W')) + QString(3000, QLatin1Char('\n')),
                          QStringLiteral("-o"), existing})
        << QStringLiteral("the text's image would have more than 67108864 pixels");
    // Unscaled, a line of 1000 letters is small, about 8,000 x 10 pixels; scale 64 multiplies that
    // by 64 * 64 = 4096. The limit must thus be applied to the scaled size. The row stops before
    // the numbers in the message, which depend on the width of the letter.
    QTest::newRow("render, scaled too large")
        << render(ascii,
                  {QStringLiteral("--text"), QString(1000, QLatin1Char('W')),
                   QStringLiteral("--scale"), QStringLiteral("64"), QStringLiteral("-o"), existing})
        << QStringLiteral("the image would be ");
}

// Exit status 1 with the reason, nothing on stdout, and nothing written.
void TestReadCommands::refusals() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, errorStart);
    const QByteArray before("an older image that must survive");
    // Has to come before the folder is listed, since the file is part of that list.
    QVERIFY(writeBytes(path(QStringLiteral("existing.png")), before));
    // Hidden and system entries are listed too, so a temporary file whose name starts with a dot
    // would be noticed. QDir sorts the names, which lets two lists be compared directly.
    const auto files = [&] {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    };
    const QStringList filesBefore = files();
    const CheckedRun run = runBoth(arguments);
    QVERIFY2(run.mismatch.isEmpty(), qPrintable(run.mismatch));
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(QStringLiteral("orvik-font-cli: ") + errorStart),
             qPrintable(run.err));
    QVERIFY(run.err.endsWith(QLatin1Char('\n')));
    // For rows whose output is this file, it shows that a refused run leaves an earlier image
    // whole; the list of names alone could not tell.
    QCOMPARE(fileBytes(path(QStringLiteral("existing.png"))), before);
    QCOMPARE(files(), filesBefore);
}

// The line feed and the two spaces in the first row require each command to start a line of the
// list. The later rows also ask for help in different ways: after the command, before it, and as
// -h.
void TestReadCommands::helpShowsEachCommand_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")}
                            << QStringList{QStringLiteral("\n  inspect "),
                                           QStringLiteral("\n  dump "),
                                           QStringLiteral("\n  render ")};
    QTest::newRow("inspect --help")
        << QStringList{QStringLiteral("inspect"), QStringLiteral("--help")}
        << QStringList{QStringLiteral("Usage: orvik-font-cli inspect FILE [--json]\n"),
                       QStringLiteral("  --json ")};
    QTest::newRow("dump --help") << QStringList{QStringLiteral("--help"), QStringLiteral("dump")}
                                 << QStringList{QStringLiteral("  --code <CODE> ")};
    QTest::newRow("render --help")
        << QStringList{QStringLiteral("render"), QStringLiteral("-h")}
        << QStringList{QStringLiteral("-o, --output <OUT.png> "),
                       QStringLiteral("  --text <TEXT> "), QStringLiteral("  --text-file <PATH> "),
                       QStringLiteral("  --scale <N> ")};
}

void TestReadCommands::helpShowsEachCommand() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, listed);
    const CliRun run = runCli(arguments);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    // Looks for fragments and not the whole text, so descriptions may be reworded without touching
    // the test.
    for (const QString &text : listed)
        QVERIFY2(run.out.contains(text), qPrintable(text));
}

// Expands to a main function that runs the slots of the class. As the class with Q_OBJECT is
// defined in this source and not in a header, its generated meta-object code has to be included
// after it.
QTEST_MAIN(TestReadCommands)
#include "tst_readcommands.moc"
