/*
 * Checks the font generator's command line from parsing to the bytes of the finished file. Parsing
 * rows compare a one-line description of the options read, refusal rows pin the exact message and
 * exit status, and generation rows inspect or compare output files. Most runs go through runCli
 * inside this process, and the last test starts the real executable. The tests share one temporary
 * folder, so they use separate file names or rewrite what they depend on. Exit status 2 stands for
 * a command line that cannot be accepted, 1 for a generation that is refused or fails.
 */
#include "cli/clirun.h"
#include "cli/command/console.h"
#include "cli/command/exitstatus.h"
#include "cli/commandline.h"
#include "cli/options/generatearguments.h"
#include "fileio/outputfile.h"
#include "format/fontbytes.h"
#include "render/defaultfont.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>
#include <new>
#include <sys/stat.h>

// Qt Test runs the private slots in the order declared, and calls a slot ending in _data before
// the slot it is named after to fill its table of rows. initTestCase runs ahead of them all. A
// helper such as generate() must stay out of the slots section, or it would be looked at as a
// test.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void parsesOptions_data();
    void parsesOptions();
    void rejectsWhatTheControlsCannotHold_data();
    void rejectsWhatTheControlsCannotHold();
    void refusesAsTheWindowRefuses_data();
    void refusesAsTheWindowRefuses();
    void outputThatIsTheTextFileIsRefused_data();
    void outputThatIsTheTextFileIsRefused();
    void runningOutOfMemoryIsAFailure();
    void helpAndVersion_data();
    void helpAndVersion();
    void writesACompleteFontFile_data();
    void writesACompleteFontFile();
    void dryRunTellsWhatGenerateWrites_data();
    void dryRunTellsWhatGenerateWrites();
    void optionsReachTheGlyphs_data();
    void optionsReachTheGlyphs();
    void verboseSaysHowEachFaceIsDrawn_data();
    void verboseSaysHowEachFaceIsDrawn();
    void missingFamilyIsAWarning();
    void qtMessagesThatAreFontProblems_data();
    void qtMessagesThatAreFontProblems();
    void progressOnlyOnATerminal_data();
    void progressOnlyOnATerminal();
    void executableRunsWithoutDisplay_data();
    void executableRunsWithoutDisplay();

private:
    QString path(const QString &name) const { return dir.filePath(name); }
    // Generates into a fresh file and returns its bytes; fails the test on a non-zero status.
    QByteArray generate(const QStringList &options);

    // Shared by the tests and by the _data functions, which also put their fixture files here. It
    // is deleted with the test object, so nothing in it outlives the run.
    QTemporaryDir dir;
    // Counts the calls of generate(), which raises it before use: the first file is
    // generated-1.bin, the second generated-2.bin.
    int generated = 0;
};

namespace {

// Every field of the options, so that a row shows all of what a command line sets.
QString describe(const GenerateOptions &o) {
    // An option not given shows as a bare dash and a given one in quotes, so an empty text ('')
    // stays distinct from no text (-).
    const auto optional = [](const std::optional<QString> &v) {
        return v ? QStringLiteral("'%1'").arg(*v) : QStringLiteral("-");
    };
    // Each arg() call fills the lowest-numbered markers still left, so the calls must follow the
    // numbering of the template. A new field belongs both here and in defaultsWith(), in the same
    // place, or every row of parsesOptions fails.
    return QStringLiteral("out=%1 enc=%2 cell=%3x%4 size=%5 dpi=%6 font='%7' style='%8' "
                          "fontFile=%9 text=%10 textFile=%11 quiet=%12 threads=%13 verbose=%14")
               .arg(o.outputPath, o.encodingName)
               .arg(o.cellWidth)
               .arg(o.cellHeight)
               .arg(o.pointSize)
               .arg(o.dotsPerInch)
               .arg(o.fontFamily, o.styleName, optional(o.fontFile), optional(o.text),
                    optional(o.textFile))
               .arg(int(o.quiet))
               .arg(o.threads)
               .arg(int(o.verbose)) +
           QStringLiteral(" shift=%1 fit=%2 fitTo=%3")
               .arg(o.shiftUp)
               .arg(int(o.fit))
               .arg(optional(o.fitTo));
}

// Gives the description of a command line that sets only the output, with one part changed. Every
// occurrence of from is replaced, so it has to include the key: "cell=32x32" to "cell=10x11"
// changes one field, while a bare "0" would change several. An empty from returns the defaults
// untouched.
QString defaultsWith(const QString &from, const QString &to) {
    const QString defaults = QStringLiteral("out=f.bin enc=ASCII cell=32x32 size=24 dpi=96 "
                                            "font='' style='' fontFile=- text=- textFile=- "
                                            "quiet=0 threads=0 verbose=0 shift=0 fit=0 fitTo=-");
    // What describe() must give for a command line with nothing but -o f.bin. A change to any
    // default has to be repeated here.
    QString description = defaults;
    return from.isEmpty() ? description : description.replace(from, to);
}

// The program name comes first because parseInvocation() is given the whole argument list.
// runCli() is called without it, which is why the rows for the other tests begin at the command.
QStringList generateTo(const QStringList &options) {
    return QStringList{QStringLiteral("orvik-font-cli"), QStringLiteral("generate"),
                       QStringLiteral("-o"), QStringLiteral("f.bin")} +
           options;
}

} // namespace

void TestCommandLine::initTestCase() {
    // Later rows take the paths of these two fonts for --font-file, so they are asked for before
    // any test runs.
    REQUIRE_FACES(HostFaces::dejaVuSans, HostFaces::freeSerif);
    QVERIFY(dir.isValid());
    // Put in place before anything is drawn in this process, so that every in-process generation
    // starts from the same default font.
    installDefaultFontSubstitutions();
}

QByteArray TestCommandLine::generate(const QStringList &options) {
    // A new name for each call keeps the output of one generation from being read as that of
    // another, which matters where two results are compared.
    const QString output = path(QStringLiteral("generated-%1.bin").arg(++generated));
    const CliRun run =
        runCli(QStringList{QStringLiteral("generate"), QStringLiteral("-o"), output} + options);
    // On failure QCOMPARE returns from the enclosing function without a value, which a function
    // returning QByteArray cannot do. Inside a lambda it records the failure and only leaves the
    // lambda, so generate() still goes on to read the file.
    [&] { QCOMPARE(run.err, QString()); }();
    [&] { QCOMPARE(run.status, 0); }();
    return fileBytes(output);
}

void TestCommandLine::parsesOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("defaults") << generateTo({}) << defaultsWith({}, {});
    // The option and its value stand before the command, and the command is still found at the end
    // of the line.
    QTest::newRow("--output, options before the command")
        << QStringList{QStringLiteral("orvik-font-cli"), QStringLiteral("--cell"),
                       QStringLiteral("10x11"),          QStringLiteral("--output"),
                       QStringLiteral("f.bin"),          QStringLiteral("generate")}
        << defaultsWith(QStringLiteral("cell=32x32"), QStringLiteral("cell=10x11"));
    // ASCII is missing here because it is the default, which the first row already covers.
    for (const QString &name : {QStringLiteral("GB2312"), QStringLiteral("GBK"),
                                QStringLiteral("SJIS"), QStringLiteral("UNICODE")}) {
        // addRow() formats the tag, so each name gets a row of its own that can be picked by that
        // tag.
        QTest::addRow("encoding %s", qPrintable(name))
            << generateTo({QStringLiteral("--encoding"), name})
            << defaultsWith(QStringLiteral("enc=ASCII"), QStringLiteral("enc=") + name);
    }
    // A side of 256 gets through option reading. It is refused later, when the file's header has
    // to hold it, so refusesAsTheWindowRefuses expects status 1 for it and not the status 2 of a
    // malformed cell.
    QTest::newRow("largest cell") << generateTo(
                                         {QStringLiteral("--cell"), QStringLiteral("256x256")})
                                  << defaultsWith(QStringLiteral("cell=32x32"),
                                                  QStringLiteral("cell=256x256"));
    // 12.346 becomes 12.35. The range is judged on the number as typed, before this rounding:
    // 255.991 would round to the allowed 255.99, yet it is among the rejected sizes below.
    QTest::newRow("size kept to two decimals")
        << generateTo({QStringLiteral("--size"), QStringLiteral("12.346")})
        << defaultsWith(QStringLiteral("size=24"), QStringLiteral("size=12.35"));
    // Both ends of the range are included: 0 here and 255.99 in the next row.
    QTest::newRow("size 0") << generateTo({QStringLiteral("--size"), QStringLiteral("0")})
                            << defaultsWith(QStringLiteral("size=24"), QStringLiteral("size=0"));
    QTest::newRow("size 255.99") << generateTo({QStringLiteral("--size"), QStringLiteral("255.99")})
                                 << defaultsWith(QStringLiteral("size=24"),
                                                 QStringLiteral("size=255.99"));
    // Numbers as QString::toInt and toDouble read them: a sign, spaces around, an exponent.
    QTest::newRow("size with an exponent")
        << generateTo({QStringLiteral("--size"), QStringLiteral("1.5e1")})
        << defaultsWith(QStringLiteral("size=24"), QStringLiteral("size=15"));
    QTest::newRow("shift with a plus sign")
        << generateTo({QStringLiteral("--shift-up"), QStringLiteral("+3")})
        << defaultsWith(QStringLiteral("shift=0"), QStringLiteral("shift=3"));
    QTest::newRow("threads between spaces")
        << generateTo({QStringLiteral("--threads"), QStringLiteral(" 3 ")})
        << defaultsWith(QStringLiteral("threads=0"), QStringLiteral("threads=3"));
    // The separator is taken in either case. 20X10 also has unequal sides, so a swap of width and
    // height would show.
    QTest::newRow("cell with a capital X")
        << generateTo({QStringLiteral("--cell"), QStringLiteral("20X10")})
        << defaultsWith(QStringLiteral("cell=32x32"), QStringLiteral("cell=20x10"));
    QTest::newRow("dpi") << generateTo({QStringLiteral("--dpi"), QStringLiteral("300")})
                         << defaultsWith(QStringLiteral("dpi=96"), QStringLiteral("dpi=300"));
    QTest::newRow("threads and verbose")
        << generateTo(
               {QStringLiteral("--threads"), QStringLiteral("3"), QStringLiteral("--verbose")})
        << defaultsWith(QStringLiteral("threads=0 verbose=0"),
                        QStringLiteral("threads=3 verbose=1"));
    QTest::newRow("font and style")
        << generateTo({QStringLiteral("--font"), QStringLiteral("DejaVu Sans"),
                       QStringLiteral("--style"), QStringLiteral("Bold")})
        << defaultsWith(QStringLiteral("font='' style=''"),
                        QStringLiteral("font='DejaVu Sans' style='Bold'"));
    QTest::newRow("font file") << generateTo(
                                      {QStringLiteral("--font-file"), QStringLiteral("a.ttf")})
                               << defaultsWith(QStringLiteral("fontFile=-"),
                                               QStringLiteral("fontFile='a.ttf'"));
    QTest::newRow("text") << generateTo({QStringLiteral("--text"), QStringLiteral("永 A")})
                          << defaultsWith(QStringLiteral("text=-"), QStringLiteral("text='永 A'"));
    // The value is empty but the option was given, so the text is set to an empty string and not
    // left unset. That difference decides between a custom set and the encoding's whole code
    // space.
    QTest::newRow("empty text is a custom set")
        << generateTo({QStringLiteral("--text"), QString()})
        << defaultsWith(QStringLiteral("text=-"), QStringLiteral("text=''"));
    QTest::newRow("text file") << generateTo(
                                      {QStringLiteral("--text-file"), QStringLiteral("t.txt")})
                               << defaultsWith(QStringLiteral("textFile=-"),
                                               QStringLiteral("textFile='t.txt'"));
    QTest::newRow("quiet") << generateTo({QStringLiteral("--quiet")})
                           << defaultsWith(QStringLiteral("quiet=0"), QStringLiteral("quiet=1"));
    // The leading dash belongs to the value: -3 after --shift-up must not be taken for another
    // option.
    QTest::newRow("shift up, negative")
        << generateTo({QStringLiteral("--shift-up"), QStringLiteral("-3")})
        << defaultsWith(QStringLiteral("shift=0"), QStringLiteral("shift=-3"));
    QTest::newRow("fit") << generateTo({QStringLiteral("--fit")})
                         << defaultsWith(QStringLiteral("fit=0"), QStringLiteral("fit=1"));
    QTest::newRow("fit to a text")
        << generateTo({QStringLiteral("--fit-to"), QStringLiteral("永0")})
        << defaultsWith(QStringLiteral("fitTo=-"), QStringLiteral("fitTo='永0'"));
}

// Takes the two steps apart: parseInvocation() finds the command and leaves its arguments, then
// readGenerateOptions() turns those into options. Nothing is generated, so rows may name files
// such as a.ttf that need not exist.
void TestCommandLine::parsesOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    const Invocation parsed = parseInvocation(arguments);
    QCOMPARE(parsed.usageError, QString());
    // Checked before parsed.command is followed. A failed QCOMPARE leaves the test here, so the
    // pointer is used only for a command line that is to be run.
    QCOMPARE(int(parsed.action), int(Invocation::Action::Run));
    QCOMPARE(parsed.command->name, QStringLiteral("generate"));
    GenerateOptions options;
    const Result<void> read = readGenerateOptions(parsed.arguments, options);
    QCOMPARE(read.reason(), QString());
    QVERIFY(read.ok());
    QCOMPARE(describe(options), expected);
}

// Command lines that must be turned down while they are read, each with the exact message. The
// messages are part of what is tested, so a change of wording has to be made here too.
void TestCommandLine::rejectsWhatTheControlsCannotHold_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // The output is already given, so the message can only be about the option under test. Rows on
    // clashing options append the second one to this list.
    const auto generateWith = [](const QString &option, const QString &value) {
        return QStringList{QStringLiteral("generate"), QStringLiteral("-o"),
                           QStringLiteral("out.bin"), option, value};
    };
    const QString cell = QStringLiteral("invalid cell '%1': expected WxH with each side from 10 "
                                        "to 255");
    // Sides too small (0x0, 32x9) or too large (300x20), a missing second side, a third side, a
    // sign and plain letters. The message repeats the value as typed.
    for (const char *value : {"0x0", "300x20", "abc", "32x9", "32x", "32x32x32", "-20x20"}) {
        QTest::addRow("cell %s", value)
            << generateWith(QStringLiteral("--cell"), QString::fromLatin1(value))
            << cell.arg(QString::fromLatin1(value));
    }
    const QString encoding = QStringLiteral("unknown encoding '%1' (choose one of ASCII, GB2312, "
                                            "GBK, SJIS, UNICODE)");
    // Names outside the list, among them the empty one, which must not fall back to the default
    // encoding.
    for (const char *value : {"latin1", "UTF-8", ""}) {
        QTest::addRow("encoding '%s'", value)
            << generateWith(QStringLiteral("--encoding"), QString::fromLatin1(value))
            << encoding.arg(QString::fromLatin1(value));
    }
    const QString size = QStringLiteral("invalid size '%1': expected points from 0 to 255.99");
    for (const char *value : {"-0.01", "255.991", "256", "twelve", "nan", "inf", "1,5"}) {
        QTest::addRow("size %s", value)
            << generateWith(QStringLiteral("--size"), QString::fromLatin1(value))
            << size.arg(QString::fromLatin1(value));
    }
    const QString dpi = QStringLiteral("invalid dpi '%1': expected a whole number from 1 to 2400");
    // The values just outside each end, a fraction, and a lone space, which holds no number
    // although spaces around one are allowed.
    for (const char *value : {"0", "2401", "96.5", " "}) {
        QTest::addRow("dpi %s", value)
            << generateWith(QStringLiteral("--dpi"), QString::fromLatin1(value))
            << dpi.arg(QString::fromLatin1(value));
    }
    // The options start with threads=0, but 0 cannot be typed: it only means that no count was
    // given. "0x10" is refused as well, since the count is read as decimal.
    const QString threads =
        QStringLiteral("invalid thread count '%1': expected a whole number from 1 to 256");
    // A '%2' is said as typed, not taken for a place of the line's numbers.
    for (const char *value : {"0", "257", "two", "0x10", "", "%2"}) {
        QTest::addRow("threads '%s'", value)
            << generateWith(QStringLiteral("--threads"), QString::fromLatin1(value))
            << threads.arg(QString::fromLatin1(value));
    }
    const QString shift =
        QStringLiteral("invalid shift '%1': expected whole pixels from -256 to 256");
    // "1e1" is refused here although --size takes "1.5e1": the shift is read as a whole number,
    // which has no exponent form.
    for (const char *value : {"257", "-257", "1.5", "up", "1e1"}) {
        QTest::addRow("shift %s", value)
            << generateWith(QStringLiteral("--shift-up"), QString::fromLatin1(value))
            << shift.arg(QString::fromLatin1(value));
    }
    // Each option is valid alone; only the pair is refused. Since --fit works out the size and the
    // shift itself, a typed value for either would contradict it.
    QTest::newRow("fit and size")
        << generateWith(QStringLiteral("--size"), QStringLiteral("12")) +
               QStringList{QStringLiteral("--fit")}
        << QStringLiteral("--fit and --size cannot be used together: --fit chooses the size and "
                          "the shift");
    QTest::newRow("fit to and shift")
        << generateWith(QStringLiteral("--fit-to"), QStringLiteral("a")) +
               QStringList{QStringLiteral("--shift-up"), QStringLiteral("2")}
        << QStringLiteral("--fit-to and --shift-up cannot be used together: --fit-to chooses the "
                          "size and the shift");
    QTest::newRow("fit and fit to")
        << generateWith(QStringLiteral("--fit-to"), QStringLiteral("a")) +
               QStringList{QStringLiteral("--fit")}
        << QStringLiteral("--fit and --fit-to cannot be used together");
    QTest::newRow("text and text file")
        << generateWith(QStringLiteral("--text"), QStringLiteral("a")) +
               QStringList{QStringLiteral("--text-file"), QStringLiteral("a.txt")}
        << QStringLiteral("--text and --text-file cannot be used together");
    QTest::newRow("no output") << QStringList{QStringLiteral("generate")}
                               << QStringLiteral("no output file given (use -o OUT.bin)");
    // The option is the last word, so there is nothing left to take as its value.
    QTest::newRow("-o without its value")
        << QStringList{QStringLiteral("generate"), QStringLiteral("-o")}
        << QStringLiteral("missing value after '-o' for generate (try 'orvik-font-cli generate "
                          "--help')");
    QTest::newRow("unknown option") << generateWith(QStringLiteral("--colour"), QStringLiteral("x"))
                                    << QStringLiteral("unknown option 'colour' for generate (try "
                                                      "'orvik-font-cli generate --help')");
    QTest::newRow("unknown command")
        << QStringList{QStringLiteral("make"), QStringLiteral("-o"), QStringLiteral("out.bin")}
        << QStringLiteral("unknown command 'make' (try --help)");
    // out.bin is the value of -o and must not be mistaken for the command.
    QTest::newRow("no command") << QStringList{QStringLiteral("-o"), QStringLiteral("out.bin")}
                                << QStringLiteral("no command given (try --help)");
    // --dry-run takes no value, so the helper's value slot carries a whole second option, written
    // with an equals sign to fit in one word.
    QTest::newRow("--dry-run with --report")
        << generateWith(QStringLiteral("--dry-run"), QStringLiteral("--report=r.csv"))
        << QStringLiteral("--dry-run draws and writes nothing: it cannot be used with --report");
    QTest::newRow("--dry-run with --fit-to")
        << generateWith(QStringLiteral("--dry-run"), QStringLiteral("--fit-to=AB"))
        << QStringLiteral("--dry-run draws and writes nothing: it cannot be used with --fit-to");
    QTest::newRow("extra argument")
        << QStringList{QStringLiteral("generate"), QStringLiteral("now"), QStringLiteral("-o"),
                       QStringLiteral("out.bin")}
        << QStringLiteral("unexpected argument 'now'");
}

// The error must be the single expected line on the error stream, with nothing on standard output
// and no file made.
void TestCommandLine::rejectsWhatTheControlsCannotHold() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // The rows name their output by a relative path. Without this step a file written by mistake
    // would land in another folder, and the last check would pass all the same.
    QDir::setCurrent(dir.path());
    const CliRun run = runCli(arguments);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err, QStringLiteral("orvik-font-cli: %1\n").arg(message));
    QCOMPARE(run.out, QString());
    QVERIFY(!QFile::exists(path(QStringLiteral("out.bin"))));
}

// Command lines that read well but cannot be carried out. The fixture files are made here, before
// the first row runs, so each run's listing of the folder already includes them.
void TestCommandLine::refusesAsTheWindowRefuses_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");
    const QString existing = path(QStringLiteral("existing.bin"));
    QTest::newRow("custom set with ASCII")
        << existing << QStringList{QStringLiteral("--text"), QStringLiteral("abc")}
        << QStringLiteral("a custom set (--text, --text-file, --set) needs an encoding other than "
                          "ASCII");
    // A named set counts as custom even when its name is ascii, so it is refused with the ASCII
    // encoding just like a text.
    QTest::newRow("named set with ASCII")
        << existing << QStringList{QStringLiteral("--set"), QStringLiteral("ascii")}
        << QStringLiteral("a custom set (--text, --text-file, --set) needs an encoding other than "
                          "ASCII");
    QTest::newRow("cell of 256")
        << existing << QStringList{QStringLiteral("--cell"), QStringLiteral("32x256")}
        << QStringLiteral("a cell side of 256 does not fit the file's header; use at most 255");
    // At four bits a pixel a 200x200 glyph takes 200 * 200 / 2 = 20,000 bytes. 2^28 is
    // 268,435,456, so 13,422 such glyphs are already too many.
    QTest::newRow("offsets past 2^28")
        << existing
        << QStringList{QStringLiteral("--encoding"), QStringLiteral("UNICODE"),
                       QStringLiteral("--cell"), QStringLiteral("200x200")}
        << QStringLiteral("the glyphs would need file offsets beyond 28 bits; use a smaller cell "
                          "or repertoire");
    // Three ways for a font file to fail: content that is no font, no content at all, and a path
    // where no file is ever made. Each has a reason of its own in the message.
    const QString notAFont = path(QStringLiteral("not-a-font.ttf"));
    writeBytes(notAFont, "plain text");
    const QString emptyFont = path(QStringLiteral("empty.ttf"));
    writeBytes(emptyFont, "");
    const QString missingFont = path(QStringLiteral("missing.ttf"));
    const QString fontError = QStringLiteral("cannot load font file '%1': %2");
    // Each row holds the tag, the path given to --font-file and the reason that ends the message.
    const QStringList fontRows[] = {
        {QStringLiteral("missing font file"), missingFont, "No such file or directory"},
        {QStringLiteral("empty font file"), emptyFont, "the file is empty"},
        {QStringLiteral("font file that is not a font"), notAFont,
         "not a font file that can be loaded (TTF, OTF or TTC)"},
        {QStringLiteral("font file that is a folder"), dir.path(), "not a regular file"},
    };
    for (const QStringList &row : fontRows) {
        QTest::newRow(qPrintable(row[0]))
            << existing << QStringList{QStringLiteral("--font-file"), row[1]}
            << fontError.arg(row[1], row[2]);
    }
    // A sparse file: measured, never read.
    const QString hugeText = path(QStringLiteral("huge.txt"));
    QFile huge(hugeText);
    // Without the LL suffix the product would be computed as int, and 3 * 1024^3 = 3,221,225,472
    // is past its largest value of 2,147,483,647.
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(3LL * 1024 * 1024 * 1024));
    huge.close();
    const QString textError = QStringLiteral("cannot read text file '%1': %2");
    const QString tooLarge = QStringLiteral("larger than 64 MiB, too large for a custom set");
    // /dev/zero reports a size of 0 and yet never ends, so measuring the file first is not enough:
    // the limit must also hold while reading.
    const QStringList textRows[] = {
        {QStringLiteral("missing text file"), path(QStringLiteral("missing.txt")),
         "No such file or directory"},
        {QStringLiteral("text file of 3 GB"), hugeText, tooLarge},
        {QStringLiteral("text file that never ends"), QStringLiteral("/dev/zero"), tooLarge},
    };
    for (const QStringList &row : textRows) {
        QTest::newRow(qPrintable(row[0]))
            << existing
            << QStringList{QStringLiteral("--encoding"), QStringLiteral("GBK"),
                           QStringLiteral("--text-file"), row[1]}
            << textError.arg(row[1], row[2]);
    }
    const QString writeError = QStringLiteral("cannot write '%1': %2");
    // The folder is never created, so opening the output fails with the system's own reason, which
    // the message passes on.
    const QString missingFolder = path(QStringLiteral("no-such-folder/f.bin"));
    QTest::newRow("output in a missing folder")
        << missingFolder << QStringList{}
        << writeError.arg(missingFolder, QStringLiteral("No such file or directory"));
    QTest::newRow("output that is a folder")
        << dir.path() << QStringList{}
        << writeError.arg(dir.path(), QStringLiteral("Is a directory"));
    // Made here: a test must never risk a device of the system, such as /dev/null.
    const QString fifo = path(QStringLiteral("fifo.bin"));
    // mkfifo() fails when the name is already taken, and a FIFO left by an earlier call serves as
    // well. Opening one for writing normally waits for a reader, so an output that was opened
    // without a look at its type could hang the test.
    QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0 || QFile::exists(fifo));
    QTest::newRow("output that is a FIFO")
        << fifo << QStringList{}
        << writeError.arg(fifo, QStringLiteral("Not a regular file (a device, FIFO or socket)"));
}

// Runs each refusal over an older output file and checks that this file and the folder's listing
// come out unchanged.
void TestCommandLine::refusesAsTheWindowRefuses() {
    QFETCH(QString, output);
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    const QByteArray before("an older file that must survive");
    // Written again for each row, so a row that damaged the file cannot make the following ones
    // fail.
    QVERIFY(writeBytes(path(QStringLiteral("existing.bin")), before));
    // Hidden entries are listed too, so a temporary file left beside the output shows up even if
    // its name starts with a dot.
    const auto files = [&] { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden); };
    const QStringList filesBefore = files();
    // As on a terminal: the one line expected shows that no progress was drawn, so every
    // refusal came before rendering.
    const CliRun run = runCli(
        QStringList{QStringLiteral("generate"), QStringLiteral("-o"), output} + options, true);
    // 1 and not 2: the command line itself was understood.
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QStringLiteral("orvik-font-cli: %1\n").arg(message));
    QCOMPARE(fileBytes(path(QStringLiteral("existing.bin"))), before);
    QCOMPARE(files(), filesBefore);
}

// Three names for one file. Even the first differs from the text file's argument, which is an
// absolute path, so comparing the two strings would not be enough.
void TestCommandLine::outputThatIsTheTextFileIsRefused_data() {
    QTest::addColumn<QString>("output"); // relative to the test's folder
    QTest::newRow("the same path") << "same.txt";
    QTest::newRow("another spelling") << "./sub/../same.txt";
    QTest::newRow("a link to it") << "link.txt";
}

void TestCommandLine::outputThatIsTheTextFileIsRefused() {
    QFETCH(QString, output);
    const QString text = path(QStringLiteral("same.txt"));
    // Written for each row, since a failed refusal in the row before would have replaced it.
    QVERIFY(writeBytes(text, "abc"));
    // The system follows "./sub/../same.txt" step by step, so the folder sub has to exist for that
    // spelling to reach the file.
    QDir(dir.path()).mkpath(QStringLiteral("sub"));
    // From the second row on the link is already there; the call then returns false and the
    // existing link is used.
    QFile::link(text, path(QStringLiteral("link.txt")));
    // The output names are relative to the test's folder.
    QDir::setCurrent(dir.path());
    const CliRun run = runCli({QStringLiteral("generate"), QStringLiteral("-o"), output,
                               QStringLiteral("--encoding"), QStringLiteral("GBK"),
                               QStringLiteral("--text-file"), text});
    QCOMPARE(run.status, 1);
    // The message quotes both paths as they were typed, not a resolved form, so the user can
    // recognise them.
    QCOMPARE(run.err, QStringLiteral("orvik-font-cli: the output '%1' is the text file '%2'; "
                                     "writing the font would replace the text\n")
                          .arg(output, text));
    QCOMPARE(fileBytes(text), QByteArray("abc"));
}

// Memory that runs out while the output is open: the old file stays, nothing is left beside it.
void TestCommandLine::runningOutOfMemoryIsAFailure() {
    const QString output = path(QStringLiteral("too-big.bin"));
    QVERIFY(writeBytes(output, "old"));
    // Taken after the old file is written and before the output is opened, so any extra name found
    // at the end was left by the failed write.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
    QString err;
    QTextStream errStream(&err);
    const int status = runCatchingOutOfMemory(
        [&]() -> int {
            // Local to the lambda, so the exception destroys it on the way out. Its clean-up is
            // done by the time the status and the folder are checked.
            OutputFile file(output);
            // Returning 0 makes the check for status 1 fail, so a file that could not be opened or
            // written does not pass for the case under test.
            if (!file.open() || !file.write("half a font"))
                return 0;
            // Thrown by hand after a partial write, so the case does not depend on how much memory
            // the machine has.
            throw std::bad_alloc();
        },
        errStream);
    errStream.flush();
    QCOMPARE(status, 1);
    QCOMPARE(err, QStringLiteral("orvik-font-cli: out of memory\n"));
    QCOMPARE(fileBytes(output), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

// Each row gives the start of the output and the pieces that must follow somewhere in it. The
// order of the options and their descriptions are left free.
void TestCommandLine::helpAndVersion_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expectedStart");
    QTest::addColumn<QStringList>("listed");
    const QString programUsage = QStringLiteral("Usage: orvik-font-cli COMMAND [options]\n");
    const QString generateUsage =
        QStringLiteral("Usage: orvik-font-cli generate -o OUT.bin [options]\n");
    // "--font " and "--text " end in a space because "--font-file" and "--text-file" would
    // otherwise satisfy the search by themselves.
    const QStringList generateOptions{
        QStringLiteral("--encoding"),  QStringLiteral("--cell"),    QStringLiteral("--size"),
        QStringLiteral("--dpi"),       QStringLiteral("--font "),   QStringLiteral("--style"),
        QStringLiteral("--font-file"), QStringLiteral("--text "),   QStringLiteral("--text-file"),
        QStringLiteral("--quiet"),     QStringLiteral("--threads"), QStringLiteral("--verbose")};
    const QStringList commands{QStringLiteral("Commands:"), QStringLiteral("  generate ")};
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << programUsage << commands;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << programUsage << commands;
    QTest::newRow("generate --help, no output needed")
        << QStringList{QStringLiteral("generate"), QStringLiteral("--help")} << generateUsage
        << generateOptions;
    // The command is still recognised after --help, so its own options are shown and not the list
    // of commands.
    QTest::newRow("--help before the command")
        << QStringList{QStringLiteral("--help"), QStringLiteral("generate")} << generateUsage
        << generateOptions;
    // ORVIK_VERSION is a string literal that the compiler joins to its neighbours. The list of
    // pieces is empty, so only the start is compared.
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")}
                               << QStringLiteral("orvik-font-cli " ORVIK_VERSION "\n")
                               << QStringList();
}

// Help that was asked for is a success: it goes to standard output with status 0 and leaves the
// error stream empty.
void TestCommandLine::helpAndVersion() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, expectedStart);
    QFETCH(QStringList, listed);
    const CliRun run = runCli(arguments);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    QVERIFY2(run.out.startsWith(expectedStart), qPrintable(run.out));
    for (const QString &text : listed)
        QVERIFY2(run.out.contains(text), qPrintable(text));
}

void TestCommandLine::writesACompleteFontFile_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("glyphs");
    QTest::addColumn<QByteArray>("classAndEncoding"); // header bytes 15 and 16
    QTest::addColumn<QByteArray>("cell");             // header bytes 20 and 21
    // 32 * 32 / 2 = 512 bytes a glyph, so 94 glyphs take 48,128 bytes, and 1,536 bytes ahead of
    // them make 49,664. The explicit length 2 is needed because a QByteArray made from a plain C
    // string stops at the first zero byte.
    QTest::newRow("defaults: ASCII, 32x32")
        << QStringList{} << 49664 << 94 << QByteArray("\x00\x00", 2) << QByteArray("\x20\x20");
    // 256 + 65536 * 5 + 4 bitmaps of 10 bytes x 24 rows; in a custom set a space is a member.
    QTest::newRow("custom UNICODE, 20x24")
        << QStringList{QStringLiteral("--encoding"), QStringLiteral("UNICODE"),
                       QStringLiteral("--cell"),     QStringLiteral("20x24"),
                       QStringLiteral("--text"),     QStringLiteral("永A 永b")}
        << 256 + 327680 + 4 * 240 << 4 << QByteArray("\x01\x04") << QByteArray("\x14\x18");
}

// Reads the header back field by field and compares it with the row, so it catches a file of the
// right length with wrong contents in front.
void TestCommandLine::writesACompleteFontFile() {
    QFETCH(QStringList, options);
    QFETCH(int, length);
    QFETCH(int, glyphs);
    QFETCH(QByteArray, classAndEncoding);
    QFETCH(QByteArray, cell);
    const QByteArray file = generate(options);
    QCOMPARE(file.size(), length);
    QCOMPARE(file.left(6), QByteArray("KVRN_2"));
    // char may be signed, and a byte such as 0xC1 would then turn negative and spoil the shifts
    // below.
    const auto byte = [&](int i) { return int(quint8(file.at(i))); };
    // Four bytes, highest first, counting what follows byte 7. For the defaults 49,664 - 8 =
    // 49,656, stored as 00 00 C1 F8.
    QCOMPARE(byte(8) << 24 | byte(9) << 16 | byte(10) << 8 | byte(11), length - 8);
    QCOMPARE(byte(13) << 8 | byte(14), glyphs);
    QCOMPARE(file.mid(15, 2), classAndEncoding);
    QCOMPARE(file.mid(20, 2), cell);
    // The checksum is stored low byte first, unlike the length and the glyph count. It cannot
    // cover itself, so it is taken with 8 as the start, just past bytes 6 and 7.
    QCOMPARE(byte(6) | byte(7) << 8, int(modbusCrc(file, 8)));
}

// Code spaces and custom sets, with and without characters that cannot be drawn or written, since
// the dry run has to count these without making any glyph.
void TestCommandLine::dryRunTellsWhatGenerateWrites_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("ASCII code space") << QStringList{};
    // 700 of its codes stand for no character.
    QTest::newRow("GB2312 code space") << QStringList{
        QStringLiteral("--encoding"), QStringLiteral("GB2312"), QStringLiteral("--cell"),
        QStringLiteral("10x10"),      QStringLiteral("--size"), QStringLiteral("7")};
    QTest::newRow("custom SJIS") << QStringList{QStringLiteral("--encoding"),
                                                QStringLiteral("SJIS"), QStringLiteral("--text"),
                                                QStringLiteral("永A あ")};
    // Two characters GB2312 cannot write are left out, and one GB2312 lacks sits at its GBK code.
    QTest::newRow("custom GB2312, characters left out")
        << QStringList{QStringLiteral("--encoding"), QStringLiteral("GB2312"),
                       QStringLiteral("--text"), QStringLiteral("a한ع啰")};
}

// The same glyph count, exact length and undrawn counts as the file generate then writes, and
// nothing written by the dry run.
void TestCommandLine::dryRunTellsWhatGenerateWrites() {
    QFETCH(QStringList, options);
    // Named after the row, so the check that the dry run made no file is not upset by the output
    // of the row before.
    const QString output = path(QStringLiteral("dry-%1.bin").arg(QTest::currentDataTag()));
    const QStringList generate{QStringLiteral("generate"), QStringLiteral("-o"), output};
    const CliRun dry = runCli(generate + options + QStringList{QStringLiteral("--dry-run")});
    QCOMPARE(dry.err, QString());
    QCOMPARE(dry.status, 0);
    QVERIFY(!QFile::exists(output));
    // Captures the path, the glyph count, the exact byte count and whatever follows the rounded
    // size. The rounded size is matched but not captured, as the exact length is what gets
    // compared.
    const QRegularExpression dryLine(
        QStringLiteral("^(.*): (\\d+) glyphs, (\\d+) bytes \\([\\d.]+ [KM]?i?B\\)(.*)\\n$"));
    const QRegularExpressionMatch told = dryLine.match(dry.out);
    QVERIFY2(told.hasMatch(), qPrintable(dry.out));
    QCOMPARE(told.captured(1), output);

    // The same options without --dry-run, only after the dry run was checked for leaving no file.
    const CliRun written = runCli(generate + options);
    QCOMPARE(written.status, 0);
    QCOMPARE(QFileInfo(output).size(), told.captured(3).toLongLong());
    const QString summary = summaryLineOf(written.out);
    QVERIFY2(summary.startsWith(QStringLiteral("%1: %2 glyphs;").arg(output, told.captured(2))),
             qPrintable(written.out));
    // Keeps what follows " clipped", which is 8 characters long with its space. The part before it
    // speaks of drawing, which a dry run has not done; the rest must match the dry run's own
    // ending.
    const QString tail = summary.mid(summary.indexOf(QStringLiteral(" clipped")) + 8);
    QCOMPARE(told.captured(4) + QLatin1Char('\n'), tail);

    // Without -o it says the same of no file.
    const CliRun unnamed =
        runCli(QStringList{QStringLiteral("generate"), QStringLiteral("--dry-run")} + options);
    QCOMPARE(unnamed.status, 0);
    // With the path and the two characters ": " cut off, the first output must equal the unnamed
    // one.
    QCOMPARE(unnamed.out, dry.out.mid(output.size() + 2));
}

// Each row gives two sets of options and whether their files must be identical. Rows expecting a
// difference show that an option has an effect; rows expecting equality show that two ways of
// asking mean the same.
void TestCommandLine::optionsReachTheGlyphs_data() {
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<bool>("sameBytes");
    const QString dejaVu = HostFaces::dejaVuSans.path();
    const QStringList unicode{QStringLiteral("--encoding"), QStringLiteral("UNICODE")};
    QTest::newRow("a font file differs from the default font")
        << QStringList{} << QStringList{QStringLiteral("--font-file"), dejaVu} << false;
    QTest::newRow("a font file draws with its first family")
        << QStringList{QStringLiteral("--font"), QStringLiteral("DejaVu Sans")}
        << QStringList{QStringLiteral("--font-file"), dejaVu} << true;
    // An explicit --font wins over the family that the font file would otherwise choose.
    QTest::newRow("--font names another family than the file's")
        << QStringList{QStringLiteral("--font"), QStringLiteral("DejaVu Serif")}
        << QStringList{QStringLiteral("--font-file"), dejaVu, QStringLiteral("--font"),
                       QStringLiteral("DejaVu Serif")}
        << true;
    QTest::newRow("style") << QStringList{QStringLiteral("--font-file"), dejaVu}
                           << QStringList{QStringLiteral("--font-file"), dejaVu,
                                          QStringLiteral("--style"), QStringLiteral("Bold")}
                           << false;
    // 24 points are 24 * 96 / 72 = 32 pixels at the default 96 dpi but 24 pixels at 72 dpi, so the
    // glyphs must differ.
    QTest::newRow("dpi") << QStringList{}
                         << QStringList{QStringLiteral("--dpi"), QStringLiteral("72")} << false;
    // Symbols the chosen face lacks: which fallback face draws one depends on those drawn before.
    const QStringList symbols =
        unicode + QStringList{QStringLiteral("--font-file"), HostFaces::freeSerif.path(),
                              QStringLiteral("--text"), QStringLiteral("\u23B7\u237D\u2336永A")};
    // The number of threads may change the speed but not a single byte. Without --threads the
    // program chooses the count, and one thread has to give the same file.
    QTest::newRow("one thread") << symbols
                                << symbols +
                                       QStringList{QStringLiteral("--threads"), QStringLiteral("1")}
                                << true;
    // Three threads do not divide the five characters evenly, and the result must still not depend
    // on who draws what.
    QTest::newRow("three threads")
        << symbols << symbols + QStringList{QStringLiteral("--threads"), QStringLiteral("3")}
        << true;
    QTest::newRow("size") << QStringList{}
                          << QStringList{QStringLiteral("--size"), QStringLiteral("12")} << false;
    // The box turns a no-break space into a space and separators into line feeds.
    QTest::newRow("text as the box holds it")
        << unicode + QStringList{QStringLiteral("--text"), QStringLiteral("a b\nc永")}
        << unicode +
               QStringList{QStringLiteral("--text"), QStringLiteral("a\u00A0b\u2028c\u2029永")}
        << true;
    // No option says how the text file is encoded. In GBK this text starts with the bytes D6 D0,
    // which are not valid UTF-8, so the reader can tell that it needs the other decoding.
    const QString gbkFile = path(QStringLiteral("gbk.txt"));
    writeBytes(gbkFile, QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("中文 A")));
    QTest::newRow("text file in GBK")
        << unicode + QStringList{QStringLiteral("--text"), QStringLiteral("中文 A")}
        << unicode + QStringList{QStringLiteral("--text-file"), gbkFile} << true;
    // The paragraph separator must end up as a line feed here too: text from a file goes through
    // the same changes as text typed after --text.
    const QString utf8File = path(QStringLiteral("utf8.txt"));
    writeBytes(utf8File, QStringLiteral("永\u2029x").toUtf8());
    QTest::newRow("text file in UTF-8, as the box holds it")
        << unicode + QStringList{QStringLiteral("--text"), QStringLiteral("永\nx")}
        << unicode + QStringList{QStringLiteral("--text-file"), utf8File} << true;
}

void TestCommandLine::optionsReachTheGlyphs() {
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(bool, sameBytes);
    // Put before the row's own options in both runs, so the cell is the same on each side. It also
    // keeps the files small.
    const QStringList smallCell{QStringLiteral("--cell"), QStringLiteral("16x16")};
    const QByteArray a = generate(smallCell + first);
    const QByteArray b = generate(smallCell + second);
    // Two empty results would compare equal and let the rows expecting identical files pass.
    QVERIFY(!a.isEmpty());
    QCOMPARE(a == b, sameBytes);
}

void TestCommandLine::verboseSaysHowEachFaceIsDrawn_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("chosen");
    const QString dejaVu = HostFaces::dejaVuSans.path();
    // Worked out from the installed file at run time, so the expected line holds for whichever
    // release of the font the host has.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(fileBytes(dejaVu), QCryptographicHash::Sha256).toHex());
    // The default 24 points at 96 dpi give 32 pixels. The next row asks for 48 points, which is 64
    // pixels, the size at which the drawing method changes.
    QTest::newRow("drawn directly")
        << QStringList{QStringLiteral("--font-file"), dejaVu}
        << QStringLiteral("chosen face 'DejaVu Sans' Book, %1, 32 px, sha256 %2: drawn directly")
               .arg(dejaVu, digest);
    // 64 pixels and more: Qt fills the glyphs' outlines itself; the face is named all the same.
    QTest::newRow("too large for the direct path")
        << QStringList{QStringLiteral("--font-file"), dejaVu, QStringLiteral("--size"),
                       QStringLiteral("48")}
        << QStringLiteral("chosen face 'DejaVu Sans' Book, %1, 64 px, sha256 %2: drawn by Qt: Qt "
                          "fills outlines of this size itself")
               .arg(dejaVu, digest);
}

// One line for the chosen face, then one for each fallback face layout met.
void TestCommandLine::verboseSaysHowEachFaceIsDrawn() {
    QFETCH(QStringList, options);
    QFETCH(QString, chosen);
    const CliRun run =
        runCli(QStringList{QStringLiteral("generate"), QStringLiteral("-o"),
                           path(QStringLiteral("verbose.bin")), QStringLiteral("--encoding"),
                           QStringLiteral("UNICODE"), QStringLiteral("--text"),
                           QStringLiteral("A永"), QStringLiteral("--cell"), QStringLiteral("16x16"),
                           QStringLiteral("--verbose")} +
               options);
    QCOMPARE(run.status, 0);
    // The text ends in a line feed, which would otherwise leave an empty last piece that fails the
    // check on fallback lines.
    const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Guards first(), which must not be called on an empty list.
    QVERIFY2(lines.size() >= 1, qPrintable(run.err));
    QCOMPARE(lines.first(), QStringLiteral("orvik-font-cli: ") + chosen);
    // With no fallback face the list is empty and the loop checks nothing, so the test asks for no
    // particular fallback font on the host.
    for (const QString &line : lines.mid(1))
        QVERIFY2(line.startsWith(QStringLiteral("orvik-font-cli: fallback face '")),
                 qPrintable(line));
}

// An unknown family does not stop the generation: the status is 0, the warning names the family
// drawn instead, and the file is complete.
void TestCommandLine::missingFamilyIsAWarning() {
    const QString output = path(QStringLiteral("missing-family.bin"));
    const CliRun run = runCli({QStringLiteral("generate"), QStringLiteral("-o"), output,
                               QStringLiteral("--font"), QStringLiteral("No Such Family 7"),
                               QStringLiteral("--cell"), QStringLiteral("10x10")});
    QCOMPARE(run.status, 0);
    // The replacement depends on the fonts installed, so Qt is asked which family it settles on
    // and no name is written here.
    const QString warning = QStringLiteral("orvik-font-cli: warning: font family 'No Such Family "
                                           "7' is not installed; drawing with '%1'\n")
                                .arg(QFontInfo(QFont(QStringLiteral("No Such Family 7"))).family());
    QCOMPARE(run.err, warning);
    // 10 * 10 / 2 = 50 bytes a glyph: 1,536 + 4,700 = 6,236 bytes in all.
    QCOMPARE(fileBytes(output).size(), 1536 + 94 * 50);
}

// Qt reports many things through its warnings. Only those about a glyph that could not be drawn
// should reach the user's summary.
void TestCommandLine::qtMessagesThatAreFontProblems_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("counted");
    QTest::newRow("a damaged glyph")
        << QStringLiteral("QFontEngineFT: Failed to load glyph 17 (error 0x14)") << true;
    // The font database passing over a face without layout tables for a script: the glyphs
    // are counted by the generation itself, as from a fallback face or missing.
    QTest::newRow("OpenType support missing")
        << QStringLiteral("  OpenType support missing for \"Unifont\", script 11") << false;
    QTest::newRow("no runtime folder")
        << QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/x'")
        << false;
}

void TestCommandLine::qtMessagesThatAreFontProblems() {
    QFETCH(QString, message);
    QFETCH(bool, counted);
    // Has to exist before the warning is sent, since it can only collect what arrives during its
    // lifetime.
    const QtMessageCollector messages;
    // Passed through "%s", so a percent sign in the message is not read as a format.
    qWarning("%s", qPrintable(message));
    QCOMPARE(!messages.summary().isEmpty(), counted);
}

// Progress needs a terminal and no --quiet; each of the other two rows takes away one of these
// conditions.
void TestCommandLine::progressOnlyOnATerminal_data() {
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<bool>("progress");
    QTest::newRow("terminal") << true << false << true;
    QTest::newRow("terminal, --quiet") << true << true << false;
    QTest::newRow("pipe") << false << false << false;
}

void TestCommandLine::progressOnlyOnATerminal() {
    QFETCH(bool, terminal);
    QFETCH(bool, quiet);
    QFETCH(bool, progress);
    QStringList arguments{QStringLiteral("generate"), QStringLiteral("-o"),
                          path(QStringLiteral("progress.bin")), QStringLiteral("--cell"),
                          QStringLiteral("10x10")};
    if (quiet)
        arguments << QStringLiteral("--quiet");
    // The second argument makes the error stream count as a terminal or not, so no real terminal
    // is needed.
    const CliRun run = runCli(arguments, terminal);
    QCOMPARE(run.status, 0);
    if (!progress) {
        QCOMPARE(run.err, QString());
        return;
    }
    // Redrawn in place with carriage returns, ending on the last glyph and a new line.
    QVERIFY2(run.err.startsWith(QLatin1Char('\r')), qPrintable(run.err));
    // The last redraw must report 94 of 94. The speed varies from run to run, so any number is
    // accepted, and the spaces after it may pad over a longer earlier line.
    QVERIFY2(QRegularExpression(QStringLiteral("\r94 of 94 glyphs, \\d+ glyphs/s *\n$"))
                 .match(run.err)
                 .hasMatch(),
             qPrintable(run.err));
    // A second line feed would mean that the progress had scrolled and was not redrawn in place.
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
}

// The second row brings in an error in the arguments, to show that the real process hands on the
// same message and status 2 as the runs inside the test.
void TestCommandLine::executableRunsWithoutDisplay_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("errors");
    QTest::newRow("defaults") << QStringList{} << 0 << QString();
    QTest::newRow("usage error") << QStringList{QStringLiteral("--cell"), QStringLiteral("abc")}
                                 << 2
                                 << QStringLiteral("orvik-font-cli: invalid cell 'abc': expected "
                                                   "WxH with each side from 10 to 255\n");
}

void TestCommandLine::executableRunsWithoutDisplay() {
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, errors);
    const QString output = path(QStringLiteral("from-executable.bin"));
    // Both rows use the same name. Without this the file from the first row would still be there
    // when the second checks that none was written.
    QFile::remove(output);
    const ProcessRun run = runExecutable(
        QStringList{QStringLiteral("generate"), QStringLiteral("-o"), output} + options);
    // Compared before the status, so that when the process fails the report shows what it said.
    QCOMPARE(run.err, errors);
    QCOMPARE(run.status, exitCode);
    // A refused command line must leave no file, and there is nothing to compare after that.
    if (exitCode != 0) {
        QVERIFY(!QFile::exists(output));
        return;
    }
    // The executable's own start-up draws what the window's start-up draws.
    QCOMPARE(fileBytes(output), generate({}));
}

// Supplies a main() that builds the application object before the tests run, which Qt's fonts
// need. The moc file is included after the class because the class is declared in this source and
// not in a header.
QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
