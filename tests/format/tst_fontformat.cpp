#include "format/crc16.h"
#include "format/fontformat.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace FontFormat;

namespace {

// Bit by bit, as the polynomial defines it: the tables must agree with this on every byte.
quint16 referenceCrc(const QByteArray &bytes, int start) {
    quint16 crc = 0xFFFF;
    for (int i = start; i < bytes.size(); ++i) {
        crc ^= quint8(bytes[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

QByteArray unicodeFile(int bodyLength) {
    FontHeader header;
    header.codeClass = UnicodeClass;
    header.encodingId = UnicodeEncoding;
    header.glyphWidth = 32;
    header.glyphHeight = 32;
    QByteArray file = encodeHeader(header);
    for (int i = 0; i < bodyLength; ++i)
        file.append(char(i * 7));
    return file;
}

quint16 storedChecksum(const QByteArray &file) {
    return quint16(quint8(file[kChecksumLowOffset]) | quint8(file[kChecksumHighOffset]) << 8);
}

} // namespace

class TestFontFormat : public QObject {
    Q_OBJECT

private slots:
    void crcOfRange_data();
    void crcOfRange();
    void crcMatchesBitwiseDefinition();
    void crcInPiecesEqualsTheWhole();
    void indexEntry_data();
    void indexEntry();
    void indexEntryWritesFiveBytesInPlace();
    void headerBytes();
    void headerKeepsLowBytes();
    void finishFillsLengthCountAndChecksum();
    void checksumCoversByteEightOnwards_data();
    void checksumCoversByteEightOnwards();
};

void TestFontFormat::crcOfRange_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("crc");
    QTest::newRow("check value") << QByteArray("123456789") << 0 << 0x4B37;
    QTest::newRow("from an offset") << QByteArray("KVRN_2..123456789") << 8 << 0x4B37;
    QTest::newRow("empty array") << QByteArray() << 0 << 0xFFFF;
    QTest::newRow("start at the end") << QByteArray("123") << 3 << 0xFFFF;
    QTest::newRow("start beyond the end") << QByteArray("123") << 8 << 0xFFFF;
}

void TestFontFormat::crcOfRange() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, start);
    QFETCH(int, crc);
    QCOMPARE(int(crc16(bytes, start)), crc);
}

void TestFontFormat::crcMatchesBitwiseDefinition() {
    QByteArray bytes;
    for (int value = 0; value < 256; ++value)
        bytes.append(char(value));
    QRandomGenerator random(42);
    for (int i = 0; i < 4096; ++i)
        bytes.append(char(random.bounded(256)));
    for (int start : {0, 1, 255, 256, 4000})
        QCOMPARE(crc16(bytes, start), referenceCrc(bytes, start));
}

// A streamed file's checksum: the table before the data is only known once the data is
// written, so the two CRCs are combined.
void TestFontFormat::crcInPiecesEqualsTheWhole() {
    QRandomGenerator random(7);
    QByteArray bytes;
    for (int i = 0; i < 70000; ++i)
        bytes.append(char(random.bounded(256)));
    for (int split : {8, 9, 256, 1000, 65537, 69999, 70000}) {
        Crc16 first;
        first.add(bytes.constData() + 8, split - 8);
        Crc16 second(0);
        second.add(bytes.constData() + split, bytes.size() - split);
        QCOMPARE(crc16Combine(first.value(), second.value(), bytes.size() - split),
                 referenceCrc(bytes, 8));
    }
}

void TestFontFormat::indexEntry_data() {
    QTest::addColumn<int>("advance");
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("none") << 0 << int(NoEntry) << 0u << QByteArray::fromHex("0000000000");
    QTest::newRow("carriage return")
        << 32 << int(CarriageReturnEntry) << 0u << QByteArray::fromHex("2010000000");
    QTest::newRow("line feed") << 32 << int(LineFeedEntry) << 0u
                               << QByteArray::fromHex("2020000000");
    QTest::newRow("space") << 16 << int(SpaceEntry) << 0u << QByteArray::fromHex("1030000000");
    QTest::newRow("first glyph of a 65,536-code table")
        << 17 << int(GlyphEntry) << quint32(kDoubleByteDataStart)
        << QByteArray::fromHex("11f0050100");
    QTest::newRow("first glyph of an ASCII table")
        << 9 << int(GlyphEntry) << quint32(kSingleByteDataStart)
        << QByteArray::fromHex("09f0000600");
    QTest::newRow("offset 2^24 + 256")
        << 20 << int(GlyphEntry) << 16777472u << QByteArray::fromHex("14f1000100");
    QTest::newRow("highest offset")
        << 1 << int(GlyphEntry) << 0x0FFFFFFEu << QByteArray::fromHex("01fffffffe");
    QTest::newRow("advance keeps its low byte")
        << 300 << int(GlyphEntry) << 0x50100u << QByteArray::fromHex("2cf0050100");
}

void TestFontFormat::indexEntry() {
    QFETCH(int, advance);
    QFETCH(int, kind);
    QFETCH(quint32, offset);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encodeIndexEntry(IndexEntry{advance, kind, offset}), bytes);
}

void TestFontFormat::indexEntryWritesFiveBytesInPlace() {
    QByteArray table(12, '\x55');
    encodeIndexEntry(IndexEntry{33, GlyphEntry, 0x50100}, table.data() + 5);
    QCOMPARE(table, QByteArray::fromHex("5555555555"
                                        "21f0050100"
                                        "5555"));
}

void TestFontFormat::headerBytes() {
    FontHeader header;
    header.codeClass = DoubleByteClass;
    header.encodingId = Gb2312Encoding;
    header.glyphWidth = 24;
    header.glyphHeight = 32;
    const QByteArray bytes = encodeHeader(header);
    QCOMPARE(bytes.size(), kHeaderSize);
    // After the magic: checksum, length, 1, glyph count, class, encoding, 128, 0, 4 bits,
    // cell, 1.
    const QByteArray fields = QByteArray::fromHex("0000"
                                                  "00000000"
                                                  "01"
                                                  "0000"
                                                  "0201"
                                                  "800004"
                                                  "1820"
                                                  "01");
    QCOMPARE(bytes.left(23), QByteArray("KVRN_2") + fields);
    QCOMPARE(bytes.mid(23), QByteArray(233, '\0'));
}

void TestFontFormat::headerKeepsLowBytes() {
    FontHeader header;
    header.glyphWidth = 256;
    header.glyphHeight = 257;
    const QByteArray bytes = encodeHeader(header);
    QCOMPARE(bytes[kGlyphWidthOffset], '\0');
    QCOMPARE(bytes[kGlyphHeightOffset], '\1');
}

// The size of an ASCII file of 94 glyphs at 32 x 32: 1,536 + 94 x 512 bytes.
void TestFontFormat::finishFillsLengthCountAndChecksum() {
    QByteArray file = unicodeFile(49664 - kHeaderSize);
    finishFontFile(file, 94);
    QCOMPARE(file.size(), 49664);
    QCOMPARE(file.mid(kDataLengthOffset, 4), QByteArray::fromHex("0000c1f8"));
    QCOMPARE(file.mid(kGlyphCountOffset, 2), QByteArray::fromHex("005e"));
    QCOMPARE(file.left(kMagicSize), QByteArray("KVRN_2"));
    QCOMPARE(storedChecksum(file), referenceCrc(file, 8));

    finishFontFile(file, 65374);
    QCOMPARE(file.mid(kGlyphCountOffset, 2), QByteArray::fromHex("ff5e"));
    QCOMPARE(storedChecksum(file), referenceCrc(file, 8));
}

void TestFontFormat::checksumCoversByteEightOnwards_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("changes");
    QTest::newRow("magic, first byte") << 0 << false;
    QTest::newRow("magic, last byte") << 5 << false;
    QTest::newRow("constant byte 12") << 12 << true;
    QTest::newRow("code class") << 15 << true;
    QTest::newRow("last header byte") << 255 << true;
    QTest::newRow("first index byte") << 256 << true;
    QTest::newRow("last byte") << 999 << true;
}

void TestFontFormat::checksumCoversByteEightOnwards() {
    QFETCH(int, position);
    QFETCH(bool, changes);
    QByteArray file = unicodeFile(1000 - kHeaderSize);
    finishFontFile(file, 3);
    const quint16 before = storedChecksum(file);
    file[position] = char(file[position] ^ 0x01);
    finishFontFile(file, 3);
    QCOMPARE(storedChecksum(file) != before, changes);
}

QTEST_MAIN(TestFontFormat)
#include "tst_fontformat.moc"
