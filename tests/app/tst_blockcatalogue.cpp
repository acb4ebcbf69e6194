/*
 * Checks the table of character blocks, held as parallel lists of names and start codes that share
 * a row index. Fixed expectations pin the length and a choice of rows, and a walk over the whole
 * table then checks the rules that each row has to keep. The tests read constant data and depend
 * on no order among themselves.
 */
#include "picker/blockcatalogue.h"

#include <QtTest>

class TestBlockCatalogue : public QObject {
    Q_OBJECT

private slots:
    void hasOneStartPerName();
    void rows_data();
    void rows();
    void startsAreWholeGridRowsBelowTheIdeographs();
};

void TestBlockCatalogue::hasOneStartPerName() {
    // The count is pinned as a number, so a block added or removed fails here until the number
    // follows. Both lists must match it, because the other tests index them by the same row.
    QCOMPARE(blockCount, 83);
    QCOMPARE(blockNames.size(), blockCount);
    QCOMPARE(int(blockStarts.size()), blockCount);
}

void TestBlockCatalogue::rows_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("start");

    QTest::newRow("first") << 0 << QStringLiteral("基本拉丁文") << 0x0000;
    QTest::newRow("last") << 82 << QStringLiteral("易经六十四卦符号") << 0x4DC0;
    // Names with ASCII letters and the ASCII hyphen-minus must survive the UTF-8 decoding.
    QTest::newRow("Latin A") << 2 << QStringLiteral("拉丁文扩展-A") << 0x0100;
    QTest::newRow("Latin B") << 3 << QStringLiteral("拉丁文扩展-B") << 0x0180;
    QTest::newRow("Latin C") << 76 << QStringLiteral("拉丁文扩展-C") << 0x2C60;
    QTest::newRow("math A") << 70 << QStringLiteral("杂项数学符号-A") << 0x27C0;
    QTest::newRow("math B") << 74 << QStringLiteral("杂项数学符号-B") << 0x2980;
    QTest::newRow("arrows A") << 71 << QStringLiteral("追加箭头-A") << 0x27F0;
    QTest::newRow("arrows B") << 73 << QStringLiteral("追加箭头-B") << 0x2900;
    QTest::newRow("CJK radicals") << 79 << QStringLiteral("CJK部首补充") << 0x2E80;
    // Rows that stand where the Unicode block list has something else.
    QTest::newRow("Avestan") << 17 << QStringLiteral("阿维斯塔语及巴列维语") << 0x0800;
    QTest::newRow("Manipuri") << 51 << QStringLiteral("曼尼普尔语") << 0x1C80;
    QTest::newRow("Kanbun") << 81 << QStringLiteral("象形字注释标志") << 0x3190;
}

void TestBlockCatalogue::rows() {
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(int, start);
    QCOMPARE(blockNames[row], name);
    QCOMPARE(blockStarts[row], start);
}

void TestBlockCatalogue::startsAreWholeGridRowsBelowTheIdeographs() {
    for (int row = 0; row < blockCount; ++row) {
        const int start = blockStarts[row];
        // A multiple of 16 ends in hex digit 0, so the block opens at the first column of a
        // sixteen-wide grid: 0x0180 passes, 0x0188 would not.
        QVERIFY2(start % 16 == 0, qPrintable(QString::number(row)));
        // The CJK Unified Ideographs begin at 0x4E00; the last row's start, 0x4DC0, lies 64 codes
        // below.
        QVERIFY2(start < 0x4E00, qPrintable(QString::number(row)));
        // Row 0 has no row before it to compare with. The strict comparison also rules out two
        // rows with the same start.
        if (row > 0)
            QVERIFY2(start > blockStarts[row - 1], qPrintable(QString::number(row)));
        QVERIFY2(!blockNames[row].isEmpty(), qPrintable(QString::number(row)));
    }
}

QTEST_APPLESS_MAIN(TestBlockCatalogue)
#include "tst_blockcatalogue.moc"
