#include "cli/clirun.h"
#include "format/fontsketches.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

// The built command line on hostile inputs: font files whose claims are absurd and texts
// whose image would pass every size a type holds. Each run ends with one clear line and exit
// status 1, and writes nothing.
class TestHostileInputs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void hostileFaceIsRefused_data();
    void hostileFaceIsRefused();
    void hostileFallbackFaceIsRefused();
    void hostileGlyphIsRefusedWhenDrawn_data();
    void hostileGlyphIsRefusedWhenDrawn();
    void realFacesPassTheCheck_data();
    void realFacesPassTheCheck();
    void renderRefusesAnImageThatWouldOverflow();
    void generateReplacesOnlyItsOwnFiles_data();
    void generateReplacesOnlyItsOwnFiles();

private:
    QTemporaryDir m_dir;
    QByteArray m_mono; // DejaVu Sans Mono, the face the hostile ones are made from
};

namespace {

const QString kMonoPath = HostFaces::dejaVuSansMono.path();

// A table of an sfnt file: where it starts and how long it is.
struct Table {
    int offset = -1;
    int length = 0;
};

Table tableOf(const QByteArray &font, const char *tag) {
    const auto *bytes = reinterpret_cast<const uchar *>(font.constData());
    const int tables = qFromBigEndian<quint16>(bytes + 4);
    for (int i = 0; i < tables; ++i) {
        const uchar *record = bytes + 12 + 16 * i;
        if (std::memcmp(record, tag, 4) == 0)
            return {int(qFromBigEndian<quint32>(record + 8)),
                    int(qFromBigEndian<quint32>(record + 12))};
    }
    return {};
}

void put16(QByteArray &font, const char *tag, int at, int value) {
    const Table table = tableOf(font, tag);
    qToBigEndian<quint16>(quint16(value),
                          reinterpret_cast<uchar *>(font.data()) + table.offset + at);
}

// A real face with only some numbers changed, as a fuzzer or an attacker changes them.
void setUnitsPerEm(QByteArray &font, int units) {
    put16(font, "head", 18, units);
}

void setAscender(QByteArray &font, int units) {
    put16(font, "hhea", 4, units);
    put16(font, "OS/2", 68, units);  // typographic ascender
    put16(font, "OS/2", 74, 0xFFFF); // Windows ascent
}

// Every glyph's box in its glyf header claimed as the widest a 16-bit field holds, or only
// that of glyph `only`.
void setGlyphBoxes(QByteArray &font, int only = -1) {
    const bool longOffsets =
        qFromBigEndian<qint16>(reinterpret_cast<const uchar *>(font.constData()) +
                               tableOf(font, "head").offset + 50) == 1;
    const Table loca = tableOf(font, "loca");
    const Table glyf = tableOf(font, "glyf");
    auto *bytes = reinterpret_cast<uchar *>(font.data());
    const int step = longOffsets ? 4 : 2;
    const auto offset = [&](int glyph) {
        const uchar *at = bytes + loca.offset + glyph * step;
        return longOffsets ? int(qFromBigEndian<quint32>(at)) : 2 * qFromBigEndian<quint16>(at);
    };
    for (int glyph = 0; glyph + 1 < loca.length / step; ++glyph) {
        if (offset(glyph + 1) - offset(glyph) < 10 || (only >= 0 && glyph != only))
            continue;
        uchar *box = bytes + glyf.offset + offset(glyph) + 2;
        for (const int value : {-32768, -32768, 32767, 32767}) {
            qToBigEndian<qint16>(qint16(value), box);
            box += 2;
        }
    }
}

// The glyph a BMP character maps to, from the face's cmap subtable of format 4 (0: none).
int glyphOf(const QByteArray &font, ushort character) {
    const auto *bytes = reinterpret_cast<const uchar *>(font.constData());
    const auto u16 = [&](int at) { return int(qFromBigEndian<quint16>(bytes + at)); };
    const int cmap = tableOf(font, "cmap").offset;
    for (int i = 0; i < u16(cmap + 2); ++i) {
        const int table = cmap + int(qFromBigEndian<quint32>(bytes + cmap + 8 + 8 * i));
        if (u16(table) != 4)
            continue;
        const int segments = u16(table + 6) / 2;
        const int ends = table + 14;
        const int starts = ends + 2 * segments + 2;
        const int deltas = starts + 2 * segments;
        const int ranges = deltas + 2 * segments;
        for (int s = 0; s < segments; ++s) {
            if (character > u16(ends + 2 * s) || character < u16(starts + 2 * s))
                continue;
            const int range = u16(ranges + 2 * s);
            const int glyph =
                range == 0 ? character
                           : u16(ranges + 2 * s + range + 2 * (character - u16(starts + 2 * s)));
            return glyph == 0 ? 0 : (glyph + u16(deltas + 2 * s)) & 0xFFFF;
        }
    }
    return 0;
}

// The first advance of the hmtx table, which the glyphs after the last long metric share.
void setAdvances(QByteArray &font, int units) {
    const int longMetrics = qFromBigEndian<quint16>(
        reinterpret_cast<const uchar *>(font.constData()) + tableOf(font, "hhea").offset + 34);
    for (int i = 0; i < longMetrics; ++i)
        put16(font, "hmtx", 4 * i, units);
}

// What is changed in the real face.
enum Hostility {
    Upem16HugeAscender,
    HugeAscender,
    Upem16HugeGlyphBoxes,
    HugeGlyphBoxesUpem1000,
    Upem8,
    HugeAdvances,
    CutShort,
    NotAFont
};

QByteArray hostileFace(QByteArray font, int hostility) {
    switch (hostility) {
    case Upem16HugeAscender:
        setUnitsPerEm(font, 16);
        setAscender(font, 32767);
        break;
    case HugeAscender:
        setUnitsPerEm(font, 512);
        setAscender(font, 32767);
        break;
    case Upem16HugeGlyphBoxes:
        setUnitsPerEm(font, 16);
        setGlyphBoxes(font);
        break;
    case HugeGlyphBoxesUpem1000:
        setGlyphBoxes(font);
        setUnitsPerEm(font, 1000);
        break;
    case Upem8:
        setUnitsPerEm(font, 8);
        break;
    case HugeAdvances:
        setUnitsPerEm(font, 1024);
        setAdvances(font, 0xFFFF);
        break;
    case CutShort:
        font.truncate(100000);
        break;
    case NotAFont:
        font.fill('x', 4096);
        break;
    }
    return font;
}

QStringList generateArguments(const QString &fontFile, const QString &output) {
    return {QStringLiteral("generate"),
            QStringLiteral("-o"),
            output,
            QStringLiteral("--encoding"),
            QStringLiteral("UNICODE"),
            QStringLiteral("--cell"),
            QStringLiteral("24x24"),
            QStringLiteral("--size"),
            QStringLiteral("16"),
            QStringLiteral("--text"),
            QStringLiteral("Ab\u4E2D\u00E9"),
            QStringLiteral("--font-file"),
            fontFile,
            QStringLiteral("--threads"),
            QStringLiteral("1")};
}

} // namespace

void TestHostileInputs::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSansMono);
    QVERIFY(m_dir.isValid());
    m_mono = fileBytes(kMonoPath);
    QVERIFY2(!m_mono.isEmpty(), "fonts-dejavu-core is installed by make setup");
}

void TestHostileInputs::hostileFaceIsRefused_data() {
    QTest::addColumn<int>("hostility");
    QTest::addColumn<QString>("reason"); // what the line says after the file's name
    // Calibration's cell was once 3 x the pixel size + the baseline: 43,000 pixels square.
    QTest::newRow("16 units per em, ascender 32767")
        << int(Upem16HugeAscender)
        << QStringLiteral("its box reaches 71.5 em from the origin (-1144 units of 16 an em), "
                          "farther than the 32 em a face may reach\n");
    QTest::newRow("ascender 32767 of 512 an em")
        << int(HugeAscender) << QStringLiteral("its ascender reaches 64.0 em");
    // Qt's raster engine crashed drawing these glyphs.
    QTest::newRow("16 units per em, every glyph's box at 32767")
        << int(Upem16HugeGlyphBoxes) << QStringLiteral("its box reaches 71.5 em");
    QTest::newRow("every glyph's box at 32767 of 1000 an em")
        << int(HugeGlyphBoxesUpem1000) << QStringLiteral("its glyph 0 reaches 33.0 em");
    QTest::newRow("8 units per em")
        << int(Upem8) << QStringLiteral("FreeType cannot read it (broken table)");
    QTest::newRow("advances of 65535 units of 1024 an em")
        << int(HugeAdvances) << QStringLiteral("(65535 units of 1024 an em)");
    QTest::newRow("cut short") << int(CutShort)
                               << QStringLiteral("not a font file that can be loaded");
    QTest::newRow("not a font") << int(NotAFont)
                                << QStringLiteral(
                                       "not a font file that can be loaded (TTF, OTF or TTC)");
}

// Refused before Qt draws anything: one line naming the file and the reason, nothing written.
void TestHostileInputs::hostileFaceIsRefused() {
    QFETCH(int, hostility);
    QFETCH(QString, reason);
    const QString face = m_dir.filePath(QStringLiteral("hostile.ttf"));
    const QString output = m_dir.filePath(QStringLiteral("out.bin"));
    QVERIFY(writeBytes(face, hostileFace(m_mono, hostility)));
    QFile::remove(output);
    const ProcessRun run = runExecutable(generateArguments(face, output));
    QCOMPARE(run.status, 1);
    const QString start = QStringLiteral("orvik-font-cli: cannot load font file '%1': ").arg(face);
    QVERIFY2(run.err.startsWith(start) && run.err.contains(reason) && run.err.count('\n') == 1,
             qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(output));
}

void TestHostileInputs::hostileFallbackFaceIsRefused() {
    const QString face = m_dir.filePath(QStringLiteral("hostile-fallback.ttf"));
    const QString output = m_dir.filePath(QStringLiteral("fallback.bin"));
    QVERIFY(writeBytes(face, hostileFace(m_mono, Upem16HugeGlyphBoxes)));
    const ProcessRun run = runExecutable(generateArguments(kMonoPath, output) +
                                         QStringList{QStringLiteral("--fallback-font-file"), face});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("orvik-font-cli: cannot load font file '%1': its "
                                               "box reaches 71.5 em")
                                    .arg(face)),
             qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(output));
}

void TestHostileInputs::hostileGlyphIsRefusedWhenDrawn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a text with the glyph") << QStringLiteral("Ab\u4E2D\u00E9") << true;
    QTest::newRow("a text without it") << QStringLiteral("b\u4E2D\u00E9") << false;
}

// A face whose box, metrics and missing glyph are sane but one glyph reaches 33 em: the file
// is refused when a generation comes to draw that glyph, and only then (a large collection's
// every glyph read first cost more than half a second).
void TestHostileInputs::hostileGlyphIsRefusedWhenDrawn() {
    QFETCH(QString, text);
    QFETCH(bool, refused);
    const int glyph = glyphOf(m_mono, 'A');
    QVERIFY(glyph > 0);
    QByteArray font = m_mono;
    setGlyphBoxes(font, glyph);
    setUnitsPerEm(font, 1000);
    const QString face = m_dir.filePath(QStringLiteral("hostile-glyph.ttf"));
    const QString output = m_dir.filePath(QStringLiteral("glyph.bin"));
    QVERIFY(writeBytes(face, font));
    QFile::remove(output);
    QStringList arguments = generateArguments(face, output);
    arguments[arguments.indexOf(QStringLiteral("--text")) + 1] = text;
    for (const QString &threads : {QStringLiteral("1"), QStringLiteral("4")}) {
        arguments.last() = threads;
        const ProcessRun run = runExecutable(arguments);
        if (!refused) {
            QVERIFY2(run.status == 0, qPrintable(run.err));
            QVERIFY(QFileInfo::exists(output));
            continue;
        }
        QCOMPARE(run.status, 1);
        const QString line = QStringLiteral("orvik-font-cli: cannot load font file '%1': its glyph "
                                            "%2 reaches 32.8 em")
                                 .arg(face)
                                 .arg(glyph);
        QVERIFY2(run.err.startsWith(line) && run.err.count('\n') == 1, qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(output));
    }
}

// The faces the tests draw with, the widest real ones among them, are not refused.
void TestHostileInputs::realFacesPassTheCheck_data() {
    QTest::addColumn<QString>("face");
    for (const HostFace &face :
         {HostFaces::dejaVuSansMono, HostFaces::dejaVuSans, HostFaces::notoSansCjk,
          HostFaces::uming, HostFaces::interVariable, HostFaces::notoSansArabicBold})
        QTest::newRow(face.file) << face.path();
}

void TestHostileInputs::realFacesPassTheCheck() {
    QFETCH(QString, face);
    REQUIRE_FACE_FILE(face);
    const QString output = m_dir.filePath(QStringLiteral("real.bin"));
    const ProcessRun run = runExecutable(generateArguments(face, output));
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY(QFileInfo::exists(output));
}

// A valid file whose space advances 255 in a 10 x 201 cell, and a text of 29.8 MB: the
// image's sides and positions once wrapped in their types, and render died of SIGSEGV.
void TestHostileInputs::renderRefusesAnImageThatWouldOverflow() {
    FontSketch sketch = asciiSketch(10, 201);
    sketch.entries[2].advance = 255; // the space
    const QString font = m_dir.filePath(QStringLiteral("space255.bin"));
    QVERIFY(writeBytes(font, sketchFont(sketch)));
    // The glyph's pen passes 2^31 on a line whose row passes 2^31, and width x height 2^63.
    constexpr int kSpaces = 8421505;
    constexpr int kGlyphLine = 10684355;
    constexpr int kLineFeeds = 21399999;
    QByteArray text(kGlyphLine, '\n');
    text += QByteArray(kSpaces, ' ') + 'A' + QByteArray(kLineFeeds - kGlyphLine, '\n');
    const QString textFile = m_dir.filePath(QStringLiteral("crash.txt"));
    QVERIFY(writeBytes(textFile, text));
    text.clear();
    const QString output = m_dir.filePath(QStringLiteral("crash.png"));
    const ProcessRun run =
        runExecutable({QStringLiteral("render"), font, QStringLiteral("--text-file"), textFile,
                       QStringLiteral("-o"), output});
    QCOMPARE(run.err, QStringLiteral("orvik-font-cli: the text's image would have more than "
                                     "67108864 pixels\n"));
    QCOMPARE(run.status, 1);
    QVERIFY(!QFileInfo::exists(output));
}

void TestHostileInputs::generateReplacesOnlyItsOwnFiles_data() {
    QTest::addColumn<QByteArray>("existing"); // at -o before the run
    QTest::addColumn<bool>("throughLink");    // -o names a symbolic link to it
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("replaced");
    const QByteArray ours = QByteArray("KVRN_2") + QByteArray(250, '\0');
    const QByteArray face = fileBytes(kMonoPath);
    QTest::newRow("a system font") << face << false << false << false;
    QTest::newRow("a system font through a link") << face << true << false << false;
    QTest::newRow("a text") << QByteArray("notes\n") << false << false << false;
    QTest::newRow("a system font, --force") << face << false << true << true;
    QTest::newRow("a font file of ours, damaged") << ours << false << false << true;
    QTest::newRow("a font file of ours through a link") << ours << true << false << true;
    QTest::newRow("an empty file") << QByteArray() << false << false << true;
}

// A wrong -o once replaced a system font with a font file of ours. Only a file that starts
// with the format's magic, an empty one or one named with --force is replaced.
void TestHostileInputs::generateReplacesOnlyItsOwnFiles() {
    QFETCH(QByteArray, existing);
    QFETCH(bool, throughLink);
    QFETCH(bool, force);
    QFETCH(bool, replaced);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("existing"));
    QVERIFY(writeBytes(file, existing));
    const QString output = throughLink ? folder.filePath(QStringLiteral("link")) : file;
    if (throughLink)
        QVERIFY(QFile::link(file, output));
    QStringList arguments{
        QStringLiteral("generate"), QStringLiteral("-o"),    output,
        QStringLiteral("--cell"),   QStringLiteral("16x16"), QStringLiteral("--size"),
        QStringLiteral("12")};
    if (force)
        arguments << QStringLiteral("--force");
    const ProcessRun run = runExecutable(arguments);
    if (replaced) {
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY(fileBytes(file).startsWith("KVRN_2"));
        QVERIFY(fileBytes(file) != existing);
    } else {
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral("orvik-font-cli: '%1' exists and is not a font file of "
                                         "this tool (it does not start with KVRN_2); give "
                                         "--force to replace it\n")
                              .arg(output));
        QCOMPARE(fileBytes(file), existing);
    }
    QCOMPARE(QFileInfo(output).isSymLink(), throughLink);
}

QTEST_GUILESS_MAIN(TestHostileInputs)
#include "tst_hostileinputs.moc"
