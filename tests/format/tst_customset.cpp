#include "format/fontbytes.h"

#include "format/customset.h"
#include "format/encodings.h"
#include "format/hexcode.h"
#include "text/codeconversion.h"

#include <QtTest>

// A custom set's members and their codes, as the plan of its file takes them.
class TestCustomSet : public QObject {
    Q_OBJECT

private slots:
    void collectCustomChars_data();
    void collectCustomChars();
    void makeCustomCodes_data();
    void makeCustomCodes();
    void makeCustomSet_data();
    void makeCustomSet();
    void gb2312CodesAreTheStandardsOwn();
};

void TestCustomSet::collectCustomChars_data() {
    QTest::addColumn<QString>("plainText");
    QTest::addColumn<QList<int>>("members");
    QTest::newRow("empty") << QString() << QList<int>();
    QTest::newRow("a b c a") << QStringLiteral("abca") << QList<int>{'a', 'b', 'c'};
    QTest::newRow("two lines") << QStringLiteral("ab\nba\n") << QList<int>{'a', 'b', '\n'};
    QTest::newRow("space and zero unit")
        << unitsText({' ', 0, ' ', 0x4E2D, 0}) << QList<int>{' ', 0, 0x4E2D};
    // U+1F600 twice: one character, not its two surrogates.
    QTest::newRow("outside the BMP")
        << unitsText({0xD83D, 0xDE00, 'x', 0xD83D, 0xDE00}) << QList<int>{0x1F600, 'x'};
    QTest::newRow("lone surrogates, and one before a pair")
        << unitsText({0xDE00, 0xD83D, 0xD83D, 0xDE00, 0xD83D})
        << QList<int>{0xDE00, 0xD83D, 0x1F600};
    QTest::newRow("highest unit") << unitsText({0xFFFF, 0xFFFF}) << QList<int>{0xFFFF};
}

void TestCustomSet::collectCustomChars() {
    QFETCH(QString, plainText);
    QFETCH(QList<int>, members);
    QCOMPARE(::collectCustomChars(plainText), members);
}

void TestCustomSet::makeCustomCodes_data() {
    QTest::addColumn<int>("encodingId");
    QTest::addColumn<QList<int>>("chars");
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("UNICODE: the unit")
        << int(UnicodeEncoding) << QList<int>{'a', 0x554A} << QList<int>{0x61, 0x554A};
    QTest::newRow("GBK: one byte goes high")
        << int(GbkEncoding) << QList<int>{'a', '\n', 0x554A} << QList<int>{0x6100, 0x0A00, 0xB0A1};
    QTest::newRow("GB2312") << int(Gb2312Encoding) << QList<int>{0x554A} << QList<int>{0xB0A1};
    QTest::newRow("SJIS") << int(ShiftJisEncoding) << QList<int>{0x3042, 'A'}
                          << QList<int>{0x82A0, 0x4100};
    QTest::newRow("other id: the unit") << int(AsciiEncoding) << QList<int>{'a'} << QList<int>{'a'};
}

void TestCustomSet::makeCustomCodes() {
    QFETCH(int, encodingId);
    QFETCH(QList<int>, chars);
    QFETCH(QList<int>, codes);
    QCOMPARE(::makeCustomCodes(encodingId, chars), codes);
}

void TestCustomSet::makeCustomSet_data() {
    QTest::addColumn<int>("encodingId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("members");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QList<int>>("leftOut");
    QTest::addColumn<QList<int>>("outsideGb2312");
    const int gb2312 = Gb2312Encoding;
    // 한 and 글 have no GB2312 code: left out, where they used to take the code of '?'.
    QTest::newRow("GB2312: Hangul beside '?'")
        << gb2312 << QStringLiteral("A?한글") << QList<int>{'A', '?'} << QList<int>{0x4100, 0x3F00}
        << QList<int>{0xD55C, 0xAE00} << QList<int>();
    QTest::newRow("GB2312: no '?' in the text, none in the set")
        << gb2312 << QStringLiteral("A한") << QList<int>{'A'} << QList<int>{0x4100}
        << QList<int>{0xD55C} << QList<int>();
    QTest::newRow("GB2312: GBK's own characters stay at their GBK codes")
        << gb2312 << QStringLiteral("啊\u2170丂") << QList<int>{0x554A, 0x2170, 0x4E02}
        << QList<int>{0xB0A1, 0xA2A1, 0x8140} << QList<int>() << QList<int>{0x2170, 0x4E02};
    QTest::newRow("GBK: the same characters, nothing to say")
        << int(GbkEncoding) << QStringLiteral("\u2170丂") << QList<int>{0x2170, 0x4E02}
        << QList<int>{0xA2A1, 0x8140} << QList<int>() << QList<int>();
    QTest::newRow("SJIS: Hangul and a Thai letter left out")
        << int(ShiftJisEncoding) << QStringLiteral("あ한ก") << QList<int>{0x3042}
        << QList<int>{0x82A0} << QList<int>{0xD55C, 0x0E01} << QList<int>();
    QTest::newRow("UNICODE: outside the BMP and a lone surrogate")
        << int(UnicodeEncoding) << unitsText({0xD83D, 0xDE00, 'x', 0xDC00}) << QList<int>{'x'}
        << QList<int>{'x'} << QList<int>{0x1F600, 0xDC00} << QList<int>();
    QTest::newRow("UNICODE: U+FFFD is a member")
        << int(UnicodeEncoding) << QStringLiteral("\uFFFD") << QList<int>{0xFFFD}
        << QList<int>{0xFFFD} << QList<int>() << QList<int>();
}

void TestCustomSet::makeCustomSet() {
    QFETCH(int, encodingId);
    QFETCH(QString, text);
    QFETCH(QList<int>, members);
    QFETCH(QList<int>, codes);
    QFETCH(QList<int>, leftOut);
    QFETCH(QList<int>, outsideGb2312);
    const CustomSet set = ::makeCustomSet(encodingId, text);
    QCOMPARE(set.chars, members);
    QCOMPARE(set.codes, codes);
    QCOMPARE(set.leftOut, leftOut);
    QCOMPARE(set.outsideGb2312, outsideGb2312);
}

// GB 2312's 7,445 codes, each a character the codec decodes and writes back at that code; the
// codes GBK adds inside GB 2312's rows (small Roman numerals, vertical forms) are not among
// them.
void TestCustomSet::gb2312CodesAreTheStandardsOwn() {
    int codes = 0;
    for (int code = 0; code <= 0xFFFF; ++code) {
        if (!isGb2312Code(code))
            continue;
        ++codes;
        const int unit = codeToChar(code, "gb2312");
        QVERIFY2(QChar(ushort(unit)).category() != QChar::Other_PrivateUse,
                 qPrintable(hexCode(code)));
        QCOMPARE(charToCode(unit, "gb2312"), code);
    }
    QCOMPARE(codes, 7445);
    for (int code : {0xA2A1, 0xA6E0, 0xA8BB, 0xA9A1, 0xD7FA, 0xAAA1, 0xF8A1, 0x8140})
        QVERIFY2(!isGb2312Code(code), qPrintable(hexCode(code)));
    for (int code : {0xA1A1, 0xA2B1, 0xA4F3, 0xA9EF, 0xB0A1, 0xD7F9, 0xF7FE})
        QVERIFY2(isGb2312Code(code), qPrintable(hexCode(code)));
}

QTEST_MAIN(TestCustomSet)
#include "tst_customset.moc"
