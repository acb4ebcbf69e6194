#include "format/customset.h"
#include "text/customtext.h"

#include <QTextEdit>
#include <QtTest>

// The custom text made without the box is the box's own: what a QTextEdit gives back after
// setPlainText, for every line and paragraph separator there is, and the distinct characters
// of a text make the same custom set as the text.
class TestCustomBoxText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data();
    void normalisedAsTheBoxDoes();
    void distinctCharactersMakeTheSameSet();

private:
    QTextEdit box;
};

namespace {

QString units(std::initializer_list<ushort> list) {
    QString text;
    for (const ushort unit : list)
        text += QChar(unit);
    return text;
}

} // namespace

void TestCustomBoxText::initTestCase_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("line feeds") << QStringLiteral("\n\na\n");
    QTest::newRow("carriage return, line feed") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("lone carriage returns") << QStringLiteral("\ra\rb\r");
    QTest::newRow("line feed, carriage return") << QStringLiteral("a\n\rb");
    QTest::newRow("two returns and a line feed") << QStringLiteral("a\r\r\nb");
    QTest::newRow("line and paragraph separators") << units({0x2028, 'a', 0x2029, 0x2029});
    QTest::newRow("separators after a return") << units({'\r', 0x2029, '\r', 0x2028});
    QTest::newRow("vertical tab, form feed, next line") << units({0x0B, 'a', 0x0C, 0x85});
    QTest::newRow("no-break spaces") << units({0xA0, 0x202F, 0x2007, 0x3000});
    QTest::newRow("frame marks") << units({0xFDD0, 'a', 0xFDD1, 0xFDD2});
    QTest::newRow("zero, byte order mark, object replacement") << units({0, 0xFEFF, 0xFFFC});
    QTest::newRow("surrogates, paired and lone")
        << units({0xD83D, 0xDE00, 0xD83D, 0xDE01, 0xDC00, 0xD800, 'a', 0xD800, '\r', '\n'});
    QTest::newRow("a text") << QStringLiteral("中文 ABC\r\n温度: 23.5℃\r\n\r\nabc中");
}

void TestCustomBoxText::normalisedAsTheBoxDoes() {
    QFETCH_GLOBAL(QString, text);
    box.setPlainText(text);
    QCOMPARE(asCustomBoxText(text), box.toPlainText());
}

void TestCustomBoxText::distinctCharactersMakeTheSameSet() {
    QFETCH_GLOBAL(QString, text);
    const QString distinct = distinctCharacters(asCustomBoxText(text));
    // The box takes them as they are, and they make the text's set, in its order.
    box.setPlainText(distinct);
    QCOMPARE(box.toPlainText(), distinct);
    QCOMPARE(collectCustomChars(distinct), collectCustomChars(asCustomBoxText(text)));
}

QTEST_MAIN(TestCustomBoxText)
#include "tst_customboxtext.moc"
