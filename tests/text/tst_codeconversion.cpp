#include "text/codeconversion.h"

#include <QtTest>

class TestCodeConversion : public QObject {
    Q_OBJECT

private slots:
    void codeToCharDecodesTwoBytes_data();
    void codeToCharDecodesTwoBytes();
    void charToCodePlacesBytesHighFirst_data();
    void charToCodePlacesBytesHighFirst();
    void oneByteCharactersRoundTrip();
    void unrepresentableCharactersShareTheSubstitute();
    void unknownCodecGivesZero();
    void decodeText_data();
    void decodeText();
    void decodeTextKeepsNullAndEmptyApart();
};

void TestCodeConversion::codeToCharDecodesTwoBytes_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<int>("unit");
    QTest::newRow("gb2312 啊") << 0xB0A1 << QByteArray("gb2312") << 0x554A;
    QTest::newRow("gbk 丂") << 0x8140 << QByteArray("gbk") << 0x4E02;
    QTest::newRow("sjis あ") << 0x82A0 << QByteArray("Shift-JIS") << 0x3042;
    // A code below 256 is still two bytes: the leading zero byte decodes first.
    QTest::newRow("gbk 0x0041") << 0x0041 << QByteArray("gbk") << 0;
    QTest::newRow("gbk 0x4100") << 0x4100 << QByteArray("gbk") << 0x41;
}

void TestCodeConversion::codeToCharDecodesTwoBytes() {
    QFETCH(int, code);
    QFETCH(QByteArray, codec);
    QFETCH(int, unit);
    QCOMPARE(codeToChar(code, codec.constData()), unit);
}

void TestCodeConversion::charToCodePlacesBytesHighFirst_data() {
    QTest::addColumn<int>("unit");
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<int>("code");
    QTest::newRow("gb2312 啊") << 0x554A << QByteArray("gb2312") << 0xB0A1;
    QTest::newRow("sjis あ") << 0x3042 << QByteArray("Shift-JIS") << 0x82A0;
    QTest::newRow("gbk A, one byte, high half") << 0x41 << QByteArray("gbk") << 0x4100;
    QTest::newRow("only the low 16 bits count")
        << 0x10000 + 0x554A << QByteArray("gb2312") << 0xB0A1;
}

void TestCodeConversion::charToCodePlacesBytesHighFirst() {
    QFETCH(int, unit);
    QFETCH(QByteArray, codec);
    QFETCH(int, code);
    QCOMPARE(charToCode(unit, codec.constData()), code);
}

void TestCodeConversion::oneByteCharactersRoundTrip() {
    for (const char *codec : {"gb2312", "gbk", "Shift-JIS"}) {
        const int code = charToCode('z', codec);
        QCOMPARE(code, int('z') * 256);
        QCOMPARE(codeToChar(code, codec), int('z'));
    }
}

void TestCodeConversion::unrepresentableCharactersShareTheSubstitute() {
    // Two Thai letters, which GB2312 lacks: both take the codec's one-byte substitute, '?'.
    QCOMPARE(charToCode(0x0E01, "gb2312"), 0x3F00);
    QCOMPARE(charToCode(0x0E02, "gb2312"), 0x3F00);
}

void TestCodeConversion::unknownCodecGivesZero() {
    QCOMPARE(codeToChar(0xB0A1, "no-such-codec"), 0);
    QCOMPARE(charToCode(0x554A, "no-such-codec"), 0);
}

void TestCodeConversion::decodeText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("utf-8") << QByteArray("\xE4\xB8\xAD\xE6\x96\x87") << QStringLiteral("中文");
    QTest::newRow("gbk, not utf-8") << QByteArray("\xD6\xD0\xCE\xC4") << QStringLiteral("中文");
    QTest::newRow("ascii") << QByteArray("abc 123\n") << QStringLiteral("abc 123\n");
    QTest::newRow("utf-8 stops at a zero byte") << QByteArray("ab\0cd", 5) << QStringLiteral("ab");
    QTest::newRow("gbk keeps a zero byte")
        << QByteArray("\xD6\xD0\0\xCE\xC4", 5)
        << QString(QStringLiteral("中") + QChar(0) + QStringLiteral("文"));
}

void TestCodeConversion::decodeText() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(::decodeText(bytes), text);
}

void TestCodeConversion::decodeTextKeepsNullAndEmptyApart() {
    QVERIFY(::decodeText(QByteArray()).isNull());
    const QString empty = ::decodeText(QByteArray(""));
    QVERIFY(empty.isEmpty());
}

QTEST_GUILESS_MAIN(TestCodeConversion)
#include "tst_codeconversion.moc"
