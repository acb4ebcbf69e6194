/*
 * Checks the commands that turn a font file into C source or a binary Unicode map, and a text into
 * a C string literal in the font's encoding. The start-up step writes four small fonts and a
 * damaged copy to a temporary folder and files their paths under short names, which the tests use
 * to pick a font. Where a C compiler is found, generated literals and arrays are built into small
 * programs and the output is compared with the expected bytes or message. Other tests compare
 * exact messages, exit statuses and the files left in the folder. The folder is made the current
 * one before each test, so relative output names land inside it.
 */
#include "cli/clirun.h"
#include "cli/read/csource.h"
#include "device/orvik_font.h"
#include "fontfile/generatedfonts.h"
#include "format/damagedfiles.h"
#include "format/fontreader.h"
#include "format/textcomposer.h"
#include "format/unicodemap.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

// export and encode, in this process and through the built executable; what they write is
// compiled by the host's C compiler where one is installed.
class TestSourceCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void encodePrintsTheFilesBytes_data();
    void encodePrintsTheFilesBytes();
    void encodedLiteralCompilesToTheBytes();
    void encodedTextIsDrawnAsRenderDrawsIt_data();
    void encodedTextIsDrawnAsRenderDrawsIt();
    void exportWritesTheArrayAndItsHeader_data();
    void exportWritesTheArrayAndItsHeader();
    void exportReplacesBothOrNeither();
    void exportWritesTheProgramMemoryForm();
    void exportWritesTheUnicodeMap();
    void exportFollowsOnlyTheLinksNamed_data();
    void exportFollowsOnlyTheLinksNamed();
    void usageErrors_data();
    void usageErrors();
    void refusals_data();
    void refusals();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    // Filled once by initTestCase and only read afterwards. A name that is not in it gives an
    // empty path and not an error, so a misspelt name shows up as a failing command.
    QHash<QString, QString> m_fonts; // by name, their paths
};

namespace {

// The recipe's other fields keep their defaults, so these fonts share the 10 x 10 cell that a test
// below looks for in the exported source.
FontRecipe customSet(const QString &encoding, const QString &text) {
    FontRecipe recipe;
    recipe.encoding = encoding;
    recipe.customText = text;
    return recipe;
}

// The C compiler of the host; empty when none is installed.
QString cCompiler() {
    for (const char *name : {"cc", "gcc", "clang"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

// Compiles and runs a C program of one file; its standard output, or a null array with the
// compiler's or the program's complaint in why.
QByteArray compileAndRun(const QString &compiler, const QString &source, const QStringList &flags,
                         QString &why) {
    // The program is put beside its source, always under the same name, so a later call in that
    // folder replaces it. Calls must follow one another and not overlap.
    const QString program = QFileInfo(source).dir().filePath(QStringLiteral("program"));
    QProcess cc;
    // With -Werror a warning is enough to fail, which makes this a check that the generated code
    // compiles cleanly. The caller's flags may include further source files; they are compiled and
    // linked together with the main one.
    cc.start(compiler, QStringList{QStringLiteral("-std=c99"), QStringLiteral("-Wall"),
                                   QStringLiteral("-Wextra"), QStringLiteral("-Werror")} +
                           flags + QStringList{source, QStringLiteral("-o"), program});
    // Covers a compiler that does not start, one that takes more than two minutes and one that
    // reports an error. The null array returned then is what callers test for with isNull, and why
    // holds the text they print.
    if (!cc.waitForFinished(120000) || cc.exitCode() != 0) {
        why = QString::fromLocal8Bit(cc.readAllStandardError());
        return QByteArray();
    }
    QProcess run;
    run.start(program, QStringList());
    // The generated programs return 1 when one of their own checks fails, so a nonzero status
    // counts as a failure just like a crash or a timeout.
    if (!run.waitForFinished(60000) || run.exitCode() != 0) {
        why = QStringLiteral("the program failed: ") + QString::fromLocal8Bit(run.readAll());
        return QByteArray();
    }
    return run.readAllStandardOutput();
}

} // namespace

void TestSourceCommands::initTestCase() {
    REQUIRE_FACES(HostFaces::uming);
    QVERIFY(m_dir.isValid());
    // The texts are chosen for the rows below: the GBK set has digits and the letters a, b and g
    // to follow a two-byte character, the SJIS set has a full-width and a half-width character,
    // and the UNICODE set has a letter that is also a hexadecimal digit.
    const QList<QPair<QString, FontRecipe>> fonts = {
        {QStringLiteral("ascii"), FontRecipe()},
        {QStringLiteral("gbk"), customSet(QStringLiteral("GBK"), QStringLiteral("温度: 23℃abg"))},
        {QStringLiteral("sjis"), customSet(QStringLiteral("SJIS"), QStringLiteral("～ｱ"))},
        {QStringLiteral("unicode"), customSet(QStringLiteral("UNICODE"), QStringLiteral("中a"))},
    };
    for (const auto &font : fonts) {
        const QString file = path(font.first + QStringLiteral(".bin"));
        QVERIFY(writeBytes(file, generateFont(font.second)));
        m_fonts.insert(font.first, file);
    }
    QByteArray damaged = fileBytes(m_fonts.value(QStringLiteral("gbk")));
    // Flips the lowest bit of the last byte. The copy keeps its length but no longer fits its
    // checksum, which is the problem the refusals below expect to see named first.
    damaged[damaged.size() - 1] = char(damaged.at(damaged.size() - 1) ^ 1);
    QVERIFY(writeBytes(path(QStringLiteral("damaged.bin")), damaged));
    m_fonts.insert(QStringLiteral("damaged"), path(QStringLiteral("damaged.bin")));
}

// Qt Test calls this before each test and again before each data row, so a change of folder by one
// of them cannot affect the next.
void TestSourceCommands::init() {
    QDir::setCurrent(m_dir.path());
}

// The raw strings hold what the command must print, character by character: a backslash in them is
// a backslash of the C literal. A hexadecimal escape in C takes in as many hexadecimal digits as
// follow it, so the output closes the literal and opens a new one wherever the next character
// would be swallowed.
void TestSourceCommands::encodePrintsTheFilesBytes_data() {
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("warnings");
    // The first placeholder is the number of missing characters, the second the list of them.
    const QString gaps = QStringLiteral("orvik-font-cli: warning: %1 character(s) not in the font "
                                        "file, drawn as gaps: %2\n");
    // The escape \xE6 is followed by a, a hexadecimal digit, so the literal is split there. \xC8
    // is followed by a colon, which cannot belong to the escape, and needs no split.
    QTest::newRow("GBK: two bytes a character, ASCII as itself")
        << "gbk" << QStringLiteral("温度: 23℃ab") << R"("\xCE\xC2\xB6\xC8: 23\xA1\xE6" "ab")"
        << QString();
    // After each degree sign comes another kind of character: 2 and a would extend the escape and
    // are split off, while g is no hexadecimal digit and stays.
    QTest::newRow("GBK: split before a digit and a hex letter, not before g")
        << "gbk" << QStringLiteral("℃2℃a℃g") << R"("\xA1\xE6" "2\xA1\xE6" "a\xA1\xE6g")"
        << QString();
    // The second question mark is escaped so that no trigraph arises from two of them and the
    // equals sign. The question mark occurs twice but is counted once, which gives six missing
    // characters; the line feed is a line break and not a gap. The euro sign becomes the single
    // byte 0x80.
    QTest::newRow("GBK: quotes, backslash, trigraph, tab, line feed, the euro sign")
        << "gbk" << QStringLiteral("\"\\?\?=\t\n€") << R"("\"\\?\?=\t\n\x80")"
        << gaps.arg(6).arg(QStringLiteral("'\"' U+0022, '\\' U+005C, '?' U+003F, '=' U+003D, "
                                          "U+0009, '€' U+20AC"));
    // The full-width tilde is the bytes 81 60 and the katakana letter the single byte B1. The wave
    // dash has no code here and is written as 81 40. The bytes 60 and 40 are printable and no
    // hexadecimal digits, so they stand as ` and @ right behind the escape.
    QTest::newRow("SJIS: the tool's table, katakana in one byte, a gap for the wave dash")
        << "sjis" << QStringLiteral("～ｱ〜") << R"("\x81`\xB1\x81@")"
        << QStringLiteral("orvik-font-cli: warning: 1 character(s) that SJIS cannot write, "
                          "written as \"\\x81@\", which the file has no glyph for (a gap, as "
                          "render draws them): '〜' U+301C\n");
    // UTF-8 takes three bytes for the first character and four for the last, each written as an
    // escape. The split comes before a, while an escape may follow a directly, since its backslash
    // ends nothing. The emoji can be written but has no glyph, hence the warning about gaps and
    // not the one about the encoding.
    QTest::newRow("UNICODE: UTF-8, split before a hex letter")
        << "unicode" << QStringLiteral("中a😀") << R"("\xE4\xB8\xAD" "a\xF0\x9F\x98\x80")"
        << gaps.arg(1).arg(QStringLiteral("'😀' U+1F600"));
    // No split before \x80, though f is a hexadecimal digit: it stands before the escape and is an
    // ordinary character.
    QTest::newRow("ASCII: what lies beyond 0x7F is a gap")
        << "ascii" << QStringLiteral("café") << R"("caf\x80")"
        << QStringLiteral("orvik-font-cli: warning: 1 character(s) that ASCII cannot write, "
                          "written as \"\\x80\", which the file has no glyph for (a gap, as "
                          "render draws them): 'é' U+00E9\n");
    // An empty text is valid: it gives an empty literal and no warning, not a usage error.
    QTest::newRow("an empty text") << "ascii" << QString() << R"("")" << QString();
}

void TestSourceCommands::encodePrintsTheFilesBytes() {
    QFETCH(QString, font);
    QFETCH(QString, text);
    QFETCH(QString, literal);
    QFETCH(QString, warnings);
    const CheckedRun run =
        runBoth({QStringLiteral("encode"), m_fonts.value(font), QStringLiteral("--text"), text});
    QVERIFY2(run.mismatch.isEmpty(), qPrintable(run.mismatch));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, literal + QLatin1Char('\n'));
    QCOMPARE(run.err, warnings);
}

// The literal means to a C compiler (trigraphs on, as -std=c99 has them) the bytes the codec
// writes.
void TestSourceCommands::encodedLiteralCompilesToTheBytes() {
    // Asked for first, so that nothing is run or written when the test is going to be skipped.
    const QString compiler = cCompiler();
    if (compiler.isEmpty())
        QSKIP("no C compiler is installed");
    // Puts the dangerous neighbours into one text: a digit and the letter f after an escape, a
    // quote, a backslash, a tab, a line feed, and the trigraphs that stand for # and for a
    // backslash. The escaped question marks keep this source from containing those trigraphs
    // itself.
    const QString text = QStringLiteral("温度: 23℃4?\?=\"\\\t℃f℃\n?\?/x");
    const CliRun run = runCli({QStringLiteral("encode"), m_fonts.value(QStringLiteral("gbk")),
                               QStringLiteral("--text"), text});
    QCOMPARE(run.status, 0);
    const QString source = path(QStringLiteral("literal.c"));
    // The command's output goes into the program unchanged except for its final line feed. The
    // program writes sizeof text - 1 bytes, which leaves out the zero that C adds at the end;
    // fwrite with an explicit size would also pass on a zero byte in the middle.
    QVERIFY(writeBytes(
        source, "#include <stdio.h>\nstatic const char text[] = " + run.out.trimmed().toLatin1() +
                    ";\nint main(void) {\n    fwrite(text, 1, sizeof text - 1, "
                    "stdout);\n    return 0;\n}\n"));
    QString why;
    const QByteArray bytes = compileAndRun(compiler, source, {}, why);
    QVERIFY2(!bytes.isNull(), qPrintable(why));
    // The reference is Qt's own GBK codec, applied to the text and not to the literal.
    QCOMPARE(bytes, QTextCodec::codecForName("GBK")->fromUnicode(text));
}

// Each text mixes characters the font has with at least one that its encoding cannot write, and
// has a line break, so the position after a gap and the start of the second line are both checked.
void TestSourceCommands::encodedTextIsDrawnAsRenderDrawsIt_data() {
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("text");
    QTest::newRow("GBK") << "gbk" << QStringLiteral("温ก度😀a\n℃ก");
    QTest::newRow("SJIS") << "sjis" << QStringLiteral("～〜ｱ\n〜");
    QTest::newRow("ASCII") << "ascii" << QStringLiteral("café\nö!");
}

// The display side draws encode's bytes as render draws the text, characters the encoding
// cannot write included (a gap of half a cell in both).
void TestSourceCommands::encodedTextIsDrawnAsRenderDrawsIt() {
    QFETCH(QString, font);
    QFETCH(QString, text);
    const QByteArray file = fileBytes(m_fonts.value(font));
    const FontReader reader(file);
    // The bytes for an unwritable character are picked for this very font by gapBytes. The check
    // that follows makes sure that the row really contains such a character and does not pass
    // without testing the gap.
    const EncodedText encoded = encodeForFile(reader.header().encodingId, text, gapBytes(reader));
    QVERIFY(!encoded.unwritable.isEmpty());
    const ComposedText composed = composeText(reader, text);
    orvik_font device;
    QCOMPARE(orvik_font_open_memory(&device, file.constData(), size_t(file.size())), ORVIK_FONT_OK);
    orvik_font_text_size size;
    const auto *bytes = reinterpret_cast<const unsigned char *>(encoded.bytes.constData());
    QCOMPARE(orvik_font_text_width(&device, bytes, size_t(encoded.bytes.size()), &size),
             ORVIK_FONT_OK);
    // For a text without any width the device side may measure 0, while an image needs at least
    // one column; the measured width is raised to 1 before the two are compared.
    QCOMPARE(int(std::max<uint32_t>(size.width, 1)), composed.levels.width());
    // Lines times cell height: two lines of a 10-pixel cell make an image 20 pixels high.
    QCOMPARE(int(size.lines * device.height), composed.levels.height());
    QImage drawn(composed.levels.size(), QImage::Format_Grayscale8);
    // A new QImage has undefined contents. The callback only sets the pixels it is given, so the
    // background must be cleared first.
    drawn.fill(0);
    // The braces set the fields to zero, so those not assigned below are null and not random.
    orvik_font_target target{};
    target.context = &drawn;
    // A lambda without captures converts to the plain function pointer that the C interface takes.
    // The image therefore has to travel through the context pointer.
    target.pixel = [](void *context, unsigned x, unsigned y, unsigned level) {
        QImage &image = *static_cast<QImage *>(context);
        // Pixels outside the image are dropped, as a write past the end of a row would damage
        // other memory. Where two glyphs touch the same pixel the greater level stays, so the
        // result does not depend on the order of drawing.
        if (int(x) < image.width() && int(y) < image.height())
            image.scanLine(int(y))[x] = std::max(image.scanLine(int(y))[x], uchar(level));
    };
    QCOMPARE(orvik_font_draw_text(&device, bytes, size_t(encoded.bytes.size()), 0, 0, &target),
             ORVIK_FONT_OK);
    QCOMPARE(drawn, composed.levels);
}

// In the first row the array takes its name from the output file. In the second the file name has
// a hyphen, which no C identifier can contain, so --name supplies the name while the two files
// keep theirs.
void TestSourceCommands::exportWritesTheArrayAndItsHeader_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("header");
    QTest::newRow("named by the output")
        << QStringList{QStringLiteral("-o"), QStringLiteral("ui_font.c")}
        << QStringLiteral("ui_font") << QStringLiteral("ui_font.c") << QStringLiteral("ui_font.h");
    QTest::newRow("named by --name, in a folder")
        << QStringList{QStringLiteral("--name"), QStringLiteral("Font_2"), QStringLiteral("-o"),
                       QStringLiteral("sub/my-font.c")}
        << QStringLiteral("Font_2") << QStringLiteral("sub/my-font.c")
        << QStringLiteral("sub/my-font.h");
}

// The files hold the font's bytes, compile cleanly and give the reader the file back.
void TestSourceCommands::exportWritesTheArrayAndItsHeader() {
    QFETCH(QStringList, options);
    QFETCH(QString, name);
    QFETCH(QString, source);
    QFETCH(QString, header);
    // Succeeds also when the folder is already there, so it can run for each row.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("sub")));
    const QString font = m_fonts.value(QStringLiteral("gbk"));
    const CheckedRun run =
        runBoth(QStringList{QStringLiteral("export"), font, QStringLiteral("--c")} + options);
    QVERIFY2(run.mismatch.isEmpty(), qPrintable(run.mismatch));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QString());
    const QByteArray bytes = fileBytes(font);
    const QByteArray size = QByteArray::number(bytes.size());
    const QByteArray h = fileBytes(path(header)), c = fileBytes(path(source));
    // The line feeds on both sides tie the text to a whole line, and the size must be the font
    // file's exact number of bytes.
    QVERIFY(h.contains("\n#define " + name.toLatin1() + "_SIZE " + size + "\n"));
    QVERIFY(h.contains("\nextern const unsigned char " + name.toLatin1() + "[];\n"));
    // The header is included by its file name without the folder, even for the row in sub, because
    // the two files lie side by side.
    QVERIFY(c.contains("#include \"" + QFileInfo(header).fileName().toLatin1() + "\"\n"));
    QVERIFY(c.contains(" const unsigned char " + name.toLatin1() + "[" + size + "] = {\n"));
    QVERIFY(c.contains("gbk.bin (GBK, cell 10 x 10, ")); // the file by its name alone
    // The path of the folder must not appear in the source, so the output does not depend on where
    // the font happened to lie.
    QVERIFY(!c.contains(m_dir.path().toUtf8()));

    const QString compiler = cCompiler();
    if (compiler.isEmpty())
        QSKIP("no C compiler is installed");
    // Placed in the same folder as the exported files, so that the quoted include finds the header
    // without a further search path.
    const QString main = QFileInfo(path(source)).dir().filePath(QStringLiteral("main.c"));
    // The program opens the array with the device's reader, verifies it and checks that its
    // address is a multiple of 4; if one of these fails it returns 1 and prints nothing. Otherwise
    // it writes the array out, using the size macro from the header.
    QVERIFY(writeBytes(
        main, "#include \"" + QFileInfo(header).fileName().toLatin1() +
                  "\"\n#include \"orvik_font.h\"\n#include <stdint.h>\n#include <stdio.h>\n"
                  "int main(void) {\n    orvik_font font;\n"
                  "    if (orvik_font_open_memory(&font, " +
                  name.toLatin1() + ", " + name.toLatin1() +
                  "_SIZE) != ORVIK_FONT_OK ||\n        orvik_font_verify(&font) != "
                  "ORVIK_FONT_OK || (uintptr_t)" +
                  name.toLatin1() +
                  " % 4 != 0)\n        return 1;\n"
                  "    fwrite(" +
                  name.toLatin1() + ", 1, " + name.toLatin1() +
                  "_SIZE, stdout);\n    return 0;\n}\n"));
    QString why;
    // Here the flags carry two more sources, the exported array and the device's reader. The
    // stricter warnings apply to all three files, so either of them can make the build fail.
    const QByteArray read =
        compileAndRun(compiler, main,
                      {QStringLiteral("-Wpedantic"), QStringLiteral("-Wconversion"),
                       QStringLiteral("-I" ORVIK_SOURCE_DIR "/device"), path(source),
                       QStringLiteral(ORVIK_SOURCE_DIR "/device/orvik_font.c")},
                      why);
    QVERIFY2(!read.isNull(), qPrintable(why));
    // Closes the circle: the bytes that went through C source, compiler and program are those of
    // the font file.
    QCOMPARE(read, bytes);
}

// When the header cannot be put in place, the source is not replaced either.
void TestSourceCommands::exportReplacesBothOrNeither() {
    const QString source = path(QStringLiteral("pair.c")), header = path(QStringLiteral("pair.h"));
    QVERIFY(writeBytes(source, "old source"));
    // A folder stands where the header should go. A file cannot replace it whatever the user's
    // rights, so the failure does not depend on permissions, which would not stop an
    // administrator.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("pair.h")));
    const CheckedRun run =
        runBoth({QStringLiteral("export"), m_fonts.value(QStringLiteral("ascii")),
                 QStringLiteral("--c"), QStringLiteral("-o"), source});
    QVERIFY2(run.mismatch.isEmpty(), qPrintable(run.mismatch));
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("orvik-font-cli: cannot write '%1'").arg(header)),
             qPrintable(run.err));
    // The old source must survive whole, since a new source beside a missing or older header would
    // not fit together.
    QCOMPARE(fileBytes(source), QByteArray("old source"));
    QVERIFY(QFileInfo(header).isDir());
    // Nothing else with this beginning may remain, such as a half-finished file. The list is
    // sorted by name, so it can be compared directly.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("pair*")}, QDir::AllEntries),
             QStringList({QStringLiteral("pair.c"), QStringLiteral("pair.h")}));

    // With the obstacle gone, the same command must succeed and replace both old files. This shows
    // that the refusal came from the folder and not from files that already existed.
    QVERIFY(QDir(m_dir.path()).rmdir(QStringLiteral("pair.h")));
    QVERIFY(writeBytes(header, "old header"));
    QCOMPARE(runCli({QStringLiteral("export"), m_fonts.value(QStringLiteral("ascii")),
                     QStringLiteral("--c"), QStringLiteral("-o"), source})
                 .status,
             0);
    QVERIFY(fileBytes(header).contains("#define pair_SIZE "));
    QVERIFY(fileBytes(source).contains("const unsigned char pair["));
}

// --progmem: the same bytes, placed by a macro that is PROGMEM on AVR and nothing elsewhere,
// read through the header's NAME_read callback (on the host: memcpy). The AVR build is proved
// under simavr (tests/device/targets).
void TestSourceCommands::exportWritesTheProgramMemoryForm() {
    // Compared with the plain form, the declaration and the definition both carry the placement
    // macro, and the array is read through a callback instead of directly through a pointer.
    const QString font = m_fonts.value(QStringLiteral("gbk"));
    const CheckedRun run =
        runBoth({QStringLiteral("export"), font, QStringLiteral("--c"), QStringLiteral("--progmem"),
                 QStringLiteral("-o"), QStringLiteral("flash_font.c")});
    QVERIFY2(run.mismatch.isEmpty(), qPrintable(run.mismatch));
    QCOMPARE(run.status, 0);
    const QByteArray h = fileBytes(path(QStringLiteral("flash_font.h")));
    const QByteArray c = fileBytes(path(QStringLiteral("flash_font.c")));
    QVERIFY(h.contains("#define flash_font_PLACE PROGMEM\n"));
    QVERIFY(h.contains("\nextern const unsigned char flash_font[] flash_font_PLACE;\n"));
    // This call is part of the header's text for its users; the program compiled below makes the
    // same call, so the advice is tried as well as looked for.
    QVERIFY(h.contains("orvik_font_open(&font, flash_font_read, NULL, flash_font_SIZE)"));
    QVERIFY(c.contains(" const unsigned char flash_font[" +
                       QByteArray::number(fileBytes(font).size()) + "] flash_font_PLACE = {\n"));

    const QString compiler = cCompiler();
    if (compiler.isEmpty())
        QSKIP("no C compiler is installed");
    // Prints a fixed word only after opening and verifying through the callback, so the comparison
    // at the end proves that the callback returned the font's bytes and not merely that the
    // program started.
    const QString main = path(QStringLiteral("progmem_main.c"));
    QVERIFY(writeBytes(main, "#include \"flash_font.h\"\n#include \"orvik_font.h\"\n"
                             "#include <stdio.h>\nint main(void) {\n    orvik_font font;\n"
                             "    if (orvik_font_open(&font, flash_font_read, NULL, "
                             "flash_font_SIZE) != ORVIK_FONT_OK ||\n"
                             "        orvik_font_verify(&font) != ORVIK_FONT_OK)\n"
                             "        return 1;\n    puts(\"verified\");\n    return 0;\n}\n"));
    QString why;
    const QByteArray out = compileAndRun(
        compiler, main,
        {QStringLiteral("-Wpedantic"), QStringLiteral("-Wconversion"),
         QStringLiteral("-I" ORVIK_SOURCE_DIR "/device"), path(QStringLiteral("flash_font.c")),
         QStringLiteral(ORVIK_SOURCE_DIR "/device/orvik_font.c")},
        why);
    QVERIFY2(!out.isNull(), qPrintable(why));
    QCOMPARE(out, QByteArray("verified\n"));
}

// The map of a double-byte file, binary or as C source (the same bytes); a UNICODE or ASCII
// file needs none and is refused.
void TestSourceCommands::exportWritesTheUnicodeMap() {
    const QString font = m_fonts.value(QStringLiteral("gbk"));
    // The expected map comes straight from the library function, without the command in between.
    const QByteArray expected = unicodeMapBytes(FontReader(fileBytes(font)));
    // Pins the size by hand, 16 + 4 * 10 = 56 bytes, so that an empty or cut map from the library
    // would not be accepted as the expected value.
    QCOMPARE(expected.size(), 16 + 4 * 10); // 温度: 23℃abg: 10 characters, the space among them
    CheckedRun run = runBoth({QStringLiteral("export"), font, QStringLiteral("--unicode-map"),
                              QStringLiteral("-o"), QStringLiteral("gbk.map")});
    QVERIFY2(run.mismatch.isEmpty(), qPrintable(run.mismatch));
    QCOMPARE(run.status, 0);
    QCOMPARE(fileBytes(path(QStringLiteral("gbk.map"))), expected);
    // The option is the same as before; the ending .c of the output alone selects C source, with a
    // header beside it.
    run = runBoth({QStringLiteral("export"), font, QStringLiteral("--unicode-map"),
                   QStringLiteral("-o"), QStringLiteral("gbk_map.c")});
    QCOMPARE(run.status, 0);
    const QByteArray h = fileBytes(path(QStringLiteral("gbk_map.h")));
    QVERIFY(h.contains("Open it with orvik_font_map_open_memory(&map, gbk_map, gbk_map_SIZE)"));
    QVERIFY(h.contains("\n#define gbk_map_SIZE " + QByteArray::number(expected.size()) + "\n"));
    QVERIFY(fileBytes(path(QStringLiteral("gbk_map.c"))).contains(" 0x4b, 0x56, 0x52, 0x4e,"));
    // A refusal of this kind has status 1 and not 2: whether a map is needed can only be told
    // after the font file has been read.
    for (const char *needsNone : {"unicode", "ascii"}) {
        run = runBoth({QStringLiteral("export"), m_fonts.value(QLatin1String(needsNone)),
                       QStringLiteral("--unicode-map"), QStringLiteral("-o"),
                       QStringLiteral("none.map")});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QStringLiteral("its codes are the characters, so it needs no "
                                                 "Unicode map")),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(path(QStringLiteral("none.map"))));
    }
}

// In the second row the header's link leads nowhere. A plain test for existence follows links and
// would call that file absent, yet writing to it would create the target.
void TestSourceCommands::exportFollowsOnlyTheLinksNamed_data() {
    QTest::addColumn<QString>("linked"); // the file that is a link to "target": .c or .h
    QTest::addColumn<bool>("dangling");  // target does not exist
    QTest::newRow("a header that links to a file") << QStringLiteral("h") << false;
    QTest::newRow("a header that links to nothing") << QStringLiteral("h") << true;
    QTest::newRow("the source named, a link to a file") << QStringLiteral("c") << false;
}

// The source is the file the user named: a link there is written through, as any program
// writes a file. The header beside it was never named: a link there is replaced by the
// header itself, and what it led to stays as it was.
void TestSourceCommands::exportFollowsOnlyTheLinksNamed() {
    QFETCH(QString, linked);
    QFETCH(bool, dangling);
    const QString target = path(QStringLiteral("target"));
    const QString source = path(QStringLiteral("linked.c")),
                  header = path(QStringLiteral("linked.h"));
    const QString link = linked == QLatin1String("c") ? source : header;
    // The rows use the same names, so what the previous one left is removed first. Removing a link
    // deletes the link and not the file it leads to, which is why the target is removed on its
    // own.
    QFile::remove(target);
    QFile::remove(source);
    QFile::remove(header);
    if (!dangling)
        QVERIFY(writeBytes(target, "the target"));
    QVERIFY(QFile::link(target, link));
    // Runs once, through the executable alone: the run replaces the header's link, so a second run
    // would no longer meet the situation under test.
    const ProcessRun run =
        runExecutable({QStringLiteral("export"), m_fonts.value(QStringLiteral("ascii")),
                       QStringLiteral("--c"), QStringLiteral("-o"), source});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY(fileBytes(header).contains("#define linked_SIZE "));
    QVERIFY(fileBytes(source).contains("const unsigned char linked["));
    if (linked == QLatin1String("h")) {
        QVERIFY(!QFileInfo(header).isSymLink());
        // A target that existed must still be there with its old text, and one that did not exist
        // must not have been created by writing through the link.
        QCOMPARE(QFileInfo::exists(target), !dangling);
        if (!dangling)
            QCOMPARE(fileBytes(target), QByteArray("the target"));
    } else {
        // The link itself stays a link and the new source is found in the file it leads to;
        // replacing the link would have left the target's old text in place.
        QVERIFY(QFileInfo(source).isSymLink());
        QVERIFY(fileBytes(target).contains("const unsigned char linked["));
    }
    // No entry with this word in its name may be left behind, hidden ones included.
    QCOMPARE(
        QDir(m_dir.path()).entryList({QStringLiteral("*orvik*")}, QDir::AllEntries | QDir::Hidden),
        QStringList());
}

// As long as the arguments are wrong, the font file is not looked at: f.bin does not exist, yet
// the message is about the arguments and the status is 2.
void TestSourceCommands::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString file = QStringLiteral("f.bin");
    // Already contains --c, so a row that adds --unicode-map gives two forms.
    const auto exporting = [&](const QStringList &options) {
        return QStringList{QStringLiteral("export"), file, QStringLiteral("--c")} + options;
    };
    const QString o = QStringLiteral("-o");
    QTest::newRow("export without --c")
        << QStringList{QStringLiteral("export"), file, o, QStringLiteral("x.c")}
        << QStringLiteral("no form given (use --c or --unicode-map)");
    QTest::newRow("export with two forms")
        << exporting({QStringLiteral("--unicode-map"), o, QStringLiteral("x.c")})
        << QStringLiteral("give one form: --c or --unicode-map");
    // The two options are not wrong together in general; what decides is the output's ending,
    // since a binary map has no place for a macro.
    QTest::newRow("export --progmem of a binary map")
        << QStringList{QStringLiteral("export"),    file, QStringLiteral("--unicode-map"),
                       QStringLiteral("--progmem"), o,    QStringLiteral("x.map")}
        << QStringLiteral("--progmem is for C source: the output 'x.map' is a binary map (name "
                          "it NAME.c for C source)");
    QTest::newRow("export --unicode-map without an output")
        << QStringList{QStringLiteral("export"), file, QStringLiteral("--unicode-map")}
        << QStringLiteral("no output file given (use -o MAP)");
    QTest::newRow("export without an output")
        << exporting({}) << QStringLiteral("no output file given (use -o NAME.c)");
    QTest::newRow("export without a file")
        << QStringList{QStringLiteral("export"), QStringLiteral("--c"), o, QStringLiteral("x.c")}
        << QStringLiteral("no font file given");
    // A header's name, a name without an ending, and an ending without a name. In the last one
    // there is nothing before .c from which a file or an array could be named.
    for (const char *output : {"x.h", "x", "dir/.c"})
        QTest::addRow("export -o %s", output)
            << exporting({o, QString::fromLatin1(output)})
            << QStringLiteral("the output '%1' is not a .c file (its header is written beside "
                              "it as .h)")
                   .arg(QString::fromLatin1(output));
    // The file name itself would be allowed; it fails only as the source of the array's name,
    // which is why the message points to --name.
    QTest::newRow("export to a name that is no identifier")
        << exporting({o, QStringLiteral("my-font.c")})
        << QStringLiteral("the output's name cannot name the array: 'my-font' is not a C "
                          "identifier (letters, digits and _, not a digit first); give one "
                          "with --name");
    // The cases are a leading digit, a letter outside ASCII, an empty name, a keyword of C, one of
    // C++ only, the two reserved beginnings, and names that begin like the reader's own. A keyword
    // of C++ is refused too, as the header may be included there.
    const QList<QPair<QString, QString>> names = {
        {QStringLiteral("9lives"), QStringLiteral("'9lives' is not a C identifier (letters, "
                                                  "digits and _, not a digit first)")},
        {QStringLiteral("é"), QStringLiteral("'é' is not a C identifier (letters, digits and "
                                             "_, not a digit first)")},
        {QString(), QStringLiteral("a C name cannot be empty")},
        {QStringLiteral("static"), QStringLiteral("'static' is a keyword of C or C++")},
        {QStringLiteral("class"), QStringLiteral("'class' is a keyword of C or C++")},
        {QStringLiteral("__font"), QStringLiteral("'__font' is reserved for the C library (it "
                                                  "starts with __ or _ and a capital)")},
        {QStringLiteral("_Font"), QStringLiteral("'_Font' is reserved for the C library (it "
                                                 "starts with __ or _ and a capital)")},
        {QStringLiteral("orvik_font"),
         QStringLiteral("'orvik_font' is one of the reader's own names (orvik_font...)")},
        {QStringLiteral("orvik_font_gb"),
         QStringLiteral("'orvik_font_gb' is one of the reader's own names (orvik_font...)")},
    };
    // The output x.c is a valid name in each of these rows, so the refusal can only come from
    // --name.
    for (const auto &name : names)
        QTest::addRow("export --name '%s'", qPrintable(name.first))
            << exporting({QStringLiteral("--name"), name.first, o, QStringLiteral("x.c")})
            << QStringLiteral("invalid --name: ") + name.second;
    // The hint shows that encode has a second source of text besides --text; leaving out both is
    // the mistake here.
    QTest::newRow("encode without a text")
        << QStringList{QStringLiteral("encode"), file}
        << QStringLiteral("no text given (use --text TEXT or --strings-file FILE)");
    QTest::newRow("encode with an option of export")
        << QStringList{QStringLiteral("encode"), file, QStringLiteral("--text"),
                       QStringLiteral("a"), QStringLiteral("--c")}
        << QStringLiteral("unknown option 'c' for encode (try 'orvik-font-cli encode --help')");
}

void TestSourceCommands::usageErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Goes through both ways of running, so the message must be the same whether the arguments
    // arrive directly or through a process.
    const CheckedRun run = runBoth(arguments);
    QVERIFY2(run.mismatch.isEmpty(), qPrintable(run.mismatch));
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err, QStringLiteral("orvik-font-cli: %1\n").arg(message));
    QCOMPARE(run.out, QString());
}

// Here the arguments are in order but a file stands in the way. The outputs share the name
// refused, so that one pair of checks in the test covers the rows.
void TestSourceCommands::refusals_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("errStart");
    const QString damaged = path(QStringLiteral("damaged.bin"));
    const QString missing = path(QStringLiteral("missing.bin"));
    const QString checksum = QStringLiteral("orvik-font-cli: checksum");
    QTest::newRow("export, a file with problems")
        << QStringList{QStringLiteral("export"), damaged, QStringLiteral("--c"),
                       QStringLiteral("-o"), QStringLiteral("refused.c")}
        << checksum;
    QTest::newRow("encode, a file with problems")
        << QStringList{QStringLiteral("encode"), damaged, QStringLiteral("--text"),
                       QStringLiteral("a")}
        << checksum;
    // The row compares only up to the path; the reason that follows it is left open.
    QTest::newRow("export, a missing file")
        << QStringList{QStringLiteral("export"), missing, QStringLiteral("--c"),
                       QStringLiteral("-o"), QStringLiteral("refused.c")}
        << QStringLiteral("orvik-font-cli: cannot read '%1'").arg(missing);
    // A font file named like the header the output would have.
    const QString headerNamed = path(QStringLiteral("refused.h"));
    // Copied while the rows are being built, so this file is present during all of them, not just
    // the one that names it.
    QFile::copy(m_fonts.value(QStringLiteral("ascii")), headerNamed);
    // The clash is indirect: the output named is refused.c, and the font file is the header that
    // would be written beside it. Without the check the export would overwrite the font it reads.
    QTest::newRow("export, the header would be the font file")
        << QStringList{QStringLiteral("export"), headerNamed, QStringLiteral("--c"),
                       QStringLiteral("-o"), QStringLiteral("refused.c")}
        << QStringLiteral("orvik-font-cli: the output 'refused.h' is the font file");
    QTest::newRow("export, an output in a missing folder")
        << QStringList{QStringLiteral("export"), m_fonts.value(QStringLiteral("ascii")),
                       QStringLiteral("--c"), QStringLiteral("-o"),
                       QStringLiteral("nowhere/refused.c")}
        << QStringLiteral("orvik-font-cli: cannot write 'nowhere/refused.c'");
}

// Exit status 1, the reason on stderr, and nothing written.
void TestSourceCommands::refusals() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, errStart);
    const CheckedRun run = runBoth(arguments);
    QVERIFY2(run.mismatch.isEmpty(), qPrintable(run.mismatch));
    QCOMPARE(run.status, 1);
    // Looks at the start alone, since a problem of the font or of the system may add more text
    // behind it.
    QVERIFY2(run.err.startsWith(errStart), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QVERIFY(!QFile::exists(path(QStringLiteral("refused.c"))));
    // refused.h may exist, but only as the font copied above. Its bytes must still be those of the
    // original, which shows that no header was written over it.
    if (QFile::exists(path(QStringLiteral("refused.h"))))
        QCOMPARE(fileBytes(path(QStringLiteral("refused.h"))),
                 fileBytes(m_fonts.value(QStringLiteral("ascii"))));
}

// Provides the main function that runs the slots. The file included next is generated by moc from
// this source and carries its name, so renaming one means renaming the include.
QTEST_MAIN(TestSourceCommands)
#include "tst_sourcecommands.moc"
