#include "format/fontbytes.h"

#include "format/customset.h"
#include "format/encodings.h"

#include <QtTest>

// A custom set's members and their codes, as the plan of its file takes them.
class TestCustomSet : public QObject {
    Q_OBJECT

private slots:
    void collectCustomChars_data();
    void collectCustomChars();
    void makeCustomCodes_data();
    void makeCustomCodes();
};

void TestCustomSet::collectCustomChars_data() {
    QTest::addColumn<QString>("plainText");
    QTest::addColumn<QList<int>>("members");
    QTest::newRow("empty") << QString() << QList<int>();
    QTest::newRow("a b c a") << QStringLiteral("abca") << QList<int>{'a', 'b', 'c'};
    QTest::newRow("two lines") << QStringLiteral("ab\nba\n") << QList<int>{'a', 'b', '\n'};
    QTest::newRow("space and zero unit")
        << unitsText({' ', 0, ' ', 0x4E2D, 0}) << QList<int>{' ', 0, 0x4E2D};
    // U+1F600 twice: its two surrogates, each once.
    QTest::newRow("outside the BMP")
        << unitsText({0xD83D, 0xDE00, 'x', 0xD83D, 0xDE00}) << QList<int>{0xD83D, 0xDE00, 'x'};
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
    QTest::newRow("UNICODE: the unit") << int(UnicodeEncoding) << QList<int>{'a', 0x554A, 0xD83D}
                                       << QList<int>{0x61, 0x554A, 0xD83D};
    QTest::newRow("GBK: one byte goes high")
        << int(GbkEncoding) << QList<int>{'a', '\n', 0x554A} << QList<int>{0x6100, 0x0A00, 0xB0A1};
    QTest::newRow("GB2312") << int(Gb2312Encoding) << QList<int>{0x554A} << QList<int>{0xB0A1};
    QTest::newRow("SJIS") << int(ShiftJisEncoding) << QList<int>{0x3042, 'A'}
                          << QList<int>{0x82A0, 0x4100};
    QTest::newRow("lacking characters share the substitute")
        << int(Gb2312Encoding) << QList<int>{0x0E01, 0x0E02} << QList<int>{0x3F00, 0x3F00};
    QTest::newRow("other id: the unit") << int(AsciiEncoding) << QList<int>{'a'} << QList<int>{'a'};
}

void TestCustomSet::makeCustomCodes() {
    QFETCH(int, encodingId);
    QFETCH(QList<int>, chars);
    QFETCH(QList<int>, codes);
    QCOMPARE(::makeCustomCodes(encodingId, chars), codes);
}

QTEST_MAIN(TestCustomSet)
#include "tst_customset.moc"
