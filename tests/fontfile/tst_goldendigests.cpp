#include "generatedfonts.h"

#include "fontfile/generation.h"
#include "format/encodings.h"
#include "format/fontreader.h"
#include "format/hexcode.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QtTest>

// Whole files checked against digests recorded from an earlier build. Every other comparison
// runs today's drawing code on both of its sides; these catch a change that moves both.
//
// When a file's digest changes (a FreeType or Qt update, say), the test says which glyphs
// moved, against a digest per bitmap kept in data/golden-glyphs.txt. Once a change is
// judged right, run the test with ORVIK_GOLDEN_GLYPHS set to a file name: it writes the
// list of this build there, to replace the fixture, and the new file digests are the ones
// it prints.
namespace {

QString digestOf(const QByteArray &bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// One line per bitmap in file order: its code and unit, its advance and the first 16
// hex digits of its digest; a first line for the header and table (its checksum left out,
// since it follows every bitmap).
QStringList glyphDigests(const GenerationResult &result) {
    const FontReader font(result.bytes);
    QByteArray head = result.bytes.left(font.dataStart());
    head[ORVIK_FONT_CHECKSUM_LOW_OFFSET] = 0;
    head[ORVIK_FONT_CHECKSUM_HIGH_OFFSET] = 0;
    QStringList lines{QStringLiteral("header and table %1").arg(digestOf(head).left(16))};
    for (int index = 0; index < result.glyphs.size(); ++index) {
        const GlyphReport &glyph = result.glyphs.at(index);
        const QByteArray bitmap =
            result.bytes.mid(font.dataStart() + index * font.bitmapSize(), font.bitmapSize());
        lines << QStringLiteral("glyph %1 unit %2 advance %3 %4")
                     .arg(hexCode(glyph.code), hexCode(glyph.unit))
                     .arg(glyph.advance)
                     .arg(digestOf(bitmap).left(16));
    }
    return lines;
}

// The fixture: the lines of each row under "== <row name>".
QMap<QString, QStringList> recordedDigests() {
    QFile file(QStringLiteral(ORVIK_TEST_DATA "/golden-glyphs.txt"));
    QMap<QString, QStringList> rows;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QString row;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("== ")))
            row = line.mid(3);
        else if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            rows[row] << line;
    }
    return rows;
}

// What moved between the recorded lines and today's, a few lines at most.
QString movedGlyphs(const QStringList &recorded, const QStringList &today) {
    if (recorded.isEmpty())
        return QStringLiteral("no per-glyph digests recorded for this file");
    QStringList moved;
    for (int i = 0; i < qMax(recorded.size(), today.size()); ++i) {
        if (recorded.value(i) != today.value(i))
            moved << QStringLiteral("  was: %1\n  now: %2").arg(recorded.value(i), today.value(i));
    }
    if (moved.isEmpty())
        return QStringLiteral("no glyph moved: the per-glyph digests are out of step with the "
                              "file digest");
    const int shown = 12;
    QString text = QStringLiteral("%1 of %2 lines moved:\n%3")
                       .arg(moved.size())
                       .arg(today.size())
                       .arg(moved.mid(0, shown).join(QLatin1Char('\n')));
    if (moved.size() > shown)
        text += QStringLiteral("\n  ... and %1 more").arg(moved.size() - shown);
    return text;
}

} // namespace

class TestGoldenDigests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fileDigest_data();
    void fileDigest();
    void cleanupTestCase();

private:
    QMap<QString, QStringList> m_recorded;
    QStringList m_written; // for ORVIK_GOLDEN_GLYPHS
};

void TestGoldenDigests::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans, HostFaces::uming);
    m_recorded = recordedDigests();
}

void TestGoldenDigests::fileDigest_data() {
    QTest::addColumn<QString>("fontPath");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("customText");
    QTest::addColumn<QString>("digest");
    // Only characters the face itself has, so no fallback face (which depends on the fonts
    // installed) draws any: Latin, CJK for UMing, ő and ß which GB2312 lacks (left out), €
    // which only GBK writes (kept at its GBK code), a line feed, a repeat.
    const QString latin = QString::fromUtf8("Orvik ő, ü ß\n€ aa");
    const QString withIdeographs = QString::fromUtf8("Orvik 永和九年, ü ő\n€ aa");
    const QString none;
    QTest::newRow("ASCII 16 x 16, DejaVu Sans")
        << HostFaces::dejaVuSans.path() << "ASCII" << none
        << "3e2f6d4182070c1eaf5d469b7be2d31f8c3e0c0937cd08eef64bb0e25859363c";
    QTest::newRow("GB2312 custom set, DejaVu Sans")
        << HostFaces::dejaVuSans.path() << "GB2312" << latin
        << "fe026c5e819b81ee5f212a55e0d863e55859948c15b9c0cb486900324adfcdf1";
    QTest::newRow("ASCII 16 x 16, AR PL UMing")
        << HostFaces::uming.path() << "ASCII" << none
        << "91c83cb2e9f17ac8d6cc88313f98033b4fb1644a380d4d01d82d1e2dc0b0c301";
    QTest::newRow("GB2312 custom set, AR PL UMing")
        << HostFaces::uming.path() << "GB2312" << withIdeographs
        << "11350ac3e23a5582c7f4e0c336fa8af5ca741be35fb1c8479768d192d7d8dc09";
}

void TestGoldenDigests::fileDigest() {
    QFETCH(QString, fontPath);
    QFETCH(QString, encoding);
    QFETCH(QString, customText);
    QFETCH(QString, digest);
    FontRecipe recipe;
    recipe.fontPath = fontPath;
    recipe.encoding = encoding;
    recipe.customText = customText;
    recipe.width = 16;
    recipe.height = 16;
    recipe.pointSize = 12;
    const GenerationResult result = generateFontBytes(requestFor(recipe));
    QVERIFY(result.ok());
    const QString row = QString::fromUtf8(QTest::currentDataTag());
    const QStringList today = glyphDigests(result);
    m_written << QStringLiteral("== ") + row << today;
    const QString actual = digestOf(result.bytes);
    if (actual != digest)
        qWarning().noquote() << QStringLiteral("%1: the file digest is now %2; %3")
                                    .arg(row, actual, movedGlyphs(m_recorded.value(row), today));
    QCOMPARE(actual, digest);
    // The list explains the next change only when it describes this file.
    if (qEnvironmentVariableIsEmpty("ORVIK_GOLDEN_GLYPHS"))
        QCOMPARE(today, m_recorded.value(row));
}

void TestGoldenDigests::cleanupTestCase() {
    const QString path = qEnvironmentVariable("ORVIK_GOLDEN_GLYPHS");
    if (path.isEmpty())
        return;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write(
        QStringLiteral("# Per-glyph digests of the golden files: see tst_goldendigests.cpp.\n")
            .toUtf8());
    file.write((m_written.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

QTEST_MAIN(TestGoldenDigests)
#include "tst_goldendigests.moc"
