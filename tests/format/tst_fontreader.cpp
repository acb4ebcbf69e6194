#include "format/damagedfiles.h"
#include "format/fontsketches.h"

#include "format/encodings.h"
#include "format/fontreader.h"

#include <QtTest>

Q_DECLARE_METATYPE(QList<FontProblemKind>)
Q_DECLARE_METATYPE(QList<QList<int>>)

namespace {

QList<FontProblemKind> kindsOf(const QList<FontProblem> &problems) {
    QList<FontProblemKind> kinds;
    for (const FontProblem &problem : problems)
        kinds << problem.kind;
    return kinds;
}

// A GBK custom set: two Thai letters that GBK cannot write share the substitute's code, and
// U+0000 has the code 0; both are valid in a custom set.
QByteArray customFile() {
    return sketchFont(tableSketch(DoubleByteClass, GbkEncoding,
                                  {{0x6100, 'a'},
                                   {0x6200, 'b'},
                                   {0xD6D0, 0x4E2D},
                                   {0x3F00, 0x0E01},
                                   {0x3F00, 0x0E02},
                                   {0x0000, 0}}));
}

} // namespace

class TestFontReader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readsTheHeaderAndTable();
    void glyphLevelsAreTheStoredNibbles();
    void customSetWithSharedCodesIsValid();
    void damagedFileNamesItsProblem_data();
    void damagedFileNamesItsProblem();
    void entryProblemsAreGathered();
    void readsSparseAndShallowFiles_data();
    void readsSparseAndShallowFiles();
    void readsLiteralShallowBytes_data();
    void readsLiteralShallowBytes();

private:
    QByteArray m_ascii;
    QByteArray m_custom;
};

void TestFontReader::initTestCase() {
    m_ascii = sketchFont(asciiSketch());
    m_custom = customFile();
    QCOMPARE(m_ascii.size(), 1536 + 94 * 50);
    QCOMPARE(m_custom.size(), 0x50100 + 6 * 50);
}

void TestFontReader::readsTheHeaderAndTable() {
    const FontReader font(m_ascii);
    QVERIFY2(font.isValid(), qPrintable(describeProblem(font.problems().value(0))));
    const StoredHeader &header = font.header();
    QCOMPARE(header.magic, QByteArray("KVRN_2"));
    QCOMPARE(header.dataLength, quint32(m_ascii.size() - 8));
    QCOMPARE(header.glyphCount, 94);
    QCOMPARE(header.codeClass, int(SingleByteClass));
    QCOMPARE(header.encodingId, int(AsciiEncoding));
    QCOMPARE(header.glyphWidth, 10);
    QCOMPARE(header.glyphHeight, 10);
    QCOMPARE(header.bitsPerPixel, 4);
    // The fixed values as the file holds them.
    QCOMPARE(header.constant12, 1);
    QCOMPARE(header.constant17, 128);
    QCOMPARE(header.constant18, 0);
    QCOMPARE(header.constant22, 1);
    QCOMPARE(header.checksum, modbusCrc(m_ascii, 8));
    QCOMPARE(font.computedChecksum(), header.checksum);
    QCOMPARE(font.entryCount(), 256);
    QCOMPARE(font.dataStart(), 1536);
    const QMap<int, int> kinds{{0, 159}, {1, 1}, {2, 1}, {3, 1}, {15, 94}};
    QCOMPARE(font.kindCounts(), kinds);
    QCOMPARE(font.entry('\n').kind, int(LineFeedEntry));
    QCOMPARE(font.entry(' ').advance, 5);
    QCOMPARE(font.entry('!').offset, quint32(1536));
    QCOMPARE(font.entry(256).kind, int(NoEntry)); // outside the table
}

void TestFontReader::glyphLevelsAreTheStoredNibbles() {
    const FontReader font(m_ascii);
    for (const int code : {int('!'), int('W'), int('~')}) {
        const QImage levels = font.glyphLevels(code);
        QCOMPARE(levels.size(), QSize(10, 10));
        QCOMPARE(levels.format(), QImage::Format_Grayscale8);
        const int offset = readEntry(m_ascii, 256, code).offset;
        int ink = 0;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                const int byte = quint8(m_ascii.at(offset + y * 5 + x / 2));
                QCOMPARE(int(levels.constScanLine(y)[x]), x % 2 ? byte & 15 : byte >> 4);
                ink += levels.constScanLine(y)[x];
            }
        }
        QVERIFY(ink > 0);
    }
    QVERIFY(font.glyphLevels(' ').isNull());
    QVERIFY(font.glyphLevels(-1).isNull());
    QVERIFY(font.glyphLevels(256).isNull());
}

void TestFontReader::customSetWithSharedCodesIsValid() {
    const FontReader font(m_custom);
    QVERIFY2(font.isValid(), qPrintable(describeProblem(font.problems().value(0))));
    QCOMPARE(font.header().glyphCount, 6);
    QCOMPARE(font.kindCounts().value(GlyphEntry), 5);
    QVERIFY(font.hasGlyph(0));
    QVERIFY(font.hasGlyph(0x6100)); // a, one byte in GBK
    QVERIFY(font.hasGlyph(0xD6D0)); // 中
}

void TestFontReader::damagedFileNamesItsProblem_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<FontProblemKind>>("problems");
    for (const DamagedFile &file : damagedFiles(m_ascii, m_custom))
        QTest::newRow(file.name) << file.bytes << file.problems;
}

void TestFontReader::damagedFileNamesItsProblem() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<FontProblemKind>, problems);
    const FontReader font(bytes);
    QCOMPARE(kindsOf(font.problems()), problems);
    for (const FontProblem &problem : font.problems()) {
        const QString line = describeProblem(problem);
        QVERIFY(!line.isEmpty() && !line.contains(QLatin1Char('\n')));
        if (problem.kind == FontProblemKind::ChecksumMismatch)
            QVERIFY2(line.startsWith(QLatin1String("checksum")), qPrintable(line));
    }
}

void TestFontReader::entryProblemsAreGathered() {
    QByteArray bytes = m_ascii;
    for (const int code : {200, int('B'), int('C')})
        bytes = withEntry(bytes, code, 9, 0);
    bytes = withEntry(bytes, 'D', 15, 7);
    const FontReader font(bytes);
    QCOMPARE(font.problems().size(), 2);
    const FontProblem kinds = font.problems().at(0);
    QCOMPARE(kinds.kind, FontProblemKind::UnknownEntryKind);
    QCOMPARE(kinds.code, int('B'));
    QCOMPARE(kinds.count, 3);
    QCOMPARE(kinds.found, 9);
    const FontProblem offsets = font.problems().at(1);
    QCOMPARE(offsets.kind, FontProblemKind::BadGlyphOffset);
    QCOMPARE(offsets.code, int('D'));
    QCOMPARE(offsets.count, 1);
    QCOMPARE(offsets.found, 7);
    QVERIFY(!font.hasGlyph('D'));
    QVERIFY(font.glyphLevels('D').isNull());
    QCOMPARE(font.kindCounts().value(9), 3);
}

void TestFontReader::readsSparseAndShallowFiles_data() {
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("sparse");
    for (const int bits : {1, 2, 4})
        for (const bool sparse : {false, true})
            QTest::addRow("%d bit%s, %s", bits, bits > 1 ? "s" : "", sparse ? "sparse" : "dense")
                << bits << sparse;
}

// The sketch's entries and pixels, whatever the index and the depth: a code the sparse index
// leaves out reads as an empty entry.
void TestFontReader::readsSparseAndShallowFiles() {
    QFETCH(int, bits);
    QFETCH(bool, sparse);
    FontSketch sketch = sparseSketch(bits);
    sketch.sparse = sparse;
    const FontReader font(sketchFont(sketch));
    QVERIFY2(font.isValid(), qPrintable(describeProblem(font.problems().value(0))));
    QCOMPARE(font.isSparse(), sparse);
    QCOMPARE(font.header().codeClass, int(UnicodeClass));
    QCOMPARE(font.header().bitsPerPixel, bits);
    QCOMPARE(font.entryCount(), 65536);
    QCOMPARE(font.dataStart(), sparse ? 256 + 5 * 7 + 1 : 0x50100);
    QCOMPARE(font.kindCounts(), (QMap<int, int>{{0, 65536 - 5}, {15, 5}}));
    QCOMPARE(font.entry('B').kind, int(NoEntry));
    QCOMPARE(font.entry(0xFFFF).kind, int(NoEntry));
    for (const SketchEntry &entry : sketch.entries) {
        QCOMPARE(font.entry(entry.code).advance, sketchAdvance(entry.character, sketch.width));
        const QImage levels = font.glyphLevels(entry.code);
        QCOMPARE(levels.size(), QSize(sketch.width, sketch.height));
        for (int y = 0; y < sketch.height; ++y)
            for (int x = 0; x < sketch.width; ++x)
                QCOMPARE(int(levels.constScanLine(y)[x]),
                         sketchShownLevel(entry.character, x, y, bits));
    }
}

void TestFontReader::readsLiteralShallowBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<QList<int>>>("rows");
    for (const auto &[name, file] :
         {std::pair{"1 bit", literalOneBitFile()}, std::pair{"2 bits", literalTwoBitFile()}})
        QTest::newRow(name) << file.bytes << file.code << file.rows;
}

void TestFontReader::readsLiteralShallowBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QFETCH(QList<QList<int>>, rows);
    const FontReader font(bytes);
    QVERIFY2(font.isValid(), qPrintable(describeProblem(font.problems().value(0))));
    const QImage levels = font.glyphLevels(code);
    QCOMPARE(levels.size(), QSize(10, 2));
    for (int y = 0; y < 2; ++y) {
        QList<int> row;
        for (int x = 0; x < 10; ++x)
            row << levels.constScanLine(y)[x];
        QCOMPARE(row, rows.at(y));
    }
}

QTEST_MAIN(TestFontReader)
#include "tst_fontreader.moc"
