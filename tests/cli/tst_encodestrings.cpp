/*
 * Turns catalogues, JSON objects and plain text into C headers with `encode --strings-file`, then
 * checks the result by use. The main test generates a font from the expected texts, encodes the
 * strings with it, compiles a small C program around the header and compares what that program
 * prints with Qt's own encoding of the texts. The other tests feed in faulty input and check the
 * status, the message and that no header appears or changes. The tests work in one temporary
 * directory, which is made the current one first, because the command lines use bare file names.
 */
#include "cli/clirun.h"
#include "fontfile/generatedfonts.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

// encode --strings-file: a header of named literals in a font's encoding, compiled with the
// display-side reader, which draws each of them with the font.
class TestEncodeStrings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void headerCompilesAndDraws_data();
    void headerCompilesAndDraws();
    void faults_data();
    void faults();
    void aFailedRunKeepsTheHeader();

private:
    // Gives a full path inside the directory, for the test's own file access and for starting the
    // compiled program.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

namespace {

// Takes the first of the three names found on the search path; an empty result makes the caller
// skip the test.
QString cCompiler() {
    for (const char *name : {"cc", "gcc", "clang"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

// A program that draws each macro with the font file and prints, a line each, its bytes in
// hex, its width and its characters drawn as gaps.
QByteArray drawingProgram(const QString &header, const QString &font, const QStringList &macros) {
    // Each text becomes one line of three fields parted by spaces. A space within the text prints
    // as 20, so splitting on spaces stays reliable. The cast to unsigned char stops a byte such as
    // 0xC9 from being sign-extended to FFFFFFC9 where char is signed. The buffer holds 1048576
    // bytes, which bounds the font file the program can read whole.
    QByteArray source =
        "#include \"" + header.toUtf8() +
        "\"\n#include \"orvik_font.h\"\n#include <stdio.h>\n#include <string.h>\n"
        "static unsigned char data[1 << 20];\n"
        "static void show(const orvik_font *font, const char *text) {\n"
        "    orvik_font_text_size size;\n"
        "    size_t i;\n"
        "    for (i = 0; text[i]; ++i) printf(\"%02X\", (unsigned char)text[i]);\n"
        "    orvik_font_text_width(font, (const unsigned char *)text, strlen(text), "
        "&size);\n"
        "    printf(\" %u %u\\n\", (unsigned)size.width, (unsigned)size.missing);\n"
        "}\n"
        "int main(void) {\n"
        "    orvik_font font;\n"
        "    FILE *file = fopen(\"" +
        font.toUtf8() +
        "\", \"rb\");\n"
        "    size_t size = fread(data, 1, sizeof data, file);\n"
        "    if (orvik_font_open_memory(&font, data, size) != ORVIK_FONT_OK) return 1;\n";
    // The macro name goes in unquoted, so the C compiler must find it defined in the header as a
    // string.
    for (const QString &macro : macros)
        source += "    show(&font, " + macro.toUtf8() + ");\n";
    return source + "    return 0;\n}\n";
}

} // namespace

void TestEncodeStrings::initTestCase() {
    REQUIRE_FACES(HostFaces::notoSansCjk, HostFaces::uming);
    QVERIFY(m_dir.isValid());
    // The current directory is process-wide. It also keeps messages short, which the expected
    // "a.po:1:" relies on.
    QDir::setCurrent(m_dir.path());
}

void TestEncodeStrings::headerCompilesAndDraws_data() {
    QTest::addColumn<QString>("encoding");
    // The same encoding under the name Qt's codec lookup takes: "SJIS" for the font is "Shift-JIS"
    // here.
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("strings");
    // Runs parallel to texts: the macro at an index must draw the text at that index.
    QTest::addColumn<QStringList>("macros");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("face");
    const QString uming = HostFaces::uming.path();
    const QString noto = HostFaces::notoSansCjk.path();
    // The context goes in front of the name and the '!' is dropped, so "menu" with "Back!" gives
    // UI_MENU_BACK.
    QTest::newRow("GB2312, a catalogue")
        << "GB2312"
        << "GB2312"
        << "zh.po"
        << QByteArray("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                      "msgid \"Settings\"\nmsgstr \"设置\"\n\n"
                      "msgctxt \"menu\"\nmsgid \"Back!\"\nmsgstr \"返回 1\"\n")
        << QStringList{"UI_SETTINGS", "UI_MENU_BACK"}
        << QStringList{QString::fromUtf8("设置"), QString::fromUtf8("返回 1")} << uming;
    // Nested keys and array positions join into the name, as in UI_MENU_ITEMS_0. The half-width
    // kana are single bytes in Shift-JIS, so this row mixes one-byte and two-byte characters.
    QTest::newRow("Shift-JIS, a JSON object")
        << "SJIS"
        << "Shift-JIS"
        << "ja.json" << QByteArray(R"({"menu": {"title": "設定", "items": ["戻る", "ｱｲ"]}})")
        << QStringList{"UI_MENU_ITEMS_0", "UI_MENU_ITEMS_1", "UI_MENU_TITLE"}
        << QStringList{QString::fromUtf8("戻る"), QString::fromUtf8("ｱｲ"),
                       QString::fromUtf8("設定")}
        << noto;
    QTest::newRow("GB2312, a text file's lines")
        << "GB2312"
        << "GB2312"
        << "lines.txt" << QByteArray("温度\n湿度\n") << QStringList{"UI_LINE_1", "UI_LINE_2"}
        << QStringList{QString::fromUtf8("温度"), QString::fromUtf8("湿度")} << uming;
}

void TestEncodeStrings::headerCompilesAndDraws() {
    QFETCH(QString, encoding);
    QFETCH(QString, codec);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, strings);
    QFETCH(QStringList, macros);
    QFETCH(QStringList, texts);
    QFETCH(QString, face);
    const QString compiler = cCompiler();
    if (compiler.isEmpty())
        QSKIP("no C compiler is installed");
    QVERIFY(writeBytes(path(fileName), strings));
    FontRecipe recipe;
    recipe.encoding = encoding;
    // The font is built from just these texts, so a character reported missing later means the
    // bytes and the font disagree.
    recipe.customText = texts.join(QString());
    recipe.fontPath = face;
    recipe.width = recipe.height = 16;
    recipe.pointSize = 12;
    QVERIFY(writeBytes(path("font.bin"), generateFont(recipe)));
    const CheckedRun run = runBoth(
        {"encode", "font.bin", "--strings-file", fileName, "--name", "UI", "-o", "strings.h"});
    QVERIFY2(run.mismatch.isEmpty(), qPrintable(run.mismatch));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    QVERIFY(writeBytes(path("draw.c"), drawingProgram("strings.h", path("font.bin"), macros)));
    QProcess cc;
    cc.setWorkingDirectory(m_dir.path());
    // With -Werror, a mere warning in the generated header or the reader fails the build.
    cc.start(compiler, {"-std=c99", "-Wall", "-Wextra", "-Werror", "-I" ORVIK_SOURCE_DIR "/device",
                        "draw.c", ORVIK_SOURCE_DIR "/device/orvik_font.c", "-o", "draw"});
    QVERIFY(cc.waitForFinished(120000));
    QVERIFY2(cc.exitCode() == 0, cc.readAllStandardError().constData());
    QProcess draw;
    draw.start(path("draw"), QStringList());
    QVERIFY(draw.waitForFinished(60000));
    // The program returns 1 when the reader cannot open the font, so this check comes before its
    // output is read.
    QCOMPARE(draw.exitCode(), 0);
    const QStringList lines =
        QString::fromLatin1(draw.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Guards the indexing below: fewer lines than texts would run past the end of the list.
    QCOMPARE(lines.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        const QStringList fields = lines.at(i).split(' ');
        const QByteArray expected =
            QTextCodec::codecForName(codec.toLatin1())->fromUnicode(texts.at(i));
        // toHex gives lower case while the program prints with %02X, hence toUpper.
        QCOMPARE(fields.at(0).toLatin1(), expected.toHex().toUpper());
        // A missing count of 0 alone would also fit a text that drew nothing, so the width must be
        // positive too.
        QVERIFY2(fields.at(1).toInt() > 0, qPrintable(lines.at(i)));
        QCOMPARE(fields.at(2), QStringLiteral("0"));
    }
}

void TestEncodeStrings::faults_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("strings");
    QTest::addColumn<QStringList>("options");
    // In these rows 1 goes with faulty file contents and 2 with arguments that cannot be used.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    const QStringList named{"--name", "UI", "-o", "out.h"};
    // The space and the hyphen both turn into an underscore, so two different keys collide.
    QTest::newRow("two names alike") << "a.json" << QByteArray(R"({"a b": "x", "a-b": "y"})")
                                     << named << 1 << "both make the name UI_A_B";
    QTest::newRow("a name of no ASCII letter")
        << "a.po" << QByteArray("msgid \"菜单\"\nmsgstr \"菜单\"\n") << named << 1
        << "a.po:1: the string named '菜单' has no name in C";
    QTest::newRow("a C source") << "a.c" << QByteArray("char *s = \"x\";") << named << 2
                                << "--strings-file takes a .po, .pot, .json or .txt file";
    QTest::newRow("no output") << "a.txt" << QByteArray("x\n") << QStringList() << 2
                               << "--strings-file writes a header: give it with -o NAME.h";
    // Without --name the macros' prefix comes from the output's name, and a C identifier cannot
    // start with the digit of "2.h".
    QTest::newRow("an output that names no macro")
        << "a.txt" << QByteArray("x\n") << QStringList{"-o", "2.h"} << 2
        << "the output's name cannot start the macros' names";
    QTest::newRow("a bad catalogue") << "a.po" << QByteArray("msgid \"x\nmsgstr \"\"\n") << named
                                     << 1 << "a.po:1: expected a quoted string";
}

void TestEncodeStrings::faults() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, strings);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, error);
    QVERIFY(writeBytes(path(fileName), strings));
    FontRecipe recipe;
    recipe.encoding = "GB2312";
    recipe.customText = "xy";
    QVERIFY(writeBytes(path("faults.bin"), generateFont(recipe)));
    const CliRun run =
        runCli(QStringList{"encode", "faults.bin", "--strings-file", fileName} + options);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
    // No other test writes out.h, so finding it would mean that a failed run had left a header
    // behind.
    QVERIFY(!QFile::exists(path("out.h")));
}

void TestEncodeStrings::aFailedRunKeepsTheHeader() {
    FontRecipe recipe;
    recipe.encoding = "GB2312";
    recipe.customText = "ab";
    QVERIFY(writeBytes(path("keep.bin"), generateFont(recipe)));
    QVERIFY(writeBytes(path("keep.txt"), "ab\n"));
    // This first run must succeed, to put a good header in place. It gives no --name, so keep.h
    // yields the prefix KEEP.
    QCOMPARE(runCli({"encode", "keep.bin", "--strings-file", "keep.txt", "-o", "keep.h"}).status,
             0);
    const QByteArray header = fileBytes(path("keep.h"));
    QVERIFY(header.contains("#define KEEP_LINE_1 \"ab\""));
    QVERIFY(writeBytes(path("keep.txt"), "\xff\xfe\x00"));
    // The JSON breaks off after the colon, so the second run fails while aiming at the existing
    // keep.h.
    QVERIFY(writeBytes(path("keep.json"), "{\"a\": "));
    QCOMPARE(runCli({"encode", "keep.bin", "--strings-file", "keep.json", "-o", "keep.h"}).status,
             1);
    // Comparing all the bytes catches a header that was emptied or partly rewritten, not just one
    // that was deleted.
    QCOMPARE(fileBytes(path("keep.h")), header);
}

QTEST_MAIN(TestEncodeStrings)
#include "tst_encodestrings.moc"
