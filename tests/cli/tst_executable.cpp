#include "cli/clirun.h"
#include "fontfile/generatedfonts.h"
#include "format/fontbytes.h"
#include "render/defaultfont.h"
#include "text/charactersets.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

// The built orvik-font-cli as a user runs it: its arguments reach it as typed, whatever Qt
// would make of them, and no platform or font library can break its stderr or exit status.
class TestExecutable : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void argumentsArriveAsTyped_data();
    void argumentsArriveAsTyped();
    void answersAsAUserExpects_data();
    void answersAsAUserExpects();
    void familyOfAnotherFoundryIsTheFilesFace();
    void namedSetsMakeCustomSets_data();
    void namedSetsMakeCustomSets();
    void setsListsEveryNamedSet();
    void styleChangesTheGlyphs();
    void encodeTextArrivesAsTyped_data();
    void encodeTextArrivesAsTyped();
    void platformOfTheEnvironmentIsIgnored_data();
    void platformOfTheEnvironmentIsIgnored();
    void damagedFontIsOneWarning();
    void signalCancelsCleanly_data();
    void signalCancelsCleanly();

private:
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QString gb2312Set; // a GB2312 custom set of 中 and 文
    QString foreign;   // a file of another kind
};

namespace {

const char *const kUmingPath = HostFaces::uming.file;

int glyphCountOf(const QByteArray &file) {
    return file.size() < 15 ? -1 : quint8(file.at(13)) << 8 | quint8(file.at(14));
}

// A copy of a TrueType font whose glyph outlines are garbled: it loads, but drawing it
// makes the font library complain about glyph after glyph.
QByteArray damagedFont(const QByteArray &font) {
    QByteArray copy = font;
    const auto number = [&](int at) {
        return quint32(quint8(copy.at(at))) << 24 | quint8(copy.at(at + 1)) << 16 |
               quint8(copy.at(at + 2)) << 8 | quint8(copy.at(at + 3));
    };
    const int tables = quint8(copy.at(4)) << 8 | quint8(copy.at(5));
    for (int record = 12; record < 12 + 16 * tables; record += 16) {
        if (copy.mid(record, 4) != "glyf")
            continue;
        const int start = int(number(record + 8));
        const int end = start + int(number(record + 12));
        for (int i = start; i < end; i += 3)
            copy[i] = char(~copy.at(i));
    }
    return copy;
}

// A copy of a TrueType font whose OS/2 table names another vendor: the font system takes its
// faces for another foundry's.
QByteArray ofAnotherVendor(const QByteArray &font) {
    QByteArray copy = font;
    const int tables = quint8(copy.at(4)) << 8 | quint8(copy.at(5));
    for (int record = 12; record < 12 + 16 * tables; record += 16) {
        if (copy.mid(record, 4) != "OS/2")
            continue;
        const int start = quint8(copy.at(record + 8)) << 24 | quint8(copy.at(record + 9)) << 16 |
                          quint8(copy.at(record + 10)) << 8 | quint8(copy.at(record + 11));
        copy.replace(start + 58, 4, "ZZZZ"); // achVendID
    }
    return copy;
}

} // namespace

void TestExecutable::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans, HostFaces::uming);
    QVERIFY(dir.isValid());
    installDefaultFontSubstitutions();
    FontRecipe set;
    set.encoding = QStringLiteral("GB2312");
    set.customText = QStringLiteral("中文");
    gb2312Set = path(QStringLiteral("gb2312-set.bin"));
    QVERIFY(writeBytes(gb2312Set, generateFont(set)));
    foreign = path(QStringLiteral("notes.txt"));
    QVERIFY(writeBytes(foreign, QByteArray(300, 'x')));
}

void TestExecutable::argumentsArriveAsTyped_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("glyphs"); // -1: a usage error
    const QStringList dejaVu{QStringLiteral("--font-file"), HostFaces::dejaVuSans.path(),
                             QStringLiteral("--cell"), QStringLiteral("16x16")};
    const QStringList unicode{QStringLiteral("--encoding"), QStringLiteral("UNICODE"),
                              QStringLiteral("--cell"), QStringLiteral("16x16")};
    QTest::newRow("--style Bold") << dejaVu + QStringList{QStringLiteral("--style"),
                                                          QStringLiteral("Bold")}
                                  << 94;
    QTest::newRow("--style=Bold") << dejaVu + QStringList{QStringLiteral("--style=Bold")} << 94;
    QTest::newRow("--text -reverse")
        << unicode + QStringList{QStringLiteral("--text"), QStringLiteral("-reverse")} << 5;
    QTest::newRow("--text with a leading U+FEFF")
        << unicode + QStringList{QStringLiteral("--text"), QStringLiteral("\uFEFFab")} << 3;
    QTest::newRow("--platform as the value of --text")
        << unicode + QStringList{QStringLiteral("--text"), QStringLiteral("--platform")} << 9;
    QTest::newRow("--set tgh-1") << unicode + QStringList{QStringLiteral("--set"),
                                                          QStringLiteral("tgh-1")}
                                 << 3500;
    QTest::newRow("--set=kana --text あア")
        << unicode + QStringList{QStringLiteral("--set=kana"), QStringLiteral("--text"),
                                 QStringLiteral("あア")}
        << 187;
    QTest::newRow("--set of no set")
        << unicode + QStringList{QStringLiteral("--set"), QStringLiteral("tgh-4")} << -1;
    QTest::newRow("--platform x is no option")
        << QStringList{QStringLiteral("--platform"), QStringLiteral("x")} << -1;
    QTest::newRow("-reverse is no option") << QStringList{QStringLiteral("-reverse")} << -1;
    // Encoding names in any case, and as other tools spell them.
    const QStringList cjk{QStringLiteral("--text"), QStringLiteral("中文あ"),
                          QStringLiteral("--cell"), QStringLiteral("16x16")};
    for (const char *name : {"gb2312", "Gbk", "sjis", "Shift_JIS", "shift-jis", "unicode"})
        QTest::addRow("--encoding %s", name)
            << QStringList{QStringLiteral("--encoding"), QString::fromLatin1(name)} + cjk << 3;
    QTest::newRow("--encoding us-ascii")
        << QStringList{QStringLiteral("--encoding"), QStringLiteral("us-ascii"),
                       QStringLiteral("--cell"), QStringLiteral("10x10")}
        << 94;
    QTest::newRow("--encoding utf8 is none")
        << QStringList{QStringLiteral("--encoding"), QStringLiteral("utf8")} << -1;
}

void TestExecutable::answersAsAUserExpects_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outPart"); // empty: nothing on stdout
    QTest::addColumn<QString>("err");
    const QString program = QStringLiteral("orvik-font-cli: ");
    QTest::newRow("a misspelt option")
        << QStringList{QStringLiteral("generate"), QStringLiteral("-o"),
                       path(QStringLiteral("x.bin")), QStringLiteral("--encodig"),
                       QStringLiteral("GB2312")}
        << 2 << QString()
        << program + "unknown option 'encodig' for generate; did you mean --encoding? (try "
                     "'orvik-font-cli generate --help')\n";
    QTest::newRow("a misspelt option before the command")
        << QStringList{QStringLiteral("--quite"), QStringLiteral("generate")} << 2 << QString()
        << program + "unknown option 'quite' for generate; did you mean --quiet? (try "
                     "'orvik-font-cli generate --help')\n";
    QTest::newRow("another command's option")
        << QStringList{QStringLiteral("inspect"), gb2312Set, QStringLiteral("--scale"),
                       QStringLiteral("2")}
        << 2 << QString()
        << program + "unknown option 'scale' for inspect (try 'orvik-font-cli inspect --help')\n";
    QTest::newRow("a misspelt command")
        << QStringList{QStringLiteral("genrate")} << 2 << QString()
        << program + "unknown command 'genrate'; did you mean generate? (try --help)\n";
    QTest::newRow("generate --help states the cells that make a file")
        << QStringList{QStringLiteral("generate"), QStringLiteral("--help")} << 0
        << QStringLiteral("10 to 255 each way") << QString();
    QTest::newRow("dump --char") << QStringList{QStringLiteral("dump"), gb2312Set,
                                                QStringLiteral("--char"), QStringLiteral("中")}
                                 << 0 << QStringLiteral("code 0xD6D0: advance ") << QString();
    QTest::newRow("dump --code of a Unicode scalar in a double-byte file")
        << QStringList{QStringLiteral("dump"), gb2312Set, QStringLiteral("--code"),
                       QStringLiteral("0x4E2D")}
        << 0 << QStringLiteral("code 0x4E2D: advance 0, kind 0 (none)")
        << program + "warning: 0x4E2D has no entry in this GB2312 file; if you meant the "
                     "character '中' U+4E2D, its code here is 0xD6D0 (dump --char 中)\n";
    QTest::newRow("dump --char without a code")
        << QStringList{QStringLiteral("dump"), gb2312Set, QStringLiteral("--char"),
                       QStringLiteral("😀")}
        << 1 << QString() << program + "'😀' U+1F600 has no code in this GB2312 file\n";
    const QString notAFont =
        program +
        QStringLiteral("'%1' is not a font file: it does not start with \"KVRN_2\"\n").arg(foreign);
    QTest::newRow("inspect of another kind of file")
        << QStringList{QStringLiteral("inspect"), foreign} << 1 << QString() << notAFont;
    QTest::newRow("inspect --json of another kind of file")
        << QStringList{QStringLiteral("inspect"), foreign, QStringLiteral("--json")} << 1
        << QString() << notAFont;
    // A text file that is no text is refused, naming the file; nothing is written.
    const QString refused = path(QStringLiteral("refused.bin"));
    const QStringList gb2312{
        QStringLiteral("generate"),   QStringLiteral("-o"),     refused,
        QStringLiteral("--encoding"), QStringLiteral("GB2312"), QStringLiteral("--text-file")};
    const QString nulFirst = path(QStringLiteral("nul-first.txt"));
    writeBytes(nulFirst, QByteArray("\0abc", 4));
    const QString nulLater = path(QStringLiteral("nul-later.txt"));
    writeBytes(nulLater, QByteArray("中文\0abc", 10));
    const QString controls = path(QStringLiteral("controls.txt"));
    writeBytes(controls, "\x01\x02\x03\x1b\x7f"
                         "ab\n");
    const QString executable = QStringLiteral(ORVIK_BUILD_DIR "/orvik-font-cli");
    const QString nulAt =
        program + "'%1' is not a text file: it holds a NUL byte at byte offset %2\n";
    QTest::newRow("a text file that starts with NUL")
        << gb2312 + QStringList{nulFirst} << 1 << QString() << nulAt.arg(nulFirst).arg(0);
    QTest::newRow("a text file with NUL after UTF-8")
        << gb2312 + QStringList{nulLater} << 1 << QString() << nulAt.arg(nulLater).arg(6);
    QTest::newRow("a program as a text file")
        << gb2312 + QStringList{executable} << 1 << QString()
        << nulAt.arg(executable).arg(fileBytes(executable).indexOf('\0'));
    QTest::newRow("a text file of control characters")
        << gb2312 + QStringList{controls} << 1 << QString()
        << program + QStringLiteral("'%1' is not a text file: 5 of its 8 characters are control "
                                    "characters\n")
                         .arg(controls);
    QTest::newRow("render of a text file with NUL")
        << QStringList{QStringLiteral("render"), gb2312Set, QStringLiteral("--text-file"), nulLater,
                       QStringLiteral("-o"),     refused}
        << 1 << QString() << nulAt.arg(nulLater).arg(6);
    QTest::newRow("fonts of a text file with NUL")
        << QStringList{QStringLiteral("fonts"), QStringLiteral("--text-file"), nulFirst} << 1
        << QString() << nulAt.arg(nulFirst).arg(0);
    // An empty set is most likely the wrong file: a warning, and --strict fails on it.
    const QString empty = path(QStringLiteral("empty.txt"));
    writeBytes(empty, QByteArray());
    const QString emptySet =
        QStringLiteral("the custom set is empty (the text file '%1' holds no characters)")
            .arg(empty);
    QTest::newRow("an empty text file")
        << QStringList{QStringLiteral("generate"),
                       QStringLiteral("-o"),
                       path(QStringLiteral("empty.bin")),
                       QStringLiteral("--encoding"),
                       QStringLiteral("GB2312"),
                       QStringLiteral("--text-file"),
                       empty}
        << 0 << QStringLiteral(": 0 glyphs;")
        << program + QStringLiteral("warning: %1: the file has no glyphs\n").arg(emptySet);
    QTest::newRow("an empty text file with --strict")
        << gb2312 + QStringList{empty, QStringLiteral("--strict")} << 1 << QString()
        << program + QStringLiteral("--strict: %1; nothing written\n").arg(emptySet);
    QTest::newRow("an empty --text")
        << QStringList{QStringLiteral("generate"),   QStringLiteral("--dry-run"),
                       QStringLiteral("--encoding"), QStringLiteral("UNICODE"),
                       QStringLiteral("--text"),     QString()}
        << 0 << QStringLiteral("0 glyphs, ")
        << program + "warning: the custom set is empty: the file has no glyphs\n";
    // A long option typed with one dash is not read as short options, even where its letters
    // would parse (-o with the value "utput").
    const QString oneDash = program + "unknown option '%1' for %2; did you mean --%3? (try "
                                      "'orvik-font-cli %2 --help')\n";
    QTest::newRow("-cell") << QStringList{QStringLiteral("generate"), QStringLiteral("-cell"),
                                          QStringLiteral("16x16"), QStringLiteral("-o"), refused}
                           << 2 << QString()
                           << oneDash.arg(QStringLiteral("-cell"), QStringLiteral("generate"),
                                          QStringLiteral("cell"));
    QTest::newRow("-cell=16x16 before the command")
        << QStringList{QStringLiteral("-cell=16x16"), QStringLiteral("generate"),
                       QStringLiteral("-o"), refused}
        << 2 << QString()
        << oneDash.arg(QStringLiteral("-cell=16x16"), QStringLiteral("generate"),
                       QStringLiteral("cell"));
    QTest::newRow("-output") << QStringList{QStringLiteral("generate"), QStringLiteral("-output"),
                                            refused}
                             << 2 << QString()
                             << oneDash.arg(QStringLiteral("-output"), QStringLiteral("generate"),
                                            QStringLiteral("output"));
    QTest::newRow("-encodng, a slip with one dash")
        << QStringList{QStringLiteral("generate"), QStringLiteral("-o"), refused,
                       QStringLiteral("-encodng"), QStringLiteral("GB2312")}
        << 2 << QString()
        << oneDash.arg(QStringLiteral("-encodng"), QStringLiteral("generate"),
                       QStringLiteral("encoding"));
    QTest::newRow("-cell as the value of --text is a text")
        << QStringList{QStringLiteral("generate"),   QStringLiteral("--dry-run"),
                       QStringLiteral("--encoding"), QStringLiteral("UNICODE"),
                       QStringLiteral("--text"),     QStringLiteral("-cell")}
        << 0 << QStringLiteral("4 glyphs, ") << QString();
    QTest::newRow("-cell without a command")
        << QStringList{QStringLiteral("-cell")} << 2 << QString()
        << program + "unknown option '-cell'; did you mean "
                     "--cell? (try --help)\n";
    QTest::newRow("the ASCII refusal in English")
        << QStringList{QStringLiteral("generate"), QStringLiteral("-o"), refused,
                       QStringLiteral("--text"), QStringLiteral("abc")}
        << 1 << QString()
        << program + "a custom set (--text, --text-file, --set) needs an encoding other than "
                     "ASCII\n";
    QTest::newRow("fonts --text counts characters")
        << QStringList{QStringLiteral("fonts"), QStringLiteral("--text"), QStringLiteral("中😀a😀")}
        << 0 << QStringLiteral("\n3 characters of the text;") << QString();
}

// What the executable says, as a user types it: the status, stderr whole, stdout in part.
void TestExecutable::answersAsAUserExpects() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, outPart);
    QFETCH(QString, err);
    const ProcessRun run = runExecutable(arguments);
    QCOMPARE(run.err, err);
    QCOMPARE(run.status, status);
    if (outPart.isEmpty())
        QCOMPARE(run.out, QString());
    else
        QVERIFY2(run.out.contains(outPart), qPrintable(run.out));
    QVERIFY(!QFile::exists(path(QStringLiteral("refused.bin"))));
}

// A font file whose family an installed face of another foundry also has: no "not installed"
// warning, and the face drawn is the file's, whose name then carries its foundry.
void TestExecutable::familyOfAnotherFoundryIsTheFilesFace() {
    const QString font = path(QStringLiteral("other-vendor.ttf"));
    QVERIFY(writeBytes(font, ofAnotherVendor(fileBytes(HostFaces::dejaVuSans.path()))));
    for (const QStringList &family :
         {QStringList(), QStringList{QStringLiteral("--font"), QStringLiteral("DejaVu Sans")}}) {
        const ProcessRun run = runExecutable(
            QStringList{QStringLiteral("generate"), QStringLiteral("-o"),
                        path(QStringLiteral("foundry.bin")), QStringLiteral("--font-file"), font,
                        QStringLiteral("--cell"), QStringLiteral("16x16")} +
            family);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QVERIFY2(QRegularExpression(QStringLiteral("from 'DejaVu Sans( \\[ZZZZ\\])?',"))
                     .match(run.out)
                     .hasMatch(),
                 qPrintable(run.out));
    }
}

// The executable says and writes what the same arguments make in this process, where
// nothing but the command line's own parser reads them.
void TestExecutable::argumentsArriveAsTyped() {
    QFETCH(QStringList, options);
    QFETCH(int, glyphs);
    const QString fromProcess = path(QStringLiteral("process.bin"));
    const QString inProcess = path(QStringLiteral("in-process.bin"));
    QFile::remove(fromProcess);
    QFile::remove(inProcess);
    const ProcessRun run = runExecutable(
        QStringList{QStringLiteral("generate"), QStringLiteral("-o"), fromProcess} + options);
    const CliRun expected =
        runCli(QStringList{QStringLiteral("generate"), QStringLiteral("-o"), inProcess} + options);
    QCOMPARE(run.err, expected.err);
    QCOMPARE(run.status, expected.status);
    QCOMPARE(run.status, glyphs < 0 ? 2 : 0);
    QCOMPARE(glyphCountOf(fileBytes(fromProcess)), glyphs);
    QVERIFY(fileBytes(fromProcess) == fileBytes(inProcess));
}

namespace {

// The codes of the index entries that point at a glyph, and the offset of each.
QMap<int, int> glyphEntries(const QByteArray &file) {
    QMap<int, int> entries;
    if (file.size() < ORVIK_FONT_HEADER_SIZE + 5 * 65536)
        return entries;
    for (int code = 0; code < 65536; ++code) {
        const ReadEntry entry = readEntry(file, ORVIK_FONT_HEADER_SIZE, code);
        if (entry.kind == ORVIK_FONT_KIND_GLYPH)
            entries.insert(code, entry.offset);
    }
    return entries;
}

} // namespace

void TestExecutable::namedSetsMakeCustomSets_data() {
    QTest::addColumn<QStringList>("repertoire");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("entries");      // index entries with a glyph
    QTest::addColumn<QList<int>>("codes"); // a few codes the file must have
    const auto sets = [](std::initializer_list<const char *> names) {
        QStringList arguments;
        for (const char *name : names)
            arguments << QStringLiteral("--set") << QString::fromLatin1(name);
        return arguments;
    };
    // Where each standard puts the first and last character of a level: 啊 座, 亍 齄, 亜 腕,
    // 弌 熙, 一 矗.
    QTest::newRow("gb2312-1 in GB2312")
        << sets({"gb2312-1"}) << "GB2312" << 3755 << QList<int>{0xB0A1, 0xD7F9};
    QTest::newRow("gb2312-2 in GBK")
        << sets({"gb2312-2"}) << "GBK" << 3008 << QList<int>{0xD8A1, 0xF7FE};
    QTest::newRow("jis-1 in SJIS")
        << sets({"jis-1"}) << "SJIS" << 2965 << QList<int>{0x889F, 0x9872};
    QTest::newRow("jis-2 in SJIS")
        << sets({"jis-2"}) << "SJIS" << 3390 << QList<int>{0x989F, 0xEAA4};
    QTest::newRow("tgh-1 in UNICODE")
        << sets({"tgh-1"}) << "UNICODE" << 3500 << QList<int>{0x4E00, 0x77D7};
    // A character of one byte b has the code b * 256 in a double-byte custom set: the space,
    // the tilde, then fullwidth ！ and ～.
    QTest::newRow("ascii and fullwidth in GB2312")
        << sets({"ascii", "fullwidth"}) << "GB2312" << 95 + 94
        << QList<int>{0x2000, 0x7E00, 0xA3A1, 0xA1AB};
    QTest::newRow("cjk-punct and kana in UNICODE")
        << sets({"cjk-punct", "kana"}) << "UNICODE" << 64 + 187
        << QList<int>{0x3000, 0x3041, 0x30FF};
    // The text's characters are in the sets too: each is counted once, and comes first.
    QTest::newRow("text, ascii and tgh-1 in UNICODE")
        << QStringList{QStringLiteral("--text"), QStringLiteral("中A")} + sets({"ascii", "tgh-1"})
        << "UNICODE" << 95 + 3500 << QList<int>{0x4E2D, 0x41};
}

// The file holds each set's characters at their codes, once, and nothing else.
void TestExecutable::namedSetsMakeCustomSets() {
    QFETCH(QStringList, repertoire);
    QFETCH(QString, encoding);
    QFETCH(int, entries);
    QFETCH(QList<int>, codes);
    const QString output = path(QStringLiteral("sets.bin"));
    const ProcessRun run = runExecutable(
        QStringList{QStringLiteral("generate"), QStringLiteral("-o"), output,
                    QStringLiteral("--encoding"), encoding, QStringLiteral("--cell"),
                    QStringLiteral("10x10"), QStringLiteral("--size"), QStringLiteral("7.5"),
                    QStringLiteral("--font-file"), QString::fromLatin1(kUmingPath)} +
        repertoire);
    QCOMPARE(run.status, 0);
    const QByteArray file = fileBytes(output);
    const QMap<int, int> glyphs = glyphEntries(file);
    QCOMPARE(glyphs.size(), entries);
    QCOMPARE(glyphCountOf(file), entries);
    for (int code : codes)
        QVERIFY2(glyphs.contains(code), qPrintable(QString::number(code, 16)));
    if (encoding == QLatin1String("UNICODE")) {
        // Every code is a character of the text or the sets, and the first is the text's.
        QString characters =
            repertoire.first() == QLatin1String("--text") ? repertoire.at(1) : QString();
        for (int at = 0; at + 1 < repertoire.size(); ++at) {
            if (repertoire.at(at) == QLatin1String("--set"))
                characters += characterSet(repertoire.at(at + 1)).characters;
        }
        for (auto glyph = glyphs.cbegin(); glyph != glyphs.cend(); ++glyph)
            QVERIFY(characters.contains(QChar(ushort(glyph.key()))));
        const int first = characters.at(0).unicode();
        QCOMPARE(glyphs.value(first), *std::min_element(glyphs.cbegin(), glyphs.cend()));
    }
}

void TestExecutable::setsListsEveryNamedSet() {
    const ProcessRun run = runExecutable({QStringLiteral("sets")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), characterSetNames().size());
    QVERIFY2(lines.contains(QStringLiteral("gb2312-1   3755  GB2312 hanzi, level 1 (rows 16-55, "
                                           "the common ones, by pinyin)")),
             qPrintable(run.out));
}

void TestExecutable::styleChangesTheGlyphs() {
    const QStringList regular{QStringLiteral("generate"),   QStringLiteral("--font-file"),
                              HostFaces::dejaVuSans.path(), QStringLiteral("--cell"),
                              QStringLiteral("16x16"),      QStringLiteral("-o")};
    const QString regularFile = path(QStringLiteral("regular.bin"));
    const QString boldFile = path(QStringLiteral("bold.bin"));
    QCOMPARE(runExecutable(regular + QStringList{regularFile}).status, 0);
    QCOMPARE(runExecutable(regular +
                           QStringList{boldFile, QStringLiteral("--style"), QStringLiteral("Bold")})
                 .status,
             0);
    QCOMPARE(fileBytes(boldFile).size(), fileBytes(regularFile).size());
    QVERIFY(fileBytes(boldFile) != fileBytes(regularFile));
}

void TestExecutable::encodeTextArrivesAsTyped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal"); // empty: as in this process
    QTest::newRow("GBK characters")
        << QStringLiteral("温度: 23℃") << QStringLiteral(R"("\xCE\xC2\xB6\xC8: 23\xA1\xE6")");
    QTest::newRow("a leading dash") << QStringLiteral("-5℃") << QString();
    QTest::newRow("an option's name") << QStringLiteral("--help") << QString();
    QTest::newRow("a leading U+FEFF") << QStringLiteral("\uFEFF温") << QString();
}

// encode prints the literal of the text as typed, whatever the executable's start-up makes of
// its arguments.
void TestExecutable::encodeTextArrivesAsTyped() {
    QFETCH(QString, text);
    QFETCH(QString, literal);
    const QString font = path(QStringLiteral("gbk-set.bin"));
    if (!QFile::exists(font)) {
        FontRecipe recipe;
        recipe.encoding = QStringLiteral("GBK");
        recipe.customText = QStringLiteral("温度");
        QVERIFY(writeBytes(font, generateFont(recipe)));
    }
    const QStringList arguments{QStringLiteral("encode"), font, QStringLiteral("--text"), text};
    const ProcessRun run = runExecutable(arguments);
    const CliRun expected = runCli(arguments);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, expected.out);
    QCOMPARE(run.err, expected.err);
    if (!literal.isEmpty())
        QCOMPARE(run.out, literal + QLatin1Char('\n'));
}

void TestExecutable::platformOfTheEnvironmentIsIgnored_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("outStart");
    const QString usage = QStringLiteral("Usage: orvik-font-cli COMMAND");
    QTest::newRow("--help, xcb without a display")
        << "xcb" << QStringList{QStringLiteral("--help")} << usage;
    QTest::newRow("--version, a misspelt platform")
        << "xbc" << QStringList{QStringLiteral("--version")}
        << QStringLiteral("orvik-font-cli " ORVIK_VERSION "\n");
    const QStringList generate{QStringLiteral("generate"), QStringLiteral("--cell"),
                               QStringLiteral("10x10"), QStringLiteral("-o")};
    QTest::newRow("generate, xcb without a display") << "xcb" << generate << QString();
    QTest::newRow("generate, a misspelt platform") << "xbc" << generate << QString();
}

void TestExecutable::platformOfTheEnvironmentIsIgnored() {
    QFETCH(QString, platform);
    QFETCH(QStringList, arguments);
    QFETCH(QString, outStart);
    QProcessEnvironment environment = headlessEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    const QString output = path(QStringLiteral("platform.bin"));
    QFile::remove(output);
    const bool generates = arguments.last() == QLatin1String("-o");
    const ProcessRun run =
        runExecutable(generates ? arguments + QStringList{output} : arguments, environment);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.startsWith(outStart), qPrintable(run.out));
    if (generates) {
        const QString offscreen = path(QStringLiteral("offscreen.bin"));
        QCOMPARE(runExecutable(arguments + QStringList{offscreen}).status, 0);
        QVERIFY(fileBytes(output) == fileBytes(offscreen));
    }
}

void TestExecutable::damagedFontIsOneWarning() {
    const QString font = path(QStringLiteral("damaged.ttf"));
    QVERIFY(writeBytes(font, damagedFont(fileBytes(HostFaces::dejaVuSans.path()))));
    const QString output = path(QStringLiteral("damaged.bin"));
    const ProcessRun run = runExecutable({QStringLiteral("generate"), QStringLiteral("-o"), output,
                                          QStringLiteral("--font-file"), font,
                                          QStringLiteral("--cell"), QStringLiteral("16x16")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^orvik-font-cli: warning: the font library "
                                               "reported \\d+ problem\\(s\\) while drawing; "
                                               "some glyphs may be blank or damaged \\(first: "
                                               ".+\\)\n$"))
                 .match(run.err)
                 .hasMatch(),
             qPrintable(run.err));
    QCOMPARE(glyphCountOf(fileBytes(output)) > 0, true);
}

void TestExecutable::signalCancelsCleanly_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<int>("status");
    QTest::newRow("SIGINT") << int(SIGINT) << 130;
    QTest::newRow("SIGTERM") << int(SIGTERM) << 143;
}

// Stopped while it writes: "cancelled", the old output as it was, no save file left behind.
void TestExecutable::signalCancelsCleanly() {
    QFETCH(int, signalNumber);
    QFETCH(int, status);
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("old.bin"));
    QVERIFY(writeBytes(output, "KVRN_2 old"));
    QProcess process;
    process.setProcessEnvironment(headlessEnvironment());
    process.start(QStringLiteral(ORVIK_BUILD_DIR "/orvik-font-cli"),
                  {QStringLiteral("generate"), QStringLiteral("-o"), output,
                   QStringLiteral("--encoding"), QStringLiteral("UNICODE"),
                   QStringLiteral("--cell"), QStringLiteral("90x90")});
    QVERIFY(process.waitForStarted());
    // An open file in the output's folder (the save file, unnamed until it is committed)
    // shows that the output was opened and rendering has begun.
    const auto writing = [&] {
        const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(process.processId()));
        for (const QFileInfo &descriptor :
             descriptors.entryInfoList(QDir::AllEntries | QDir::System)) {
            if (descriptor.symLinkTarget().startsWith(folder.path()))
                return true;
        }
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (!writing() && process.state() == QProcess::Running && waited.elapsed() < 30000)
        QTest::qWait(5);
    QVERIFY(writing());
    ::kill(pid_t(process.processId()), signalNumber);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QStringLiteral("orvik-font-cli: cancelled\n"));
    QCOMPARE(fileBytes(output), QByteArray("KVRN_2 old"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("old.bin")});
}

QTEST_MAIN(TestExecutable)
#include "tst_executable.moc"
