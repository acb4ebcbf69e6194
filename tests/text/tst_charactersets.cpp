#include "text/charactersets.h"

#include <QSet>
#include <QtTest>

class TestCharacterSets : public QObject {
    Q_OBJECT

private slots:
    void setsHoldTheirStandardsCharacters_data();
    void setsHoldTheirStandardsCharacters();
    void everyListedNameIsASet();
    void unknownNamesAreNoSet();
};

void TestCharacterSets::setsHoldTheirStandardsCharacters_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("ideographs");
    // The first and last characters pin where each level starts and ends: GB2312 B0A1-D7F9
    // and D8A1-F7FE, JIS X 0208 rows 16-47 and 48-84 (889F-9872, 989F-EAA4 in Shift-JIS), the
    // 2013 list's numbers 1-3500, 3501-6500, 6501-8105.
    QTest::newRow("gb2312-1") << "gb2312-1" << 3755 << "啊"
                              << "座" << true;
    QTest::newRow("gb2312-2") << "gb2312-2" << 3008 << "亍"
                              << "齄" << true;
    QTest::newRow("tgh-1") << "tgh-1" << 3500 << "一"
                           << "矗" << true;
    QTest::newRow("tgh-2") << "tgh-2" << 3000 << "乂"
                           << "齉" << true;
    QTest::newRow("tgh-3") << "tgh-3" << 1605 << "亍"
                           << "蠼" << true;
    QTest::newRow("jis-1") << "jis-1" << 2965 << "亜"
                           << "腕" << true;
    QTest::newRow("jis-2") << "jis-2" << 3390 << "弌"
                           << "熙" << true;
    QTest::newRow("ascii") << "ascii" << 95 << " "
                           << "~" << false;
    QTest::newRow("cjk-punct") << "cjk-punct" << 64 << "\u3000"
                               << "\u303F" << false;
    QTest::newRow("fullwidth") << "fullwidth" << 94 << "！"
                               << "～" << false;
    QTest::newRow("kana") << "kana" << 187 << "ぁ"
                          << "ヿ" << false;
}

void TestCharacterSets::setsHoldTheirStandardsCharacters() {
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, ideographs);
    const CharacterSet set = characterSet(name);
    QCOMPARE(set.name, name);
    QCOMPARE(set.size(), size);
    QVERIFY(set.characters.startsWith(first));
    QVERIFY(set.characters.endsWith(last));
    const QVector<uint> characters = set.characters.toUcs4();
    QCOMPARE(QSet<uint>(characters.begin(), characters.end()).size(), size);
    for (uint character : ideographs ? characters : QVector<uint>())
        QCOMPARE(QChar::script(character), QChar::Script_Han);
}

void TestCharacterSets::everyListedNameIsASet() {
    const QStringList names = characterSetNames();
    QCOMPARE(names.size(), 11);
    for (const QString &name : names) {
        const CharacterSet set = characterSet(name);
        QCOMPARE(set.name, name);
        QVERIFY(!set.description.isEmpty() && !set.description.contains(QLatin1Char('\n')));
    }
}

void TestCharacterSets::unknownNamesAreNoSet() {
    for (const char *name : {"", "GB2312-1", "gb2312", "tgh-4", "jis-1 "}) {
        const CharacterSet set = characterSet(QString::fromLatin1(name));
        QVERIFY2(set.name.isEmpty() && set.characters.isEmpty(), name);
    }
}

QTEST_GUILESS_MAIN(TestCharacterSets)
#include "tst_charactersets.moc"
